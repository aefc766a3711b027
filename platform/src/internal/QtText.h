/*
 * Converts text between UTF-8 std strings and QString.
 */
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace Jovanta::Platform::Detail {

inline QString ToQString(std::string_view text) {
    // The size is passed because a string_view need not end in a null.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToStdString(const QString& text) {
    return text.toUtf8().toStdString();
}

} // namespace Jovanta::Platform::Detail
