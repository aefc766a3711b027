/*
 * Prints JSON objects as single lines, to stdout or to a writer function set in its place. The
 * printing methods build their text first and hand it to Write, which holds one mutex for the
 * whole delivery, so lines from different threads cannot mix.
 */
#include "CliOutput.h"

#include <cstdio>
#include <mutex>
#include <QCoreApplication>
#include <QJsonDocument>

namespace Jovanta::Cli {

namespace {

std::mutex g_stdout;
std::function<void(std::string_view)> g_writer;
bool g_failed = false;

void Write(const std::string& line) {
    std::lock_guard lock(g_stdout);
    if (g_writer) {
        // The writer runs with the mutex held, so it must not print through CliOutput itself:
        // std::mutex is not recursive.
        g_writer(line);
        return;
    }
    if (g_failed) {
        return;
    }
    const bool written = std::fwrite(line.data(), 1, line.size(), stdout) == line.size() &&
                         std::fputc('\n', stdout) != EOF;
    if (std::fflush(stdout) == 0 && written) {
        return;
    }
    // Whoever reads the lines would miss events from here on: the program ends, and says why.
    g_failed = true;
    std::fputs("jovanta-cli: cannot write to standard output\n", stderr);
    // Queued, so the exit runs in the application's own thread whichever thread failed to write.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
}

} // namespace

void CliOutput::Line(const QJsonObject& object) {
    Write(QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString());
}

void CliOutput::LineWithData(QJsonObject object, std::string_view dataJson) {
    std::string line = QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
    line.pop_back(); // the closing brace; "data" goes last
    // {"a":1} continues as {"a":1,"data":, while an empty object leaves only its opening brace,
    // size 1, and takes no comma.
    line += line.size() > 1 ? ",\"data\":" : "\"data\":";
    line.append(dataJson);
    line += '}';
    Write(line);
}

void CliOutput::Error(const QString& message) {
    Line({{"event", "error"}, {"message", message}});
}

void CliOutput::SetWriter(std::function<void(std::string_view line)> writer) {
    std::lock_guard lock(g_stdout);
    g_writer = std::move(writer);
}

} // namespace Jovanta::Cli
