#include "internal/MessageTypePeek.h"

#include <limits>
#include <simdjson.h>
#include <vector>

namespace Jovanta::Utility::Server::Internal {

namespace {

constexpr std::string_view kLeadingKey = "\"messageType\"";

bool IsJsonSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Notifications begin with their envelope, so the key is almost always the first one. This reads
// it without parsing the rest and gives up (for the full reader) on anything unusual.
std::optional<std::int32_t> ReadLeadingMessageType(std::string_view text) {
    std::size_t i = 0;
    const auto skipSpace = [&] {
        while (i < text.size() && IsJsonSpace(text[i])) {
            ++i;
        }
    };
    skipSpace();
    if (i == text.size() || text[i] != '{') {
        return std::nullopt;
    }
    ++i;
    skipSpace();
    if (text.substr(i, kLeadingKey.size()) != kLeadingKey) {
        return std::nullopt;
    }
    i += kLeadingKey.size();
    skipSpace();
    if (i == text.size() || text[i] != ':') {
        return std::nullopt;
    }
    ++i;
    skipSpace();
    const bool negative = i < text.size() && text[i] == '-';
    if (negative) {
        ++i;
    }
    const std::size_t first = i;
    std::int64_t value = 0;
    // Ten digits hold every int32; longer numbers go to the full reader for its message.
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - first < 10) {
        value = value * 10 + (text[i] - '0');
        ++i;
    }
    const std::size_t digits = i - first;
    if (digits == 0 || (digits > 1 && text[first] == '0') || i == text.size()) {
        return std::nullopt;
    }
    if (!IsJsonSpace(text[i]) && text[i] != ',' && text[i] != '}') {
        return std::nullopt;
    }
    value = negative ? -value : value;
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

MessageTypePeek MessageTypePeek::Read(std::string_view text) {
    if (const auto leading = ReadLeadingMessageType(text)) {
        return {leading, {}};
    }
    // One parser and one padded copy per thread, reused; dispatch runs on the network thread only.
    thread_local simdjson::ondemand::parser parser;
    thread_local std::vector<char> buffer;
    buffer.resize(text.size() + simdjson::SIMDJSON_PADDING);
    std::copy(text.begin(), text.end(), buffer.begin());
    std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(text.size()), buffer.end(), '\0');
    const simdjson::padded_string_view padded(buffer.data(), text.size(), buffer.size());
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
