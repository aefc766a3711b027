#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcConnection)
/// The connection opening, closing and reconnecting: the notes an operator keeps in view.
Q_DECLARE_LOGGING_CATEGORY(lcConnectionState)
