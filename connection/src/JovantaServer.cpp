/*
 * Connects the role classes to a ServerCore that belongs to the network thread. Opening, closing,
 * sending and image fetching are posted there as tasks that hold the core weakly, so a task that
 * finds it gone does nothing or fails its result. Setters, getters and API posts call the core
 * directly on the calling thread. openServer reads the server address and device values as they
 * stand at that moment, so changes to them go before it. StopConnection releases the core, and
 * functions that use m_core must not be called afterwards.
 */
#include "jovanta/connection/JovantaServer.h"

#include "internal/ConnectionAddress.h"
#include "internal/ImageStore.h"
#include "internal/Log.h"
#include "internal/ServerCore.h"
#include "jovanta/connection/NetworkThread.h"
#include "jovanta/wire/Uuid.h"

#include <algorithm>
#include <string>

namespace Jovanta::Utility::Server {

using ::Jovanta::Server::DataType::RecieveActiveApiResponse;
using ::Jovanta::Server::DataType::RecieveApplicationInfo;
using ::Jovanta::Server::DataType::RecievePartyConfig;
using ::Jovanta::Server::DataType::RecievePartyInfo;
using ::Jovanta::Server::Enum::AppType;
using ::Jovanta::Server::Enum::MessageType;

// The core receives a reference to this object and to the network thread, so it must not outlive
// either of them. That is why destruction goes through StopConnection.
JovantaServer::JovantaServer(AppType appType, NetworkThread& network, ConnectionSettings settings,
                             DeviceInfo device)
    : m_appType(appType), m_network(network),
      m_core(std::make_shared<ServerCore>(*this, network, std::move(settings), std::move(device))) {
}

// Covers a class that has not stopped the connection itself. After a role destructor has done so,
// this call returns at the null check.
JovantaServer::~JovantaServer() {
    StopConnection();
}

void JovantaServer::StopConnection() {
    if (!m_core) {
        return;
    }
    // The core is a network-thread object: shut it down and release it there.
    m_network.invokeBlocking([this] {
        // Blocking makes it valid to capture this, and leaves no core behind when the call
        // returns. Shutdown comes first because reset may destroy the core.
        m_core->shutdown();
        m_core.reset();
    });
}

void JovantaServer::changeServer(const std::string& serverIp) {
    const bool secure =
        serverIp.size() >= 3 && serverIp.compare(serverIp.size() - 3, 3, "443") == 0;
    m_core->setWsServer((secure ? "wss://" : "ws://") + serverIp + "/");
}

// Expects the schema without "://" and the domain without a trailing slash, as both are added
// here.
void JovantaServer::changeApiServer(const std::string& schema, const std::string& serverDomain) {
    m_core->setApiServer(schema + "://" + serverDomain + "/");
}

void JovantaServer::changeImgServer(const std::string& schema, const std::string& serverDomain) {
    m_core->setImgServer(schema + "://" + serverDomain + "/");
}

std::string JovantaServer::wsServer() const {
    return m_core->wsServer();
}
std::string JovantaServer::apiServer() const {
    return m_core->apiServer();
}
std::string JovantaServer::imgServer() const {
    return m_core->imgServer();
}
void JovantaServer::setDeviceInfo(DeviceInfo device) {
    m_core->setDevice(std::move(device));
}
std::string JovantaServer::deviceUniqueId() const {
    const DeviceInfo device = m_core->device();
    // The callback is optional, and an unset one gives an empty id. It runs on the calling thread,
    // on a local copy of the device info.
    return device.deviceUniqueId ? device.deviceUniqueId() : std::string();
}
std::string JovantaServer::storeCode() const {
    return m_core->storeCode();
}

// Prepares everything on the calling thread and queues only the opening. The returned id is the
// one built into the connection address, so the caller can match it later.
std::string JovantaServer::openServer(AppType type, int id, const std::string& storeCode,
                                      OpenFunction openFunction, MessageFunction messageFunction,
                                      ErrorFunction errorFunction, int partyId,
                                      const std::string& password, ForceLogin forceLogin,
                                      const std::string& /*version*/,
                                      const std::optional<std::string>& controllerName) {
    const std::string rid = GenerateRequestId();
    // Clears what an earlier attempt left behind, before the new one is queued, so that old errors
    // are not taken for new ones.
    m_isDuplicateNameError = false;
    m_manualClose = false;
    m_isPasswordError = false;
    m_isInactivePartyError = false;
    m_isDifferentPartyError = false;
    m_isInactiveControllerIdError = false;
    // Stored in the core because later requests and image lookups read the store code from there.
    m_core->setStoreCode(storeCode);

    Internal::AddressParts parts;
    parts.wsServer = m_core->wsServer();
    parts.type = type;
    parts.id = id;
    parts.storeCode = storeCode;
    parts.partyId = partyId;
    parts.password = password;
    parts.deviceId = deviceUniqueId();
    parts.localAddress = GetLocalIPv4(ETHERNET_INTERFACE_TYPE);
    parts.forceLogin = forceLogin;
    parts.requestId = rid;
    parts.controllerName = controllerName;

    ServerCore::OpenPlan plan{Internal::BuildConnectionAddress(parts), password,
                              std::move(openFunction), std::move(messageFunction),
                              std::move(errorFunction)};
    // The lambda is mutable so that the plan, with its callbacks, can be moved out instead of
    // copied.
    m_network.post([weak = std::weak_ptr<ServerCore>(m_core), plan = std::move(plan)]() mutable {
        if (auto core = weak.lock()) {
            core->open(std::move(plan));
        }
    });
    return rid;
}

// Marks the close as manual and the core as not alive before queueing the real close, so neither
// has to wait for the network thread.
void JovantaServer::Close() {
    m_manualClose = true;
    m_core->markNotAlive();
    m_network.post([weak = std::weak_ptr<ServerCore>(m_core)] {
        if (auto core = weak.lock()) {
            core->close();
        }
    });
}

bool JovantaServer::IsAlive() const {
    return m_core->alive();
}

// Goes through the core's own reconnect and builds no new address. The error flags that openServer
// clears are left as they are here.
void JovantaServer::ReConnect() {
    m_network.post([weak = std::weak_ptr<ServerCore>(m_core)] {
        if (auto core = weak.lock()) {
            core->reconnectManually();
        }
    });
}

std::string JovantaServer::GenerateRequestId() {
    return ::Jovanta::Server::NewUuid();
}

std::string JovantaServer::GetLocalIPv4(int type) const {
    const DeviceInfo device = m_core->device();
    return device.localIPv4 ? device.localIPv4(type) : std::string();
}

// Tells error texts from real replies by their prefix: 1 for a timeout, 2 for another error, 0 for
// anything else. The timeout is tested first, so a text matching both reports 1.
int JovantaServer::GetReturnStatus(std::string_view response) {
    if (response.starts_with(RESTAPI_TIMEOUT_ERROR_STRING)) {
        return 1;
    }
    if (response.starts_with(RESTAPI_ERROR_STRING)) {
        return 2;
    }
    return 0;
}

std::string JovantaServer::MaskSecret(std::string_view address) {
    return Internal::MaskPassword(address);
}

// Party info has a place of its own in the core instead of a slot per message type. An empty
// handler becomes a null pointer, so the core can test for one without looking inside.
void JovantaServer::setRecievePartyInfoEvent(RecieveHandler<RecievePartyInfo> handler) {
    m_core->setPartyHandler(
        handler ? std::make_shared<const RecieveHandler<RecievePartyInfo>>(std::move(handler))
                : nullptr);
}

void JovantaServer::setRecieveApplicationInfo(RecieveHandler<RecieveApplicationInfo> handler) {
    SetRecieveHandler(MessageType::APPLICATION_INFO, std::move(handler));
}

void JovantaServer::setRecievePartyConfigEvent(RecieveHandler<RecievePartyConfig> handler) {
    SetRecieveHandler(MessageType::PARTY_CONFIG, std::move(handler));
}

void JovantaServer::setRecieveActiveApiResponse(RecieveHandler<RecieveActiveApiResponse> handler) {
    SetRecieveHandler(MessageType::ACTIVE_API_RESPONSE, std::move(handler));
}

void JovantaServer::setConnectionEventHandler(ConnectionEventHandler handler) {
    m_core->setEventHandler(
        handler ? std::make_shared<const ConnectionEventHandler>(std::move(handler)) : nullptr);
}

AsyncResult<std::string> JovantaServer::ApiPost(const std::string& api,
                                                const std::string& requestJson) {
    return m_core->post(api, requestJson);
}

AsyncResult<std::string> JovantaServer::ApiPost2(const std::string& api,
                                                 const std::string& requestJson) {
    return m_core->post(api, requestJson);
}

namespace {

// Passes the outcome of one result to another. The lambda holds a copy of both handles, so they
// last until the source settles.
template <class T> void Forward(const AsyncResult<T>& from, const AsyncResult<T>& to) {
    from.onReady([from, to] {
        if (from.ok()) {
            to.complete(from.value());
        } else {
            to.fail(from.error());
        }
    });
}

constexpr const char* kDestroyed = "the client has been destroyed";

// Returns 0 to 15, so 'c' and 'C' both give 12, and -1 for a character that is no hex digit.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Decodes as the host will: "%" and two hex digits is one byte, and any other "%" stays as it
// is. A lenient decoder that reads "%/." as one byte would hide the dot segment behind it.
std::string PercentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bound makes sure both digits exist, so a "%2" at the end stays as text. For "%2e"
        // high is 2 and low is 14, and 2 << 4 | 14 is 46, the code of ".". Decoding is a single
        // pass: "%252e" becomes "%2e" and no further.
        const int high = text[i] == '%' && i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
        if (low >= 0) {
            out.push_back(static_cast<char>(high << 4 | low));
            // Skips the two digits; the loop itself steps over the "%".
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

} // namespace

AsyncResult<RecievePartyInfo> JovantaServer::ParseImage(RecievePartyInfo rpi) {
    AsyncResult<RecievePartyInfo> result;
    m_network.post(
        [weak = std::weak_ptr<ServerCore>(m_core), rpi = std::move(rpi), result]() mutable {
            auto core = weak.lock();
            if (!core) {
                result.fail(kDestroyed);
                return;
            }
            // The store code is read when the task runs, not when ParseImage was called, so an
            // openServer in between changes which one is used.
            Forward(core->images().Resolve(std::move(rpi), core->storeCode()), result);
        });
    return result;
}

AsyncResult<bool> JovantaServer::GetImages(std::vector<std::string> imagePath) {
    AsyncResult<bool> result;
    m_network.post(
        [weak = std::weak_ptr<ServerCore>(m_core), paths = std::move(imagePath), result]() mutable {
            auto core = weak.lock();
            if (!core) {
                result.fail(kDestroyed);
                return;
            }
            Forward(core->images().Fetch(std::move(paths)), result);
        });
    return result;
}

bool JovantaServer::IsNeedGetImage(const std::string& path) const {
    return m_core->images().IsNeedGetImage(path);
}

std::optional<GuestCache> JovantaServer::GetGuestCache(const std::string& path) const {
    return m_core->images().Get(path);
}

std::string JovantaServer::GetImageBase64(const std::string& path) const {
    return m_core->images().Base64(path);
}

void JovantaServer::DeleteImageCacheByPartyId(const std::string& storeCode,
                                              const std::string& partyIdStr) {
    // The closing slash keeps parties apart: the prefix for party 1 in store "S1" is "/S1/1/",
    // which does not match "/S1/12/a.png".
    m_core->images().DeleteByPrefix("/" + storeCode + "/" + partyIdStr + "/");
}

bool JovantaServer::IsAcceptedPicturePath(std::string_view path, std::string_view storeCode,
                                          int partyId) {
    // The prefix only holds for the path the host will resolve: no query or fragment, no
    // backslash some hosts read as "/", and no dot segment, also when percent-encoded.
    if (path.find_first_of("?#\\") != std::string_view::npos) {
        return false;
    }
    const std::string decoded = PercentDecoded(path);
    // For "/a/.." the segments are "", "a" and "..", and the last one rejects the path. When no
    // slash is left, find returns npos and min turns it into the length, so the final segment is
    // checked too.
    for (std::size_t start = 0; start <= decoded.size();) {
        const std::size_t end = std::min(decoded.find('/', start), decoded.size());
        const std::string_view segment = std::string_view(decoded).substr(start, end - start);
        if (segment == "." || segment == "..") {
            return false;
        }
        start = end + 1;
    }
    // Repeated on the decoded text because "%3f" and "%5c" pass the first check and turn into "?"
    // and a backslash only now.
    if (decoded.find_first_of("?#\\") != std::string::npos) {
        return false;
    }
    // Compared with the path as given, not the decoded one, so "/S1/%37/a.png" is refused for
    // party 7 although it decodes to the right folder. Presets are open to any store and party.
    const std::string partyPrefix =
        "/" + std::string(storeCode) + "/" + std::to_string(partyId) + "/";
    return path.starts_with(partyPrefix) || path.starts_with("/common/preset/");
}

void JovantaServer::parentOnMessage(const std::string& text) {
    // On the network thread the message is handled before this returns. From another thread the
    // text is copied into a task, since the caller's string may not last until it runs.
    if (m_network.isCurrent()) {
        m_core->dispatch(text);
        return;
    }
    m_network.post([weak = std::weak_ptr<ServerCore>(m_core), text] {
        if (auto core = weak.lock()) {
            core->dispatch(text);
        }
    });
}

// Has no way to report a lost message: if the core is gone when the task runs, the text is
// dropped.
void JovantaServer::SendText(std::string text, const std::string& rid) {
    m_network.post([weak = std::weak_ptr<ServerCore>(m_core), text = std::move(text), rid] {
        if (auto core = weak.lock()) {
            core->send(text, rid);
        }
    });
}

// An empty slot is stored as null, which takes the place of a function object that would throw
// when called.
void JovantaServer::SetDispatchSlot(MessageType type, DispatchSlot slot) {
    m_core->setSlot(type, slot ? std::make_shared<const DispatchSlot>(std::move(slot)) : nullptr);
}

} // namespace Jovanta::Utility::Server
