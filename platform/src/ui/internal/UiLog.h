/*
 * Declares the logging category lcUi, which one source file must define with Q_LOGGING_CATEGORY.
 */
#pragma once

#include <QLoggingCategory>

namespace Jovanta::Platform::Internal {

Q_DECLARE_LOGGING_CATEGORY(lcUi)

} // namespace Jovanta::Platform::Internal
