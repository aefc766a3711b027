#pragma once

#include "internal/StoreState.h"

#include <optional>
#include <QUrlQuery>
#include <string>

namespace Jovanta::Rehearsal {

/// The roles of the connection paths.
enum class Role { Controller, Moderator, Manager, Screen, Register };

/// The role of a path ("moderator", "controller", ...), none for any other path.
std::optional<Role> roleOfPath(const QString& path);
const char* roleName(Role role);

/// Close codes of refused logins.
struct CloseCode {
    static constexpr int kDuplicateLogin = 4001;
    static constexpr int kInactiveParty = 4002;
    static constexpr int kInactiveControllerId = 4003;
    static constexpr int kDifferentParty = 4004;
    static constexpr int kDifferentDevice = 4005;
    static constexpr int kDuplicateName = 4006;
    static constexpr int kPasswordError = 4403;
};

/// What the connection's query asks for.
struct LoginRequest {
    Role role = Role::Moderator;
    std::string storeCode;
    std::string password;
    std::string deviceId;
    std::string requestId;
    std::string ip;
    std::string version;
    bool forceLogin = false;
    int id = 0;
    int partyId = 0;
    std::optional<std::string> controllerName;

    static LoginRequest fromQuery(Role role, const QUrlQuery& query);
};

/// Who holds a login of the same role now.
struct LoginHolder {
    std::string deviceId;
};

/// How a login is answered.
struct LoginDecision {
    bool accepted = false;
    int closeCode = 0;
    /// The login takes over from another device of the same role.
    bool takesOver = false;
};

/// The refusal rules of the service: password, duplicate logins of the single roles (moderator,
/// manager, screen), and the controller's party, number, device and name checks.
class LoginRules {
public:
    /// `holder` is the current holder of the single role or of the controller number.
    static LoginDecision decide(const LoginRequest& login, StoreState& state,
                                const std::optional<LoginHolder>& holder,
                                const std::vector<std::string>& controllerNamesInUse);
};

} // namespace Jovanta::Rehearsal
