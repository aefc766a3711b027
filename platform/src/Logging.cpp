/*
 * Defines the logging category that the platform code writes its warnings to.
 */
#include "internal/Logging.h"

namespace Jovanta::Platform::Detail {

Q_LOGGING_CATEGORY(platformLog, "jovanta.platform")

} // namespace Jovanta::Platform::Detail
