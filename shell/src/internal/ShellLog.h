/*
 * Lets the shell's sources log under one shared category.
 */
#pragma once

#include <QLoggingCategory>

namespace Jovanta::ScreenTransition::Internal {

Q_DECLARE_LOGGING_CATEGORY(lcShell)

} // namespace Jovanta::ScreenTransition::Internal
