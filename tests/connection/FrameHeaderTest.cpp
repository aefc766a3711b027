/*
 * Feeds byte sequences to ParseFrameHeader and close codes to IsValidCloseCode, with no socket
 * involved. A parse has three outcomes that the tests keep apart: a fault, a request for more
 * bytes, or a finished header. The first test takes each table row down the branch for its
 * expected outcome, the second cuts one long header at every possible point, and the last checks
 * close codes around the edges of the accepted ranges. Length64 builds the long headers for the
 * first two.
 */
#include "internal/FrameHeader.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

// The frame-header parser alone: every header a server may send, and every one it must not.
namespace {

using Jovanta::Utility::Server::Internal::FrameError;
using Jovanta::Utility::Server::Internal::FrameHeader;
using Jovanta::Utility::Server::Internal::IsValidCloseCode;
using Jovanta::Utility::Server::Internal::Opcode;
using Jovanta::Utility::Server::Internal::ParseFrameHeader;

struct HeaderCase {
    const char* name;
    std::vector<unsigned char> bytes;
    std::optional<FrameError> error; ///< the fault, or none for a header (or for "need more")
    // Read only when error is empty. A row that sets it to false leaves the fields below at their
    // defaults, which are then not compared.
    bool complete = true;            ///< false: the bytes are a valid beginning of a header
    bool fin = true;
    Opcode opcode = Opcode::Text;
    std::uint64_t length = 0;
    // Bytes taken by the header itself, without payload: 2 for a short length, 4 with a 16-bit
    // length, 10 with a 64-bit one.
    std::size_t size = 2;
};

// Builds a 10-byte header: the first byte, the marker 127, then the length in eight bytes. The
// default 0x81 is the FIN bit plus opcode 1, a final text frame.
std::vector<unsigned char> Length64(std::uint64_t length, unsigned char first = 0x81) {
    std::vector<unsigned char> bytes{first, 127};
    // Network order, highest byte first: 65536 becomes 00 00 00 00 00 01 00 00, the 1 coming from
    // shift 16.
    for (int shift = 56; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<unsigned char>(length >> shift));
    }
    return bytes;
}

