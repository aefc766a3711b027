#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace Jovanta {

/// UTF-8 text (a record's field, a code table's display text) as a QString.
inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

/// A QString as UTF-8 text.
inline std::string ToStdString(const QString& text) {
    return text.toUtf8().toStdString();
}

} // namespace Jovanta
