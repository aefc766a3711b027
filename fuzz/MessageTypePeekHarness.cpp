/*
 * Reads one text with both the quick peek and the codec, and compares the message types they find.
 */
#include "MessageTypePeekHarness.h"

#include "internal/MessageTypePeek.h"
#include "jovanta/wire/JsonCodec.h"
#include "jovanta/wire/WireRecords.h"

#include <string_view>

namespace Jovanta::Fuzz {

bool PeekAgreesWithCodec(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto peek = Utility::Server::Internal::MessageTypePeek::Read(text);
    const auto envelope = Server::DataType::Decode<Server::DataType::WebsocketReceiveBase>(text);
    if (!envelope) {
        return true;
    }
    // A peek that found no number is a disagreement too, since the codec accepted the text.
    return peek.messageType &&
           *peek.messageType == static_cast<std::int32_t>(envelope.value().messageType);
}

} // namespace Jovanta::Fuzz
