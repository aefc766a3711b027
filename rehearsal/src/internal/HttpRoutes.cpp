// The HTTP API calls and the image host, on the same port as the WebSocket endpoints.
#include "internal/PictureFactory.h"
#include "internal/RehearsalCore.h"
#include "jovanta/wire/JsonCodec.h"
#include "jovanta/wire/WireRecords.h"

#include <QDateTime>
#include <QTimer>

namespace Jovanta::Rehearsal {
namespace {

using Status = QHttpServerResponder::StatusCode;

// Paths under this prefix need no entry in the fixture; picture() makes them when they are first
// asked for.
constexpr std::string_view kPresetPrefix = "/common/preset/";

QHttpServerResponse json(const std::string& text) {
    return QHttpServerResponse("application/json", QByteArray::fromStdString(text));
}

// Gives no value when the body does not decode. The callers treat that like a wrong code and send
// the same refusal.
template <class Request> std::optional<Request> readBody(const QByteArray& body) {
    auto decoded = DataType::Decode<Request>(std::string_view(body.constData(), body.size()));
    if (!decoded.ok()) {
        return std::nullopt;
    }
    return std::move(decoded).value();
}

// The refusal travels inside a normal reply with status 200: the result field says ERROR and the
// message gives the reason. The template parameter keeps the body in the shape that the caller of
// that API call expects.
template <class Response> std::string refusal(const std::string& why) {
    Response response;
    response.result = Enum::ApiResult::ERROR;
    response.message = why;
    return DataType::Encode(response);
}

// Finds the party for an entry code. Only a party that has STARTED counts, and an empty code
// matches nothing, so a party without a passcode cannot be reached this way. The pointer leads
// into `state.parties`.
PartyData* partyByPasscode(StoreState& state, const std::string& passCode) {
    for (auto& data : state.parties) {
        if (!passCode.empty() && data.party.passcode == passCode &&
            data.party.status == Enum::PartyStatus::STARTED) {
            return &data;
        }
    }
    return nullptr;
}

} // namespace

void RehearsalCore::installHttpRoutes() {
    // The role paths take WebSocket upgrades. The server hands an upgrade over only when a route
    // has taken the request and written nothing back, so this route stays silent for upgrades.
    m_http->route(
        "/<arg>", QHttpServerRequest::Method::Get,
        [](const QString&, QHttpServerResponder&& responder, const QHttpServerRequest& request) {
            if (request.value("upgrade").compare("websocket", Qt::CaseInsensitive) != 0) {
                responder.write(QByteArray("WebSocket endpoints only"), "text/plain",
                                Status::NotFound);
            }
        });
    m_http->route("/<arg>", QHttpServerRequest::Method::Post,
                  [this](const QString& call, QHttpServerResponder&& responder,
                         const QHttpServerRequest& request) {
                      answerWith(m_apiFault, std::move(responder), apiCall(call, request.body()));
                  });
    m_http->route("/<arg>/<arg>/<arg>", QHttpServerRequest::Method::Get,
                  [this](const QString& first, const QString& second, const QString& file,
                         QHttpServerResponder&& responder, const QHttpServerRequest&) {
                      answerWith(m_pictureFault, std::move(responder),
                                 picture(QLatin1Char('/') + first + QLatin1Char('/') + second +
                                         QLatin1Char('/') + file));
                  });
}

void RehearsalCore::answerWith(const HostFault& fault, QHttpServerResponder&& responder,
                               QHttpServerResponse response) {
    switch (fault.mode) {
    case HostFault::Mode::None:
        response.write(std::move(responder));
        return;
    case HostFault::Mode::Error:
        QHttpServerResponse("text/plain", QByteArray("injected failure"),
                            Status::InternalServerError)
            .write(std::move(responder));
        return;
    case HostFault::Mode::Stall:
    case HostFault::Mode::Hang:
        break;
    }
    auto held = std::make_shared<HeldAnswer>();
    held->socket = responder.socket();
    held->responder = std::make_unique<QHttpServerResponder>(std::move(responder));
    held->response = std::make_unique<QHttpServerResponse>(std::move(response));
    if (fault.mode == HostFault::Mode::Hang) {
        m_heldAnswers.push_back(held);
        return;
    }
    QTimer::singleShot(fault.delayMs, this, [this, held] {
        if (held->socket && held->socket->state() == QAbstractSocket::ConnectedState) {
            held->response->write(std::move(*held->responder));
            return;
        }
        // The client gave up; its answer is dropped with the server.
        m_heldAnswers.push_back(held);
    });
}

QHttpServerResponse RehearsalCore::apiCall(const QString& call, const QByteArray& body) {
    emit requestLogged(QStringLiteral("http %1").arg(call));
    const auto& store = m_state.store;
    if (call == QLatin1String("getControllers")) {
        const auto request = readBody<DataType::GetControllersRequest>(body);
        if (!request || request->storeCode != store.storeCode) {
            return json(refusal<DataType::GetControllersResponse>("unknown store code"));
        }
        DataType::GetControllersResponse response;
        response.result = Enum::ApiResult::SUCCESS;
        response.controllers = m_state.controllers;
        return json(DataType::Encode(response));
    }
    if (call == QLatin1String("reserveController")) {
        const auto request = readBody<DataType::ReserveControllerRequest>(body);
        if (!request || !partyByPasscode(m_state, request->passCode)) {
            return json(refusal<DataType::ReserveControllerResponse>("unknown entry code"));
        }
        DataType::ReserveControllerResponse response;
        response.result = Enum::ApiResult::SUCCESS;
        response.status = Enum::JoinPartyStatus::OK;
        return json(DataType::Encode(response));
    }
    if (call == QLatin1String("getJoinedPartyInfo")) {
        const auto request = readBody<DataType::GetJoinedPartyInfoRequest>(body);
        auto* data = request ? partyByPasscode(m_state, request->passCode) : nullptr;
        if (!data || request->deviceUniqueId.empty()) {
            return json(refusal<DataType::GetJoinedPartyInfoResponse>("unknown entry code"));
        }
        DataType::Controller* controller = nullptr;
        int highest = 0;
        for (auto& existing : m_state.controllers) {
            highest = std::max(highest, existing.controllerId);
            if (existing.deviceUniqueId == request->deviceUniqueId) {
                controller = &existing;
            }
        }
        if (!controller) {
            DataType::Controller added;
            added.controllerId = highest + 1;
            added.deviceUniqueId = request->deviceUniqueId;
            added.conn = Enum::ConnectionStatus::NOT_CONNECTED;
            added.button = Enum::Button::NEUTRAL;
            added.partyId = data->party.partyId;
            added.lastUpdateTime = QDateTime::currentMSecsSinceEpoch();
            m_state.controllers.push_back(added);
            controller = &m_state.controllers.back();
        }
        DataType::GetJoinedPartyInfoResponse response;
        response.result = Enum::ApiResult::SUCCESS;
        response.status = Enum::JoinPartyStatus::OK;
        response.storeCode = store.storeCode;
        response.partyId = data->party.partyId;
        response.controllerId = controller->controllerId;
        return json(DataType::Encode(response));
    }
    if (call == QLatin1String("getLeaderButton")) {
        const auto request = readBody<DataType::GetLeaderButtonRequest>(body);
        auto* controller = request && request->storeCode == store.storeCode
                               ? m_state.controller(request->controllerId)
                               : nullptr;
        if (!controller) {
            return json(refusal<DataType::GetLeaderButtonResponse>("unknown controller"));
        }
        DataType::GetLeaderButtonResponse response;
        response.result = Enum::ApiResult::SUCCESS;
        response.controller = *controller;
        return json(DataType::Encode(response));
    }
    if (call == QLatin1String("getGuestInfo")) {
        const auto request = readBody<DataType::GetGuestRequest>(body);
        if (!request || request->storeCode != store.storeCode ||
            request->password != store.password) {
            return json(refusal<DataType::GetGuestResponse>("store code or password is wrong"));
        }
        auto* data = m_state.party(request->partyId);
        auto* guest = data ? StoreState::guest(*data, request->guestId) : nullptr;
        if (!guest) {
            return json(refusal<DataType::GetGuestResponse>("unknown guest"));
        }
        DataType::GetGuestResponse response;
        response.result = Enum::ApiResult::SUCCESS;
        response.guest = *guest;
        return json(DataType::Encode(response));
    }
    return QHttpServerResponse("text/plain", QByteArray("unknown call"), Status::NotFound);
}

QHttpServerResponse RehearsalCore::picture(const QString& path) {
    const std::string key = path.toStdString();
    auto it = m_pictures.find(key);
    if (it == m_pictures.end() && key.starts_with(kPresetPrefix)) {
        it = m_pictures.emplace(key, PictureFactory::portrait(path)).first;
    }
    if (it == m_pictures.end()) {
        return QHttpServerResponse("text/plain", QByteArray("no such picture"), Status::NotFound);
    }
    return QHttpServerResponse("image/png", it->second);
}

} // namespace Jovanta::Rehearsal
