#pragma once

#include "jovanta/connection/AsyncResult.h"
#include "jovanta/connection/ConnectionEvent.h"
#include "jovanta/connection/ConnectionSettings.h"
#include "jovanta/connection/DeviceInfo.h"
#include "jovanta/connection/ForceLogin.h"
#include "jovanta/connection/GuestCache.h"
#include "jovanta/wire/data/RecieveActiveApiResponse.h"
#include "jovanta/wire/data/RecieveApplicationInfo.h"
#include "jovanta/wire/data/RecievePartyConfig.h"
#include "jovanta/wire/data/RecievePartyInfo.h"
#include "jovanta/wire/enum/ApiResult.h"
#include "jovanta/wire/enum/AppType.h"
#include "jovanta/wire/enum/MessageType.h"
#include "jovanta/wire/JsonCodec.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Jovanta::Utility::Server {

class NetworkThread;
class ServerCore;

/// A handler for one kind of notification; it receives the decoded record.
template <class Record> using RecieveHandler = std::function<void(const Record&)>;

/// The connection core every role client derives from: one WebSocket connection per client,
/// its address, refusal codes, automatic reconnection and liveness, request sending,
/// notification dispatch, the HTTP API calls and the guest image cache.
///
/// Threads: the socket, its timers and the HTTP client live on the network thread given at
/// construction. Every public operation may be called from any thread and returns at once;
/// sends return the request's `rid` before the text is written. Callbacks and notification
/// handlers run on the network thread, one at a time; an exception a handler throws is caught
/// and logged. Handlers may be registered or replaced at any time, also from a handler.
class JovantaServer {
public:
    static constexpr std::string_view SDK_VERSION = "v0.1.0";
    static constexpr std::string_view RESTAPI_TIMEOUT_ERROR_STRING = ":Timeout:";
    static constexpr std::string_view RESTAPI_ERROR_STRING = ":Exception:";
    static constexpr int REST_API_TIMEOUT_SECONDS = 3;
    static constexpr int DUPLICATE_LOGIN_CODE = 4001;
    static constexpr int INACTIVE_PARTY_LOGIN_CODE = 4002;
    static constexpr int INACTIVE_CONTROLLER_ID_LOGIN_CODE = 4003;
    static constexpr int DIFFERENT_PARTY_LOGIN_CODE = 4004;
    static constexpr int DIFFERENT_DEVICE_UNIQUE_ID_LOGIN_CODE = 4005;
    static constexpr int DUPLICATE_NAME_ERROR_CODE = 4006;
    static constexpr int FORCE_VERSION_UP_ERROR_CODE = 4007;
    static constexpr int RECONNECT = 4008;
    static constexpr int PASSWORD_ERROR_CODE = 4403;
    static constexpr int GET_IMAGES_RETRY_COUNT = 3;
    /// Failed connection attempts in a row after which the next attempt is refused.
    static constexpr int MAX_FAILED_CONNECT_ATTEMPTS = 10;
    /// The platform's interface type code of Ethernet, used for the `ip` of the address.
    static constexpr int ETHERNET_INTERFACE_TYPE = 6;

    using OpenFunction = std::function<void()>;
    using MessageFunction = std::function<void(const std::string& text)>;
    using ErrorFunction = std::function<void(const std::string& message)>;
    using ConnectionEventHandler = std::function<void(const ConnectionEvent&)>;

    JovantaServer(::Jovanta::Server::Enum::AppType appType, NetworkThread& network,
                  ConnectionSettings settings, DeviceInfo device);
    virtual ~JovantaServer();
    JovantaServer(const JovantaServer&) = delete;
    JovantaServer& operator=(const JovantaServer&) = delete;

    /// The role code this client was created with.
    ::Jovanta::Server::Enum::AppType getAppType() const { return m_appType; }

    /// The WebSocket base becomes "wss://" + serverIp + "/" when serverIp ends in "443",
    /// otherwise "ws://" + serverIp + "/". Takes effect at the next `openServer`.
    void changeServer(const std::string& serverIp);
    /// The HTTP API base becomes schema + "://" + serverDomain + "/".
    void changeApiServer(const std::string& schema, const std::string& serverDomain);
    /// The image host base becomes schema + "://" + serverDomain + "/".
    void changeImgServer(const std::string& schema, const std::string& serverDomain);
    std::string wsServer() const;
    std::string apiServer() const;
    std::string imgServer() const;
    /// Replaces the device facts used by the next `openServer` and by `deviceUniqueId`.
    void setDeviceInfo(DeviceInfo device);
    /// The stable unique id of the current device facts (the `d` of the next address), or "".
    std::string deviceUniqueId() const;

