/*
 * Declares the logging category shared by the platform sources.
 */
#pragma once

#include <QLoggingCategory>

namespace Jovanta::Platform::Detail {

Q_DECLARE_LOGGING_CATEGORY(platformLog)

} // namespace Jovanta::Platform::Detail
