/*
 * Defines the category that shell log messages can be filtered by.
 */
#include "internal/ShellLog.h"

namespace Jovanta::ScreenTransition::Internal {

Q_LOGGING_CATEGORY(lcShell, "jovanta.shell")

} // namespace Jovanta::ScreenTransition::Internal
