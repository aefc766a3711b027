/*
 * Defines the logging category that the UI code writes to.
 */
#include "internal/UiLog.h"

namespace Jovanta::Platform::Internal {

Q_LOGGING_CATEGORY(lcUi, "jovanta.ui")

} // namespace Jovanta::Platform::Internal