    /// Opens a new connection for role `type`, replacing any previous connection object, and
    /// returns its request id (also sent as `r`). Clears the refusal flags except
    /// `isDuplicateConnect`, `isReConnectFail` and `isForceVersionUp`. `version` is accepted and
    /// not sent. A refused or failed connection is reported through the error callback, the flags
    /// and the connection events, never through the return value.
    std::string openServer(::Jovanta::Server::Enum::AppType type, int id,
                           const std::string& storeCode, OpenFunction openFunction,
                           MessageFunction messageFunction, ErrorFunction errorFunction,
                           int partyId, const std::string& password,
                           ForceLogin forceLogin = ForceLogin::No, const std::string& version = {},
                           const std::optional<std::string>& controllerName = std::nullopt);

    /// Sets `ManualClose`, cancels a planned reconnection, and closes and forgets the connection
    /// (also one that is still being attempted). `IsAlive()` is false on return.
    void Close();
    /// Answers at once: true while the connection is open and answers our pings.
    bool IsAlive() const;
    /// Connects the existing connection object again (same address and `r`); logs
    /// "再接続失敗(Reconnect)" when that is refused. Does nothing without a connection object.
    void ReConnect();

    static std::string GenerateRequestId();
    /// The local IPv4 address of the first qualifying interface of `type`, or "".
    std::string GetLocalIPv4(int type) const;
    /// 1 for a text starting with ":Timeout:", 2 for one starting with ":Exception:", else 0.
    static int GetReturnStatus(std::string_view response);
    /// `address` with the value of its `w` key replaced by "***", for logs and messages.
    static std::string MaskSecret(std::string_view address);

    /// The store code given to the last `openServer`.
    std::string storeCode() const;

    bool isDuplicateConnect() const { return m_isDuplicateConnect; }
    bool isPasswordError() const { return m_isPasswordError; }
    bool isInactivePartyError() const { return m_isInactivePartyError; }
    bool isDifferentPartyError() const { return m_isDifferentPartyError; }
    bool isInactiveControllerIdError() const { return m_isInactiveControllerIdError; }
    bool isReConnectFail() const { return m_isReConnectFail; }
    bool isDuplicateNameError() const { return m_isDuplicateNameError; }
    bool isForceVersionUp() const { return m_isForceVersionUp; }
    bool ManualClose() const { return m_manualClose; }
    void setIsDuplicateConnect(bool value) { m_isDuplicateConnect = value; }
    void setIsPasswordError(bool value) { m_isPasswordError = value; }
    void setIsInactivePartyError(bool value) { m_isInactivePartyError = value; }
    void setIsDifferentPartyError(bool value) { m_isDifferentPartyError = value; }
    void setIsInactiveControllerIdError(bool value) { m_isInactiveControllerIdError = value; }
    void setIsReConnectFail(bool value) { m_isReConnectFail = value; }
    void setIsDuplicateNameError(bool value) { m_isDuplicateNameError = value; }
    void setIsForceVersionUp(bool value) { m_isForceVersionUp = value; }
    void setManualClose(bool value) { m_manualClose = value; }

    /// PARTY_INFO is handed on only after its guest pictures are resolved (`ParseImage`);
    /// notifications that arrive meanwhile may reach their handlers first, but party lists reach
    /// this handler in the order they arrived.
    void
    setRecievePartyInfoEvent(RecieveHandler<::Jovanta::Server::DataType::RecievePartyInfo> handler);
    void setRecieveApplicationInfo(
        RecieveHandler<::Jovanta::Server::DataType::RecieveApplicationInfo> handler);
    void setRecievePartyConfigEvent(
        RecieveHandler<::Jovanta::Server::DataType::RecievePartyConfig> handler);
    void setRecieveActiveApiResponse(
        RecieveHandler<::Jovanta::Server::DataType::RecieveActiveApiResponse> handler);

    /// Observes the connection's life (open, close, refusals, reconnections, errors); runs on the
    /// network thread. An empty function removes the observer.
    void setConnectionEventHandler(ConnectionEventHandler handler);

    /// POSTs `requestJson` to apiServer + api + "?v=" + SDK_VERSION. Yields the response body
    /// whatever the HTTP status, ":Timeout:" when the whole exchange took longer than the time
    /// limit, or ":Exception:" + message on a transport failure (also when the client is destroyed
    /// before the answer came). Never fails.
    AsyncResult<std::string> ApiPost(const std::string& api, const std::string& requestJson);
    /// The same as `ApiPost`; kept apart because callers name it.
    AsyncResult<std::string> ApiPost2(const std::string& api, const std::string& requestJson);

