#include "ProgramVersion.h"

#include "BuildRevision.h"
#include "jovanta/connection/JovantaServer.h"
#include "jovanta/wire/AppIdentity.h"

namespace Jovanta::Programs {
namespace {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString ProgramVersion::Text(const QString& program) {
    return QStringLiteral("%1 %2 (connection library %3, revision %4)")
        .arg(program, Programs::Text(Server::AppIdentity::VersionName()),
             Programs::Text(Utility::Server::JovantaServer::SDK_VERSION),
             QStringLiteral(JOVANTA_BUILD_REVISION));
}

} // namespace Jovanta::Programs
