/*
 * Turns a connection's path and query into a login request and decides whether it is accepted.
 * `roleOfPath` gives the role, `LoginRequest::fromQuery` reads the fields, and
 * `LoginRules::decide` checks them against the store state and the current holder. The first check
 * that fails decides the close code, so the order of the checks settles what a client hears when
 * several things are wrong.
 */
#include "internal/LoginRules.h"

#include <algorithm>

namespace Jovanta::Rehearsal {

std::optional<Role> roleOfPath(const QString& path) {
    // One leading slash is dropped, so "/screen" and "screen" both match; "/screen/" or "Screen"
    // gives no role.
    const QString name = path.startsWith('/') ? path.mid(1) : path;
    if (name == QLatin1String("moderator")) {
        return Role::Moderator;
    }
    if (name == QLatin1String("controller")) {
        return Role::Controller;
    }
    if (name == QLatin1String("screen")) {
        return Role::Screen;
    }
    if (name == QLatin1String("manager")) {
        return Role::Manager;
    }
    if (name == QLatin1String("register")) {
        return Role::Register;
    }
    return std::nullopt;
}

const char* roleName(Role role) {
    switch (role) {
    case Role::Controller:
        return "controller";
    case Role::Moderator:
        return "moderator";
    case Role::Manager:
        return "manager";
    case Role::Screen:
        return "screen";
    case Role::Register:
        return "register";
    }
    return "unknown";
}

LoginRequest LoginRequest::fromQuery(Role role, const QUrlQuery& query) {
    // A missing key reads as an empty string. Full decoding turns "%26" in a value back into "&".
    const auto text = [&query](const char* key) {
        return query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded).toStdString();
    };
    LoginRequest login;
    login.role = role;
    login.storeCode = text("s");
    login.password = text("w");
    login.deviceId = text("d");
    login.requestId = text("r");
    login.ip = text("ip");
    login.version = text("v");
    // Only the exact text "true" forces a login; "1" or "TRUE" does not.
    login.forceLogin = text("f") == "true";
    // Text that is not a number becomes 0, here and for the party.
    login.id = QString::fromStdString(text("t")).toInt();
    login.partyId = QString::fromStdString(text("p")).toInt();
    // An absent name stays unset and skips the name check in `decide`, while a present but empty
    // one is checked like any other.
    if (query.hasQueryItem(QStringLiteral("n"))) {
        login.controllerName = text("n");
    }
    return login;
}

LoginDecision LoginRules::decide(const LoginRequest& login, StoreState& state,
                                 const std::optional<LoginHolder>& holder,
                                 const std::vector<std::string>& controllerNamesInUse) {
    const auto refuse = [](int code) {
        return LoginDecision{false, code, false};
    };
    const auto& store = state.store;
    const std::string& expected =
        login.role == Role::Controller ? store.controllerPassword : store.password;
    if (login.storeCode != store.storeCode || login.password != expected) {
        return refuse(CloseCode::kPasswordError);
    }
    if (login.role != Role::Controller) {
        // Registers may be connected in any number. For the other single roles the same device may
        // log in again without counting as a takeover.
        if (login.role == Role::Register || !holder || holder->deviceId == login.deviceId) {
            return LoginDecision{true, 0, false};
        }
        // The screen's address carries no force-login key: a second screen is always refused.
        if (login.forceLogin && login.role != Role::Screen) {
            return LoginDecision{true, 0, true};
        }
        return refuse(CloseCode::kDuplicateLogin);
    }

    auto* party = state.party(login.partyId);
    // A party in rehearsal is refused too, since only STARTED passes.
    if (!party || party->party.status != Enum::PartyStatus::STARTED) {
        return refuse(CloseCode::kInactiveParty);
    }
    auto* controller = state.controller(login.id);
    if (!controller) {
        return refuse(CloseCode::kInactiveControllerId);
    }
    if (controller->partyId != login.partyId) {
        return refuse(CloseCode::kDifferentParty);
    }
    // `forceLogin` has no effect for controllers: a number held by another device stays with that
    // device.
    if (holder && holder->deviceId != login.deviceId) {
        return refuse(CloseCode::kDifferentDevice);
    }
    if (login.controllerName && std::find(controllerNamesInUse.begin(), controllerNamesInUse.end(),
                                          *login.controllerName) != controllerNamesInUse.end()) {
        return refuse(CloseCode::kDuplicateName);
    }
    return LoginDecision{true, 0, false};
}

} // namespace Jovanta::Rehearsal
