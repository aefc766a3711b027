/*
 * Encodes JSON objects compactly and writes one line at a time, either to an installed writer or
 * to stdout. A single mutex covers both the write and the change of writer, so the writer must not
 * print through this class itself.
 */
#include "CliOutput.h"

#include <cstdio>
#include <mutex>
#include <QJsonDocument>

namespace Jovanta::Cli {

namespace {

std::mutex g_stdout;
std::function<void(std::string_view)> g_writer;

void Write(const std::string& line) {
    std::lock_guard lock(g_stdout);
    if (g_writer) {
        g_writer(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

void CliOutput::Line(const QJsonObject& object) {
    Write(QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString());
}

void CliOutput::LineWithData(QJsonObject object, std::string_view dataJson) {
    std::string line = QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
    line.pop_back(); // the closing brace; "data" goes last
    // With an empty object only "{" is left (size 1), so no comma is added; {"a":1} leaves {"a":1
    // and needs one.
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
