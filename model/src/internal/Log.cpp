/*
 * Defines the logging category lcModel under the name jovanta.model.
 */
#include "internal/Log.h"

Q_LOGGING_CATEGORY(lcModel, "jovanta.model")
