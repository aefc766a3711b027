#pragma once

#include <QString>
#include <string>

namespace Jovanta::Presenter::Internal {

/// Names sort by UTF-16 code unit (ordinal order); UTF-8 byte order would differ for characters
/// beyond the basic plane.
inline bool OrdinalLess(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseSensitive) < 0;
}
inline bool OrdinalLess(const std::string& a, const std::string& b) {
    return OrdinalLess(QString::fromStdString(a), QString::fromStdString(b));
}

} // namespace Jovanta::Presenter::Internal
