#pragma once

#include "jovanta/connection/AsyncResult.h"
#include "jovanta/connection/JovantaServer.h"
#include "jovanta/wire/data/GetGuestResponse.h"
#include "jovanta/wire/data/RecieveGuestUpdateInfo.h"

#include <memory>
#include <string>
#include <string_view>

namespace Jovanta::Utility::Server {

/// The reception desk's role client: links a guest to a controller and fetches one guest with
/// the guest's picture. Sends return the request's `rid` at once, from any thread.
class JovantaRegister : public JovantaServer {
public:
    /// The application version accepted at login by default (it is not sent).
    static constexpr std::string_view DEFAULT_VERSION = "v0.0.1";

    JovantaRegister(NetworkThread& network, ConnectionSettings settings, DeviceInfo device);
    ~JovantaRegister() override;

    /// The process-wide client on the process-wide network thread, with default settings.
    static JovantaRegister& GetInstance();

    /// Stores `storeCode` and opens the registration connection (role REGIST, party 0, no `f`
    /// key). `errorFunction` replaces the default error callback, which logs "Register onError".
    /// Returns the connection's request id `r`.
    std::string open(int id, const std::string& storeCode, ErrorFunction errorFunction,
                     const std::string& password,
                     const std::string& version = std::string(DEFAULT_VERSION));

    void setRecieveGuestUpdateInfo(
        RecieveHandler<::Jovanta::Server::DataType::RecieveGuestUpdateInfo> handler);

    std::string registGuest(int partyId, int controllerId, int guestId, const std::string& picture);

    /// Fetches one guest over HTTP ("getGuestInfo") and resolves the guest's picture as
    /// `ParseImageForGetGuestResponse` does, with this store code and party. A time-out or
    /// transport failure yields `result` ERROR without any download; a body that is not the
    /// response's JSON fails the result.
    AsyncResult<::Jovanta::Server::DataType::GetGuestResponse>
    GetGuestInfo(const std::string& storeCode, const std::string& password, int partyId,
                 int guestId);

    /// Replaces the guest's picture path by its cached Base64 text when it is an accepted path of
    /// `storeCode` and `partyId`, downloading it first (with retries) when it is not cached; ""
    /// when it cannot be fetched. Other pictures stay as they are.
    AsyncResult<::Jovanta::Server::DataType::GetGuestResponse>
    ParseImageForGetGuestResponse(::Jovanta::Server::DataType::GetGuestResponse response,
                                  const std::string& storeCode, int partyId);

private:
    /// Held while the client lives; continuations of downloads check it before touching us.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

} // namespace Jovanta::Utility::Server
