#include "internal/JsonWriter.h"

#include <algorithm>

namespace Jovanta::Server::DataType::internal {
namespace {

// 0: written as it is; 1: must be escaped; 2: starts a multi-byte sequence to check.
constexpr std::array<std::uint8_t, 256> kByteClass = [] {
    std::array<std::uint8_t, 256> table{};
    for (int c = 0; c < 0x20; ++c) {
        table[c] = 1;
    }
    table['"'] = 1;
    table['\\'] = 1;
    for (int c = 0x80; c < 0x100; ++c) {
        table[c] = 2;
    }
    return table;
}();

bool Continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

/// Length of the well-formed UTF-8 sequence at p, or 0 when it is not one.
std::size_t Utf8SequenceLength(const unsigned char* p, const unsigned char* end) {
    const unsigned char c = p[0];
    const auto left = static_cast<std::size_t>(end - p);
    if (c >= 0xC2 && c <= 0xDF) {
        return left >= 2 && Continuation(p[1]) ? 2 : 0;
    }
    if (c >= 0xE0 && c <= 0xEF) {
        if (left < 3 || !Continuation(p[1]) || !Continuation(p[2])) {
            return 0;
        }
        if ((c == 0xE0 && p[1] < 0xA0) || (c == 0xED && p[1] > 0x9F)) {
            return 0; // overlong form or UTF-16 surrogate
        }
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (left < 4 || !Continuation(p[1]) || !Continuation(p[2]) || !Continuation(p[3])) {
            return 0;
        }
        if ((c == 0xF0 && p[1] < 0x90) || (c == 0xF4 && p[1] > 0x8F)) {
            return 0; // overlong form or beyond U+10FFFF
        }
        return 4;
    }
    return 0;
}

} // namespace

void JsonWriter::Grow(std::size_t count) {
    m_out.resize(std::max(m_out.size() * 2, m_size + count));
}

void JsonWriter::String(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    char* at = Reserve(text.size() + 2);
    *at = '"';
    ++m_size;
    const auto* run = p;
    while (p < end) {
        const std::uint8_t kind = kByteClass[*p];
        if (kind == 0) {
            ++p;
        } else if (kind == 2 && Utf8SequenceLength(p, end) != 0) {
            p += Utf8SequenceLength(p, end);
        } else {
            Raw({reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run)});
            EscapeFrom(p, end);
            return;
        }
    }
    Raw({reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run)});
    Char('"');
}

// The slow path, from the first byte that cannot be copied as it is.
void JsonWriter::EscapeFrom(const unsigned char* p, const unsigned char* end) {
    static constexpr char kHex[] = "0123456789abcdef";
    while (p < end) {
        const unsigned char c = *p;
        const std::uint8_t kind = kByteClass[c];
        if (kind == 0) {
            Char(static_cast<char>(c));
            ++p;
            continue;
        }
        if (kind == 2) {
            if (const std::size_t length = Utf8SequenceLength(p, end); length != 0) {
                Raw({reinterpret_cast<const char*>(p), length});
                p += length;
            } else {
                // A byte that is not UTF-8 would make the whole message unreadable for the
                // peer; it becomes U+FFFD.
                Raw("\xEF\xBF\xBD");
                ++p;
            }
            continue;
        }
        switch (c) {
        case '"':
            Raw("\\\"");
            break;
        case '\\':
            Raw("\\\\");
            break;
        case '\b':
            Raw("\\b");
            break;
        case '\f':
            Raw("\\f");
            break;
        case '\n':
            Raw("\\n");
            break;
        case '\r':
            Raw("\\r");
            break;
        case '\t':
            Raw("\\t");
            break;
        default: {
            const char escaped[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0x0F]};
            Raw({escaped, sizeof escaped});
        }
        }
        ++p;
    }
    Char('"');
}

} // namespace Jovanta::Server::DataType::internal
