// jovanta-moderator: the moderator's tablet application.
#include "internal/SceneGraphBackend.h"
#include "ModeratorApplication.h"
#include "ModeratorSettings.h"
#include "ProgramOptions.h"
#include "ProgramVersion.h"

#include <cstdio>
#include <QGuiApplication>

namespace {

/// The command line without the toolkit's own options (`-platform offscreen`, `-reverse`, ...),
/// which the GUI application takes out of argv only when it is made, after the options are read.
QStringList OurArguments(int argc, char* argv[]) {
    static const QStringList withValue = {
        "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
        "qwindowicon", "qwindowtitle",       "session",       "display", "geometry"};
    static const QStringList alone = {"reverse", "nograb", "dograb"};
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        const QString name = argument.startsWith(QLatin1String("--")) ? argument.mid(2)
                             : argument.startsWith(QLatin1Char('-'))  ? argument.mid(1)
                                                                      : QString();
        if (i > 0 && withValue.contains(name) && i + 1 < argc) {
            ++i;
            continue;
        }
        if (i > 0 && (alone.contains(name) || name.startsWith(QLatin1String("qmljsdebugger=")))) {
            continue;
        }
        arguments << argument;
    }
    return arguments;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication::setOrganizationName(QStringLiteral("jovanta"));
    QCoreApplication::setApplicationName(QStringLiteral("jovanta-moderator"));

    // The options are read and checked before the window system starts: help, the version and
    // every usage error need no display.
    QString error;
    auto settings = ModeratorSettings::Parse(OurArguments(argc, argv), &error);
    if (!settings) {
        std::fprintf(stderr, "jovanta-moderator: %s\n", qPrintable(error));
        return 2;
    }
    if (!settings->helpText.isEmpty()) {
        std::fputs(qPrintable(settings->helpText), stdout);
        return 0;
    }
    if (settings->versionRequested) {
        std::printf("%s\n", qPrintable(Jovanta::Programs::ProgramVersion::Text(
                                QStringLiteral("jovanta-moderator"))));
        return 0;
    }
    Jovanta::Programs::ProgramOptions::ApplyLogging(settings->verbose);

    QGuiApplication app(argc, argv);
    ChooseSceneGraphBackend();
    ModeratorApplication application(std::move(*settings));
    if (auto failure = application.Start()) {
        std::fprintf(stderr, "jovanta-moderator: %s\n", qPrintable(*failure));
        return 1;
    }
    return QCoreApplication::exec();
}
