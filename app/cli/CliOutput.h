#pragma once

#include <functional>
#include <QJsonObject>
#include <string>
#include <string_view>

namespace Jovanta::Cli {

/// One JSON object per line on stdout; safe from any thread. A line that cannot be written (a
/// full device, a closed file) ends the program with exit status 1.
class CliOutput {
public:
    static void Line(const QJsonObject& object);
    /// A line whose "data" member is an already encoded JSON text.
    static void LineWithData(QJsonObject object, std::string_view dataJson);
    static void Error(const QString& message);

    /// Where the lines go instead of stdout (each without its newline); an empty function
    /// restores stdout. For harnesses that read what the commands print.
    static void SetWriter(std::function<void(std::string_view line)> writer);
};

} // namespace Jovanta::Cli
