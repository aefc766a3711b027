/*
 * Serves the AppType::REGIST role: it sends guest registrations over the connection and looks
 * guests up through the API. A lookup runs in stages, from post to decoding to replacing the
 * picture path with Base64 data, and each stage passes failure on to the result the caller already
 * holds. These stages run after GetGuestInfo has returned, so they watch m_lifetime through a weak
 * pointer before they use the object again.
 */
#include "jovanta/connection/JovantaRegister.h"

#include "internal/Log.h"
#include "internal/RoleSupport.h"
#include "jovanta/connection/NetworkThread.h"
#include "jovanta/wire/data/GetGuestRequest.h"
#include "jovanta/wire/data/RegistGuestRequest.h"

#include <vector>

namespace Jovanta::Utility::Server {

namespace DataType = ::Jovanta::Server::DataType;
namespace Enum = ::Jovanta::Server::Enum;

namespace {
constexpr const char* kDestroyed = "the client has been destroyed";
} // namespace

JovantaRegister::JovantaRegister(NetworkThread& network, ConnectionSettings settings,
                                 DeviceInfo device)
    : JovantaServer(Enum::AppType::REGIST, network, std::move(settings), std::move(device)) {
    // Starts with the password error cleared, before any attempt to connect has been made.
    setIsPasswordError(false);
}

JovantaRegister::~JovantaRegister() {
    // A continuation running on the network thread at this moment holds its own reference and
    // finishes before StopConnection returns; later ones find the client gone.
    m_lifetime.reset();
    StopConnection();
}

// Created on first use and never deleted, so the destructor below the constructor applies to
// separately built objects and not to this one.
JovantaRegister& JovantaRegister::GetInstance() {
    static JovantaRegister* instance =
        new JovantaRegister(NetworkThread::Instance(), ConnectionSettings{}, DeviceInfo{});
    return *instance;
}

// Differs from the moderator role in that the caller has no say in forced login: ForceLogin::No is
// fixed. The party id is 0, and empty messages do not reach parentOnMessage.
std::string JovantaRegister::open(int id, const std::string& storeCode, ErrorFunction errorFunction,
                                  const std::string& password, const std::string& version) {
    return openServer(
        Enum::AppType::REGIST, id, storeCode, Internal::LoggingOpenCallback("Register onOpen"),
        [this](const std::string& text) {
            if (!text.empty()) {
                parentOnMessage(text);
            }
        },
        Internal::ErrorCallbackOrLogging(std::move(errorFunction), "Register onError"), 0, password,
        ForceLogin::No, version);
}

void JovantaRegister::setRecieveGuestUpdateInfo(
    RecieveHandler<DataType::RecieveGuestUpdateInfo> handler) {
    SetRecieveHandler(Enum::MessageType::GUEST_UPDATE_FLAG, std::move(handler));
}

std::string JovantaRegister::registGuest(int partyId, int controllerId, int guestId,
                                         const std::string& picture) {
    DataType::RegistGuestRequest request;
    request.partyId = partyId;
    request.controllerId = controllerId;
    request.guestId = guestId;
    request.picture = picture;
    return SendRequest(request);
}

// Returns at once with a result that settles later. Callers have to handle failure in two forms: a
// failed AsyncResult, or a completed one whose result field is ApiResult::ERROR.
AsyncResult<DataType::GetGuestResponse> JovantaRegister::GetGuestInfo(const std::string& storeCode,
                                                                      const std::string& password,
                                                                      int partyId, int guestId) {
    DataType::GetGuestRequest request;
    request.storeCode = storeCode;
    request.password = password;
    request.partyId = partyId;
    request.guestId = guestId;
    const auto posted = ApiPost("getGuestInfo", DataType::Encode(request));
    AsyncResult<DataType::GetGuestResponse> result;
    // The lambda copies storeCode because the caller's string may be gone when the reply arrives.
    // It holds the lifetime weakly, since a strong reference would make a destroyed client look
    // alive.
    posted.onReady(
        [this, lifetime = std::weak_ptr<int>(m_lifetime), posted, result, storeCode, partyId] {
            if (!posted.ok()) {
                result.fail(posted.error());
                return;
            }
            // A post can succeed and still deliver one of the error texts that GetReturnStatus
            // knows, 1 for a timeout or 2 for another error. Such text is no guest reply, so it is
            // caught before decoding.
            if (GetReturnStatus(posted.value()) != 0) {
                DataType::GetGuestResponse failed;
                failed.result = Enum::ApiResult::ERROR;
                result.complete(std::move(failed));
                return;
            }
            auto decoded = DecodeApiReply<DataType::GetGuestResponse>(posted.value());
            if (!decoded) {
                result.fail(decoded.error().message);
                return;
            }
            // Has to stay a named local: a temporary would drop its reference at once and leave
            // the member call below unguarded.
            const auto alive = lifetime.lock();
            if (!alive) {
                result.fail(kDestroyed);
                return;
            }
            const auto resolved =
                ParseImageForGetGuestResponse(std::move(decoded).value(), storeCode, partyId);
            resolved.onReady([resolved, result] {
                if (resolved.ok()) {
                    result.complete(resolved.value());
                } else {
                    result.fail(resolved.error());
                }
            });
        });
    return result;
}

AsyncResult<DataType::GetGuestResponse>
JovantaRegister::ParseImageForGetGuestResponse(DataType::GetGuestResponse response,
                                               const std::string& storeCode, int partyId) {
    const std::string path = response.guest.picture;
    // A path outside the folders allowed for this party is neither fetched nor converted, and the
    // picture field goes back unchanged. For store "S1" and party 7, "/S1/7/a.png" passes and
    // "/S1/8/a.png" does not.
    const bool accepted = !path.empty() && IsAcceptedPicturePath(path, storeCode, partyId);
    std::vector<std::string> paths;
    // An accepted path that needs no fetch leaves the list empty but is still converted to Base64
    // below.
    if (accepted && IsNeedGetImage(path)) {
        qCInfo(lcConnection).noquote() << "Add Path : " + QString::fromStdString(path);
        paths.push_back(path);
    }
    qCInfo(lcConnection).noquote() << QStringLiteral("Get Path Count : %1").arg(paths.size());

    AsyncResult<DataType::GetGuestResponse> result;
    // Mutable because it edits its own copy of the response and then moves it out, so it can run
    // just once.
    auto exchange = [this, lifetime = std::weak_ptr<int>(m_lifetime), response, path, accepted,
                     result]() mutable {
        // Checked again because a fetch may lie between the first check and this point.
        const auto alive = lifetime.lock();
        if (!alive) {
            result.fail(kDestroyed);
            return;
        }
        qCInfo(lcConnection) << "Exchange Base64 Start --->";
        if (accepted) {
            response.guest.picture = GetImageBase64(path);
        }
        qCInfo(lcConnection) << "Exchange Base64 End   <---";
        result.complete(std::move(response));
    };
    // Without a fetch the exchange runs right here, and the result is already settled when it is
    // returned.
    if (paths.empty()) {
        exchange();
    } else {
        GetImages(std::move(paths)).onReady(std::move(exchange));
    }
    return result;
}

} // namespace Jovanta::Utility::Server
