/*
 * Defines the "jovanta.util" logging category behind the declaration in UtilLog.h.
 */
#include "internal/UtilLog.h"

namespace Jovanta::Utility::Internal {

Q_LOGGING_CATEGORY(lcUtil, "jovanta.util")

} // namespace Jovanta::Utility::Internal