TEST(FrameHeader, MalformedAndBoundaryHeaders_ParsedOrRefusedWithTheirFault) {
    // A fault must win over missing bytes: the row {0xC1, 127} lacks its eight length bytes, yet
    // expects ReservedBits and not a request for more.
    const std::vector<HeaderCase> cases = {
        {"empty text", {0x81, 0x00}, {}, true, true, Opcode::Text, 0, 2},
        {"binary, 125 bytes", {0x82, 125}, {}, true, true, Opcode::Binary, 125, 2},
        {"first fragment", {0x01, 0x05}, {}, true, false, Opcode::Text, 5, 2},
        {"last continuation", {0x80, 0x03}, {}, true, true, Opcode::Continuation, 3, 2},
        {"16-bit length 126", {0x81, 126, 0x00, 126}, {}, true, true, Opcode::Text, 126, 4},
        {"16-bit length 65535", {0x81, 126, 0xFF, 0xFF}, {}, true, true, Opcode::Text, 65535, 4},
        {"64-bit length 65536", Length64(65536), {}, true, true, Opcode::Text, 65536, 10},
        {"64-bit length 2^63-1",
         Length64(0x7FFF'FFFF'FFFF'FFFFull),
         {},
         true,
         true,
         Opcode::Text,
         0x7FFF'FFFF'FFFF'FFFFull,
         10},
        {"ping, 125 bytes", {0x89, 125}, {}, true, true, Opcode::Ping, 125, 2},
        {"pong, empty", {0x8A, 0x00}, {}, true, true, Opcode::Pong, 0, 2},
        {"close, empty", {0x88, 0x00}, {}, true, true, Opcode::Close, 0, 2},
        {"one byte", {0x81}, {}, false},
        {"16-bit length cut", {0x81, 126, 0x01}, {}, false},
        {"64-bit length cut", {0x81, 127, 0, 0, 0, 0, 0, 0, 1}, {}, false},
        {"RSV1", {0xC1, 0x00}, FrameError::ReservedBits},
        {"RSV2", {0xA1, 0x00}, FrameError::ReservedBits},
        {"RSV3", {0x91, 0x00}, FrameError::ReservedBits},
        {"RSV3 on a ping", {0x99, 0x00}, FrameError::ReservedBits},
        {"RSV1 before its length arrived", {0xC1, 127}, FrameError::ReservedBits},
        {"opcode 3", {0x83, 0x00}, FrameError::ReservedOpcode},
        {"opcode 7", {0x87, 0x00}, FrameError::ReservedOpcode},
        {"opcode 0xB", {0x8B, 0x00}, FrameError::ReservedOpcode},
        {"opcode 0xF", {0x8F, 0x00}, FrameError::ReservedOpcode},
        {"masked by the server", {0x81, 0x80}, FrameError::MaskedByServer},
        {"64-bit length with its top bit", Length64(0x8000'0000'0000'0000ull),
         FrameError::LengthTooLarge},
        {"fragmented ping", {0x09, 0x00}, FrameError::FragmentedControl},
        {"fragmented close", {0x08, 0x02}, FrameError::FragmentedControl},
        {"ping of 126 bytes", {0x89, 126, 0x00, 126}, FrameError::ControlTooLong},
        {"pong with a 64-bit length", Length64(1, 0x8A), FrameError::ControlTooLong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = ParseFrameHeader(c.bytes.data(), c.bytes.size());
        if (c.error) {
            // Stops the test before the dereference below would read an empty optional.
            ASSERT_TRUE(read.error.has_value());
            EXPECT_EQ(*read.error, *c.error);
            EXPECT_FALSE(read.header);
            continue;
        }
        EXPECT_FALSE(read.error.has_value());
        // An unfinished header must be neither a fault, checked just above, nor a header, so
        // nothing remains to compare.
        if (!c.complete) {
            EXPECT_TRUE(read.needMore());
            continue;
        }
        ASSERT_TRUE(read.header.has_value());
        EXPECT_EQ(read.header->fin, c.fin);
        EXPECT_EQ(read.header->opcode, c.opcode);
        EXPECT_EQ(read.header->length, c.length);
        EXPECT_EQ(read.header->size, c.size);
    }
}

// Every prefix of a valid header asks for more; none is mistaken for a fault or a header.
TEST(FrameHeader, EveryPrefixOfAHeader_NeedsMore) {
    // 70000 needs more than 16 bits, and 0x82 makes it a final binary frame. The loop covers
    // lengths 0 to 9, so empty input must also ask for more.
    const auto whole = Length64(70000, 0x82);
    for (std::size_t n = 0; n < whole.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(ParseFrameHeader(whole.data(), n).needMore());
    }
    EXPECT_EQ(ParseFrameHeader(whole.data(), whole.size()).header->length, 70000u);
}

TEST(FrameHeader, CloseCodes_OnlyTheDefinedOnesMayGoOnTheWire) {
    struct CodeCase {
        int code;
        bool valid;
    };
    // Each accepted range is tested at its edges: 999 and 1000, 2999 and 3000, 4999 and 5000.
    // Within the low range 1004, 1005, 1006 and 1015 are refused.
    const CodeCase cases[] = {
        {0, false},    {999, false},  {1000, true},  {1001, true},  {1002, true},   {1003, true},
        {1004, false}, {1005, false}, {1006, false}, {1007, true},  {1008, true},   {1009, true},
        {1010, true},  {1011, true},  {1012, true},  {1013, true},  {1014, true},   {1015, false},
        {1016, false}, {1100, false}, {2000, false}, {2999, false}, {3000, true},   {3999, true},
        {4000, true},  {4001, true},  {4999, true},  {5000, false}, {65535, false}, {-1, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsValidCloseCode(c.code), c.valid) << c.code;
    }
}

} // namespace
