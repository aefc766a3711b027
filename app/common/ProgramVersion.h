#pragma once

#include <QString>

namespace Jovanta::Programs {

/// What --version prints.
class ProgramVersion {
public:
    /// "<program> v0.0.1 (connection library v0.1.0, revision 8ad032e)": the application's
    /// version name sent in every request, the connection library's version sent in every
    /// address, and the source revision this build was made from.
    static QString Text(const QString& program);
};

} // namespace Jovanta::Programs
