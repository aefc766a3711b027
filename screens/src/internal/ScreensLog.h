/*
 * Declares the logging category for messages from the screens.
 */
#pragma once

#include <QLoggingCategory>

namespace Jovanta::Presenter::Internal {

Q_DECLARE_LOGGING_CATEGORY(lcScreens)

} // namespace Jovanta::Presenter::Internal
