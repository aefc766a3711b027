/*
 * Defines the logging category that the connection code writes to.
 */
#include "internal/Log.h"

Q_LOGGING_CATEGORY(lcConnection, "jovanta.connection")
