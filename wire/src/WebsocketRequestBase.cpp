/*
 * Stamps a request's envelope on construction; decoding first clears ver, o and rid, so only the
 * text's values remain.
 */
#include "jovanta/wire/data/WebsocketRequestBase.h"

#include "jovanta/wire/AppIdentity.h"
#include "jovanta/wire/Uuid.h"

namespace Jovanta::Server::DataType {

WebsocketRequestBase::WebsocketRequestBase(Enum::ActionType action)
    : act(action), ver(AppIdentity::VersionName()), o(AppIdentity::PlatformName()), rid(NewUuid()) {
}

} // namespace Jovanta::Server::DataType
