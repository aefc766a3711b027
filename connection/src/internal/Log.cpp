/*
 * Defines the logging categories, so that connection state can be filtered separately.
 */
#include "internal/Log.h"

Q_LOGGING_CATEGORY(lcConnection, "jovanta.connection")
Q_LOGGING_CATEGORY(lcConnectionState, "jovanta.connection.state")
