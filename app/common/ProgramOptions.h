#pragma once

#include <QCommandLineOption>
#include <QString>

namespace Jovanta::Programs {

/// The options every program has: --version, and --verbose with the log's default beside it.
class ProgramOptions {
public:
    /// --version: prints the program's version and ends it.
    static QCommandLineOption Version();
    /// --verbose: every note of every log category on standard error.
    static QCommandLineOption Verbose();

    /// Sets the log's categories: by default what an operator needs (warnings, connection
    /// changes, logins, where a stand-in listens); with `verbose` every note of every category.
    /// QT_LOGGING_RULES in the environment goes over both.
    static void ApplyLogging(bool verbose);
    /// How to turn the log's categories on, for the end of a program's --help.
    static QString LoggingHelp();
};

} // namespace Jovanta::Programs
