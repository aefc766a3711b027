#pragma once

#include <string>

namespace Jovanta::Utility::Server {

/// One cached guest picture: the standard Base64 text (padded, no line breaks) of the bytes the
/// image host returned for its path.
struct GuestCache {
    std::string base64data;
};

} // namespace Jovanta::Utility::Server
