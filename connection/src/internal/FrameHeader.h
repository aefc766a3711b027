#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Jovanta::Utility::Server::Internal {

/// Frame types of RFC 6455; values 0x3-0x7 and 0xB-0xF are reserved.
enum class Opcode : std::uint8_t {
    Continuation = 0x0,
    Text = 0x1,
    Binary = 0x2,
    Close = 0x8,
    Ping = 0x9,
    Pong = 0xA,
};

/// Why a server's frame or frame sequence fails the connection.
enum class FrameError {
    ReservedBits,       ///< an extension bit is set, and none was negotiated
    ReservedOpcode,     ///< an opcode RFC 6455 leaves undefined
    MaskedByServer,     ///< a server must not mask its frames
    LengthTooLarge,     ///< the 64-bit length has its most significant bit set
    FragmentedControl,  ///< a control frame without FIN
    ControlTooLong,     ///< a control frame with more than 125 bytes of payload
    OrphanContinuation, ///< a continuation frame with no message begun
    MessageInterrupted, ///< a new data message before the last one ended
    BadCloseSize,       ///< a close frame with a one-byte payload
    BadCloseCode,       ///< a close code that must not appear on the wire
    TextNotUtf8,        ///< a text message that is not UTF-8
};

/// The text the connection reports for `error`.
std::string_view Describe(FrameError error);

/// One frame header as read from the wire, before its payload.
struct FrameHeader {
    bool fin = false;
    Opcode opcode = Opcode::Continuation;
    std::uint64_t length = 0;
    /// Bytes of the header itself (2, 4 or 10; a server frame carries no mask key).
    std::size_t size = 0;

    [[nodiscard]] bool isControl() const { return (static_cast<std::uint8_t>(opcode) & 0x08) != 0; }
};

/// The outcome of reading a header from the bytes at hand: a header, a fault, or neither when
/// more bytes are needed.
struct FrameHeaderRead {
    std::optional<FrameHeader> header;
    std::optional<FrameError> error;

    [[nodiscard]] bool needMore() const { return !header && !error; }
};

/// Reads the header of a frame a server sent, checking what a header alone shows: reserved bits
/// and opcodes, masking, the length's top bit and the control-frame rules. Where a message
/// stands (continuations) is the connection's to check.
FrameHeaderRead ParseFrameHeader(const unsigned char* data, std::size_t size);

/// Whether `code` may be sent in a close frame (RFC 6455 7.4): 1000-1003, 1007-1014, 3000-4999.
/// 1005, 1006 and 1015 are only reported locally, never put on the wire.
bool IsValidCloseCode(int code);

} // namespace Jovanta::Utility::Server::Internal
