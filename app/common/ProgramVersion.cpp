/*
 * Builds the version line in one arg() call, so a "%1" inside an inserted text is not replaced
 * again; the revision macro must expand to a string literal.
 */
#include "ProgramVersion.h"

#include "BuildRevision.h"
#include "jovanta/connection/JovantaServer.h"
#include "jovanta/connection/QtText.h"
#include "jovanta/wire/AppIdentity.h"

namespace Jovanta::Programs {

QString ProgramVersion::Text(const QString& program) {
    return QStringLiteral("%1 %2 (connection library %3, revision %4)")
        .arg(program, ToQString(Server::AppIdentity::VersionName()),
             ToQString(Utility::Server::JovantaServer::SDK_VERSION),
             QStringLiteral(JOVANTA_BUILD_REVISION));
}

} // namespace Jovanta::Programs
