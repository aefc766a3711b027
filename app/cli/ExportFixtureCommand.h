#pragma once

#include "jovanta/preview/RecordFetch.h"

#include <optional>
#include <QCommandLineParser>
#include <QString>

namespace Jovanta::Cli {

/// Adds the option only export-fixture reads: --fixture-password-env.
void AddExportFixtureOptions(QCommandLineParser& parser);

/// Why the options cannot be used with export-fixture (or export-fixture's option with another
/// command, when `exporting` is false); nothing when they can.
std::optional<QString> CheckExportFixtureOptions(const QCommandLineParser& parser, bool exporting);

/// Logs in through `login`, takes the party --party and writes it with its pictures as a fixture
/// the stand-in plays, to --out; the exit status: 0 when written, 1 when the party could not be
/// read or the files not written.
int RunExportFixture(const QCommandLineParser& parser, const Preview::ServerLogin& login);

} // namespace Jovanta::Cli
