#pragma once

#include "jovanta/connection/ForceLogin.h"
#include "jovanta/wire/enum/AppType.h"

#include <optional>
#include <string>
#include <string_view>

namespace Jovanta::Utility::Server::Internal {

/// What goes into a role's connection address.
struct AddressParts {
    std::string wsServer;
    ::Jovanta::Server::Enum::AppType type{};
    int id = 0;
    std::string storeCode;
    int partyId = 0;
    std::string password;
    std::string deviceId;
    std::string localAddress;
    ForceLogin forceLogin = ForceLogin::No;
    std::string requestId;
    std::optional<std::string> controllerName;
};

/// Percent-encodes one query component: letters, digits and "-._~" stay, every other byte of the
/// UTF-8 text becomes %XX.
std::string EncodeQueryComponent(std::string_view text);

/// The role's address: base, role path and the query keys in their fixed order.
std::string BuildConnectionAddress(const AddressParts& parts);

/// `address` with the value of its `w` key replaced by "***".
std::string MaskPassword(std::string_view address);

/// `text` with every occurrence of `secret` (as is and percent-encoded) replaced by "***".
std::string MaskText(std::string_view text, std::string_view secret);

/// The image host base followed by a picture path, without doubling the "/" between them.
std::string JoinImageAddress(std::string_view base, std::string_view path);

} // namespace Jovanta::Utility::Server::Internal
