#pragma once

#include "jovanta/wire/EnumUtils.h"

namespace Jovanta::Utility::Enum {

/// Display texts of the script enumerations; the same rules as the wire code tables ("UNKNOWN" for
/// a number that names no member or a member without a text).
using EnumUtils = Jovanta::Server::Enum::EnumUtils;

} // namespace Jovanta::Utility::Enum
