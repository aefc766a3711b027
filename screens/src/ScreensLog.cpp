/*
 * Defines the lcScreens logging category, whose messages are filtered as "jovanta.screens".
 */
#include "internal/ScreensLog.h"

namespace Jovanta::Presenter::Internal {

Q_LOGGING_CATEGORY(lcScreens, "jovanta.screens")

} // namespace Jovanta::Presenter::Internal
