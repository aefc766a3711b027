#include "internal/MessageTypePeek.h"

#include "jovanta/wire/JsonCodec.h"
#include "jovanta/wire/WireRecords.h"

#include <cstring>
#include <limits>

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

// The first key is the codec's answer only when no other key can spell it: no second literal
// occurrence anywhere (a repeated key, whose last value the codec takes) and no backslash (an
// escaped key such as "mess\u0061geType").
bool LeadingKeyIsTheOnlyOne(std::string_view text) {
    if (std::memchr(text.data(), '\\', text.size()) != nullptr) {
        return false;
    }
    const std::size_t first = text.find(kLeadingKey);
    const std::size_t after = first + kLeadingKey.size();
    return memmem(text.data() + after, text.size() - after, kLeadingKey.data(),
                  kLeadingKey.size()) == nullptr;
}

} // namespace

MessageTypePeek MessageTypePeek::Read(std::string_view text) {
    if (const auto leading = ReadLeadingMessageType(text)) {
        if (LeadingKeyIsTheOnlyOne(text)) {
            return {leading, {}};
        }
    }
    // Anything unusual is read by the codec itself, so that dispatch and the record's decoding
    // can never disagree on the kind.
    const auto envelope =
        ::Jovanta::Server::DataType::Decode<::Jovanta::Server::DataType::WebsocketReceiveBase>(
            text);
    if (!envelope) {
        return {std::nullopt, envelope.error().message};
    }
    return {static_cast<std::int32_t>(envelope.value().messageType), {}};
}

} // namespace Jovanta::Utility::Server::Internal
