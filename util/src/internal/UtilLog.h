/*
 * Declares the logging category that the util sources share for their messages.
 */
#pragma once

#include <QLoggingCategory>

namespace Jovanta::Utility::Internal {

Q_DECLARE_LOGGING_CATEGORY(lcUtil)

} // namespace Jovanta::Utility::Internal
