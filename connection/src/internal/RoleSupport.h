#pragma once

#include "jovanta/connection/JovantaServer.h"

#include <optional>

namespace Jovanta::Utility::Server::Internal {

/// What an absent optional number or code goes out as.
inline constexpr int kAbsent = -1;

template <class E> E OrAbsent(std::optional<E> value) {
    return value ? *value : static_cast<E>(kAbsent);
}

/// A role's default open callback: logs `line` (for example "Screen onOpen").
JovantaServer::OpenFunction LoggingOpenCallback(const char* line);

/// `errorFunction` when there is one, else a callback that logs `line` (for example
/// "Screen onError") and then the error's message.
JovantaServer::ErrorFunction ErrorCallbackOrLogging(JovantaServer::ErrorFunction errorFunction,
                                                    const char* line);

} // namespace Jovanta::Utility::Server::Internal
