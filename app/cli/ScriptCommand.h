#pragma once

#include "jovanta/preview/RecordFetch.h"

#include <optional>
#include <QCommandLineParser>
#include <QString>

namespace Jovanta::Cli {

/// Adds the options of the script subcommand: --fixture, --out and --format.
void AddScriptOptions(QCommandLineParser& parser);

/// Why the script options given cannot be used: a value that is not a format, a source given
/// twice, or a script option given to a role. Nothing when they can.
std::optional<QString> CheckScriptOptions(const QCommandLineParser& parser, bool script);

/// Whether the script reads a fixture rather than logging in.
bool ScriptReadsFixture(const QCommandLineParser& parser);

/// Writes the script preview of one party, read from the fixture or through `login`; the exit
/// status: 0 when written, 1 when the records could not be read or the file not written.
int RunScript(const QCommandLineParser& parser, const std::optional<Preview::ServerLogin>& login);

} // namespace Jovanta::Cli
