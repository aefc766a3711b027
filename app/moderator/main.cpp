// jovanta-moderator: the moderator's tablet application.
#include "ModeratorApplication.h"
#include "ModeratorSettings.h"

#include <cstdio>
#include <QGuiApplication>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("jovanta"));
    QCoreApplication::setApplicationName(QStringLiteral("jovanta-moderator"));

    QString error;
    auto settings = ModeratorSettings::Parse(QCoreApplication::arguments(), &error);
    if (!settings) {
        std::fprintf(stderr, "jovanta-moderator: %s\n", qPrintable(error));
        return 2;
    }
    if (!settings->helpText.isEmpty()) {
        std::fputs(qPrintable(settings->helpText), stdout);
        return 0;
    }
    ModeratorApplication application(std::move(*settings));
    if (auto failure = application.Start()) {
        std::fprintf(stderr, "jovanta-moderator: %s\n", qPrintable(*failure));
        return 1;
    }
    return QGuiApplication::exec();
}
