// jovanta-moderator: the moderator's tablet application.
#include "internal/SceneGraphBackend.h"
#include "ModeratorApplication.h"
#include "ModeratorSettings.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <QGuiApplication>

namespace {

/// The command line is read before the window system starts, so that help and option errors
/// need no display.
bool ReadsOnlyTheCommandLine(int argc, char* argv[]) {
    // Starts at 1 to skip the program name; only an exact match counts.
    for (int i = 1; i < argc; ++i) {
        for (const char* help : {"-h", "--help", "-?", "--help-all"}) {
            if (std::strcmp(argv[i], help) == 0) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    // Held by the base type so that either kind fits. Declared first, it is destroyed after the
    // settings and the ModeratorApplication.
    std::unique_ptr<QCoreApplication> app;
    if (ReadsOnlyTheCommandLine(argc, argv)) {
        app = std::make_unique<QCoreApplication>(argc, argv);
    } else {
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    QCoreApplication::setOrganizationName(QStringLiteral("jovanta"));
    QCoreApplication::setApplicationName(QStringLiteral("jovanta-moderator"));

    QString error;
    auto settings = ModeratorSettings::Parse(QCoreApplication::arguments(), &error);
    if (!settings) {
        std::fprintf(stderr, "jovanta-moderator: %s\n", qPrintable(error));
        // Exit code 2 stands for a bad command line or settings, 1 for a failed start.
        return 2;
    }
    if (!settings->helpText.isEmpty()) {
        std::fputs(qPrintable(settings->helpText), stdout);
        return 0;
    }
    // Reads the platform name, so it comes after the application object, and it comes before
    // ModeratorApplication so that no window precedes the choice.
    ChooseSceneGraphBackend();
    ModeratorApplication application(std::move(*settings));
    if (auto failure = application.Start()) {
        std::fprintf(stderr, "jovanta-moderator: %s\n", qPrintable(*failure));
        return 1;
    }
    return QCoreApplication::exec();
}
