/*
 * Builds the address a role connects with and hides the password in text meant to be shown.
 * BuildConnectionAddress picks a path by role and appends the query, passing each value through
 * EncodeQueryComponent. MaskText uses the same encoder to find a secret in its encoded form, then
 * hands the result to MaskPassword, which relies on the "w" key written here. The functions share
 * no state and return new strings.
 */
#include "internal/ConnectionAddress.h"

#include "jovanta/connection/JovantaServer.h"

namespace Jovanta::Utility::Server::Internal {

namespace {

using ::Jovanta::Server::Enum::AppType;

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// The search resumes behind the inserted text, so a replacement that contains `what` ("*" becoming
// "***") cannot loop forever. An empty `what` would match at every position, hence the early
// return.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    if (what.empty()) {
        return;
    }
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

} // namespace

std::string EncodeQueryComponent(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Plain char may be signed: without the cast, a byte from 0x80 up could give a negative
        // index into kHex. Byte 0xC3 gives "%C3".
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

std::string BuildConnectionAddress(const AddressParts& p) {
    // The key comes with its own separator and goes in as is; only the value is encoded, so an "&"
    // in a password becomes "%26" and cannot begin another key.
    const auto q = [](std::string_view key, std::string_view value) {
        return std::string(key) + EncodeQueryComponent(value);
    };
    const std::string version(JovantaServer::SDK_VERSION);
    const std::string id = std::to_string(p.id);
    // Moderator, management, screen and register share one query; the first two add "f".
    const auto staffQuery = [&](bool withForceLogin) {
        std::string query = q("?t=", id) + q("&v=", version) + q("&ip=", p.localAddress) +
                            q("&s=", p.storeCode) + q("&w=", p.password) + q("&d=", p.deviceId);
        if (withForceLogin) {
            query += q("&f=", p.forceLogin == ForceLogin::Yes ? "true" : "false");
        }
        return query + q("&r=", p.requestId);
    };

    // Role paths are appended directly, so wsServer must bring its own trailing "/".
    switch (p.type) {
    case AppType::CONTROLLER: {
        std::string address = p.wsServer + "controller" + q("?t=", id) + q("&v=", version) +
                              q("&s=", p.storeCode) + q("&p=", std::to_string(p.partyId)) +
                              q("&w=", p.password) + q("&d=", p.deviceId) + q("&r=", p.requestId);
        // An absent name leaves the key out, while an empty one still sends "&n=".
        if (p.controllerName) {
            address += q("&n=", *p.controllerName);
        }
        return address;
    }
    case AppType::MODERATOR:
        return p.wsServer + "moderator" + staffQuery(true);
    case AppType::MANAGEMENT:
        return p.wsServer + "manager" + staffQuery(true);
    case AppType::SCREEN:
        return p.wsServer + "screen" + staffQuery(false);
    case AppType::REGIST:
        return p.wsServer + "register" + staffQuery(false);
    }
    return p.wsServer;
}

std::string MaskPassword(std::string_view address) {
    std::string out(address);
    const std::size_t query = out.find('?');
    if (query == std::string::npos) {
        return out;
    }
    // `at` stands on the "?" or "&" before a key, so only a whole key named "w" matches, wherever
    // it is in the query.
    for (std::size_t at = query; at < out.size();) {
        const std::size_t keyStart = at + 1;
        std::size_t end = out.find('&', keyStart);
        if (end == std::string::npos) {
            end = out.size();
        }
        if (out.compare(keyStart, 2, "w=") == 0) {
            out.replace(keyStart + 2, end - keyStart - 2, "***");
            // The length has changed: the value now ends after "w=" and three asterisks, 5
            // characters from keyStart.
            end = keyStart + 5;
        }
        at = end;
    }
    return out;
}

std::string MaskText(std::string_view text, std::string_view secret) {
    std::string out(text);
    if (secret.empty()) {
        return out;
    }
    // The encoded form goes first: for the secret "%", replacing the plain form first would turn
    // "%25" into "***25".
    ReplaceAll(out, EncodeQueryComponent(secret), "***");
    ReplaceAll(out, secret, "***");
    return MaskPassword(out);
}

std::string JoinImageAddress(std::string_view base, std::string_view path) {
    // Only a doubled "/" is reduced, as in "img/" and "/a.png"; when neither side has one, none is
    // added.
    if (!base.empty() && base.back() == '/' && !path.empty() && path.front() == '/') {
        base.remove_suffix(1);
    }
    return std::string(base) + std::string(path);
}

} // namespace Jovanta::Utility::Server::Internal
