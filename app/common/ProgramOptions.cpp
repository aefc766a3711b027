#include "ProgramOptions.h"

#include <QLoggingCategory>

namespace Jovanta::Programs {

QCommandLineOption ProgramOptions::Version() {
    return QCommandLineOption(QStringLiteral("version"),
                              QStringLiteral("Print the version and the build's revision."));
}

QCommandLineOption ProgramOptions::Verbose() {
    return QCommandLineOption(QStringLiteral("verbose"),
                              QStringLiteral("Log every note of every category (see below)."));
}

void ProgramOptions::ApplyLogging(bool verbose) {
    // The connection's notes on every request and picture and the model's on every contents
    // state run to hundreds of lines an evening; jovanta.connection.state keeps the connection's
    // opening, closing and reconnecting in view. Rules set here come before QT_LOGGING_RULES.
    QLoggingCategory::setFilterRules(verbose ? QStringLiteral("jovanta.*=true")
                                             : QStringLiteral("jovanta.*.debug=false\n"
                                                              "jovanta.connection.info=false\n"
                                                              "jovanta.model.info=false"));
}

QString ProgramOptions::LoggingHelp() {
    return QStringLiteral(
        "Log (standard error): warnings, the connection's changes and logins by default;\n"
        "--verbose adds every note. One category at a time with QT_LOGGING_RULES, e.g.\n"
        "  QT_LOGGING_RULES='jovanta.connection.info=true;jovanta.model.info=true'\n"
        "Categories: jovanta.app, jovanta.connection, jovanta.connection.state,\n"
        "jovanta.connection.crypto, jovanta.model, jovanta.platform, jovanta.ui, jovanta.video,\n"
        "jovanta.util, jovanta.shell, jovanta.screens (each with .debug, .info, .warning).");
}

} // namespace Jovanta::Programs
