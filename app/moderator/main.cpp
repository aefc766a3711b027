// jovanta-moderator: the moderator's tablet application.
#include "internal/SceneGraphBackend.h"
#include "ModeratorApplication.h"
#include "ModeratorSettings.h"
#include "ProgramOptions.h"
#include "ProgramVersion.h"

#include <cstdio>
#include <QGuiApplication>

int main(int argc, char* argv[]) {
    QCoreApplication::setOrganizationName(QStringLiteral("jovanta"));
    QCoreApplication::setApplicationName(QStringLiteral("jovanta-moderator"));

    // The options are read and checked before the window system starts: help, the version and
    // every usage error need no display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    QString error;
    auto settings = ModeratorSettings::Parse(arguments, &error);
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
