#include "internal/MessageTypePeek.h"

#include <limits>
#include <simdjson.h>

namespace Jovanta::Utility::Server::Internal {

MessageTypePeek MessageTypePeek::Read(std::string_view text) {
    // One parser per thread; dispatch runs on the network thread only.
    thread_local simdjson::ondemand::parser parser;
    const simdjson::padded_string padded(text);
    simdjson::ondemand::document document;
    if (const auto error = parser.iterate(padded).get(document)) {
        return {std::nullopt, simdjson::error_message(error)};
    }
    simdjson::ondemand::object object;
    if (const auto error = document.get_object().get(object)) {
        return {std::nullopt, std::string("not a JSON object: ") + simdjson::error_message(error)};
    }
    std::int64_t value = 0;
    const auto error = object["messageType"].get_int64().get(value);
    if (error == simdjson::NO_SUCH_FIELD) {
        return {0, {}};
    }
    if (error) {
        return {std::nullopt, std::string("messageType: ") + simdjson::error_message(error)};
    }
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return {std::nullopt, "messageType: out of range"};
    }
    return {static_cast<std::int32_t>(value), {}};
}

} // namespace Jovanta::Utility::Server::Internal