    /// Resolves the guest pictures of a party list: downloads the accepted paths not cached yet
    /// and replaces each accepted `picture` by its Base64 text ("" when it could not be fetched).
    /// Fails when the client is destroyed first, as `GetImages` does.
    AsyncResult<::Jovanta::Server::DataType::RecievePartyInfo>
    ParseImage(::Jovanta::Server::DataType::RecievePartyInfo rpi);
    /// Downloads `imagePath` into the cache, all at once, with retry passes for failures.
    AsyncResult<bool> GetImages(std::vector<std::string> imagePath);
    bool IsNeedGetImage(const std::string& path) const;
    std::optional<GuestCache> GetGuestCache(const std::string& path) const;
    /// The cached Base64 text of `path`, or "" when it is not cached.
    std::string GetImageBase64(const std::string& path) const;
    /// Removes every entry under "/" + storeCode + "/" + partyIdStr + "/".
    void DeleteImageCacheByPartyId(const std::string& storeCode, const std::string& partyIdStr);
    /// Whether a picture path may be fetched for a guest of `partyId`: it begins with
    /// "/" + storeCode + "/" + partyId + "/" or with "/common/preset/".
    static bool IsAcceptedPicturePath(std::string_view path, std::string_view storeCode,
                                      int partyId);

    /// What a typed HTTP call makes of one reply text: a marker result (":Timeout:",
    /// ":Exception:…") becomes a fresh `Response` with `result` ERROR; any other text is decoded
    /// as `Response`, or refused with the decoding error.
    template <class Response>
    static ::Jovanta::Server::DataType::DecodeResult<Response>
    DecodeApiReply(std::string_view text) {
        if (GetReturnStatus(text) != 0) {
            Response failed;
            failed.result = ::Jovanta::Server::Enum::ApiResult::ERROR;
            return failed;
        }
        return ::Jovanta::Server::DataType::Decode<Response>(text);
    }

    /// Ends the connection and releases the network-thread state, waiting for a handler that
    /// runs at that moment. The destructor calls it; a derived client calls it first in its own
    /// destructor so that no callback reaches it half-destroyed, and an owner whose handlers
    /// reach into objects that go before the client calls it before those go. Later calls do
    /// nothing.
    void StopConnection();

protected:
    /// The common step of every send operation: sets `appType`, writes the record by the wire
    /// rules, sends it as one text message and returns its `rid`. Without an open connection
    /// the request is dropped and logged, and the `rid` is still returned.
    template <class Request> std::string SendRequest(Request& request) {
        request.appType = m_appType;
        SendText(::Jovanta::Server::DataType::Encode(request), request.rid);
        return request.rid;
    }

    /// Fills the handler slot of `type`. The text is decoded as `Record` only when a handler is
    /// there; an empty handler empties the slot.
    template <class Record>
    void SetRecieveHandler(::Jovanta::Server::Enum::MessageType type,
                           RecieveHandler<Record> handler) {
        if (!handler) {
            SetDispatchSlot(type, {});
            return;
        }
        SetDispatchSlot(
            type,
            [handler = std::move(handler)](std::string_view text) -> std::optional<std::string> {
                auto decoded = ::Jovanta::Server::DataType::Decode<Record>(text);
                if (!decoded) {
                    return decoded.error().message;
                }
                handler(decoded.value());
                return std::nullopt;
            });
    }

    /// A typed HTTP call: the reply text as `DecodeApiReply` reads it; an undecodable body fails
    /// the result.
    template <class Response>
    static AsyncResult<Response> TypedApiResult(AsyncResult<std::string> posted) {
        AsyncResult<Response> typed;
        posted.onReady([posted, typed] {
            if (!posted.ok()) {
                typed.fail(posted.error());
                return;
            }
            auto decoded = DecodeApiReply<Response>(posted.value());
            if (!decoded) {
                typed.fail(decoded.error().message);
                return;
            }
            typed.complete(std::move(decoded).value());
        });
        return typed;
    }

    /// Hands one received text to the dispatcher; the role's message callback calls it.
    void parentOnMessage(const std::string& text);

    /// Sends one text message on the connection (see `SendRequest`); `rid` names it in logs.
    void SendText(std::string text, const std::string& rid);

    /// Decodes and calls; yields the decoding error when the text does not fit the record.
    using DispatchSlot = std::function<std::optional<std::string>(std::string_view text)>;
    void SetDispatchSlot(::Jovanta::Server::Enum::MessageType type, DispatchSlot slot);

    NetworkThread& network() const { return m_network; }

private:
    friend class ServerCore;

    const ::Jovanta::Server::Enum::AppType m_appType;
    NetworkThread& m_network;
    std::atomic<bool> m_isDuplicateConnect{false};
    std::atomic<bool> m_isPasswordError{false};
    std::atomic<bool> m_isInactivePartyError{false};
    std::atomic<bool> m_isDifferentPartyError{false};
    std::atomic<bool> m_isInactiveControllerIdError{false};
    std::atomic<bool> m_isReConnectFail{false};
    std::atomic<bool> m_isDuplicateNameError{false};
    std::atomic<bool> m_isForceVersionUp{false};
    std::atomic<bool> m_manualClose{false};
    std::shared_ptr<ServerCore> m_core;
};

} // namespace Jovanta::Utility::Server
