/*
 * Reads WebSocket frame headers sent by a server, and supplies the fault texts and the close code
 * check. The parser keeps nothing between calls: when it asks for more, the caller must pass the
 * frame again from its first byte with more data behind it. FrameError values about message order,
 * close payloads and text encoding have their texts here, but the parser does not produce them.
 */
#include "internal/FrameHeader.h"

namespace Jovanta::Utility::Server::Internal {

std::string_view Describe(FrameError error) {
    switch (error) {
    case FrameError::ReservedBits:
        return "the server sent a frame with reserved bits set";
    case FrameError::ReservedOpcode:
        return "the server sent an unknown frame type";
    case FrameError::MaskedByServer:
        return "the server sent a masked frame";
    case FrameError::LengthTooLarge:
        return "the server sent a frame length out of range";
    case FrameError::FragmentedControl:
        return "the server sent a fragmented control frame";
    case FrameError::ControlTooLong:
        return "the server sent a control frame longer than 125 bytes";
    case FrameError::OrphanContinuation:
        return "a continuation frame began no message";
    case FrameError::MessageInterrupted:
        return "a new message began before the last one ended";
    case FrameError::BadCloseSize:
        return "the server sent a malformed close frame";
    case FrameError::BadCloseCode:
        return "the server sent an invalid close code";
    case FrameError::TextNotUtf8:
        return "the server sent a text that is not UTF-8";
    }
    // Reached only for a value that is none of the enumerators.
    return "the server sent a malformed frame";
}

FrameHeaderRead ParseFrameHeader(const unsigned char* data, std::size_t size) {
    if (size < 2) {
        return {};
    }
    FrameHeader header;
    header.fin = (data[0] & 0x80) != 0;
    // The cast may yield a reserved value, which the switch below rejects before the opcode is
    // used further.
    header.opcode = static_cast<Opcode>(data[0] & 0x0F);
    const bool masked = (data[1] & 0x80) != 0;
    std::uint64_t length = data[1] & 0x7F;
    // The 7-bit field is a length up to 125; 126 and 127 instead announce 2 or 8 further length
    // bytes, making the header 4 or 10 bytes.
    header.size = length == 126 ? 4 : length == 127 ? 10 : 2;
    // The first two bytes decide most faults: report them without waiting for the rest.
    if ((data[0] & 0x70) != 0) {
        return {std::nullopt, FrameError::ReservedBits};
    }
    switch (header.opcode) {
    case Opcode::Continuation:
    case Opcode::Text:
    case Opcode::Binary:
    case Opcode::Close:
    case Opcode::Ping:
    case Opcode::Pong:
        break;
    default:
        return {std::nullopt, FrameError::ReservedOpcode};
    }
    if (masked) {
        return {std::nullopt, FrameError::MaskedByServer};
    }
    if (header.isControl()) {
        if (!header.fin) {
            return {std::nullopt, FrameError::FragmentedControl};
        }
        // `length` is still the raw 7-bit field, so the markers 126 and 127 fail here too, before
        // any extended length is read.
        if (length > 125) {
            return {std::nullopt, FrameError::ControlTooLong};
        }
    }
    if (size < header.size) {
        return {};
    }
    if (length == 126) {
        // Network byte order, high byte first: 0x01 0x00 gives 256.
        length = (std::uint64_t{data[2]} << 8) | data[3];
    } else if (length == 127) {
        // Drops the marker 127, which would otherwise be shifted into the result.
        length = 0;
        for (std::size_t i = 2; i < 10; ++i) {
            length = (length << 8) | data[i];
        }
        if ((length >> 63) != 0) {
            return {std::nullopt, FrameError::LengthTooLarge};
        }
    }
    header.length = length;
    return {header, std::nullopt};
}

bool IsValidCloseCode(int code) {
    // The gaps are refused as well: 1004 to 1006, and 1015 to 2999.
    return (code >= 1000 && code <= 1003) || (code >= 1007 && code <= 1014) ||
           (code >= 3000 && code <= 4999);
}

} // namespace Jovanta::Utility::Server::Internal
