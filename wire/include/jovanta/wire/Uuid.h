#pragma once

#include <string>

namespace Jovanta::Server {

/// A fresh random (version 4) UUID as 36 lower-case characters, 8-4-4-4-12.
std::string NewUuid();

} // namespace Jovanta::Server
