#pragma once

// A single pass, without the parser, over the compact texts the server and this codec write:
// no white space, keys in declaration order (any of them may be left out), texts without
// escapes or control characters, integers, true, false and null. On anything else it gives up
// and the full reader decides, so a text means the same whichever of the two reads it. Texts
// beyond ASCII (names, relations) are taken as they are and the whole text's UTF-8 is checked
// once at the end, as the parser's first stage would; this pass costs a fraction of the
// parser's two stages.

#include "internal/JsonReader.h"
#include "internal/RecordTraits.h"

#include <bit>
#include <boost/mp11/algorithm.hpp>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Jovanta::Server::DataType::internal {

/// The unread rest of a text that is followed by a NUL. No token takes a NUL, so every read stops
/// at the end without a check of its own; only a look ahead over several bytes checks the length.
class CompactText {
public:
    /// `text` must be followed by at least eight NULs, as a loaded text is.
    explicit CompactText(std::string_view text)
        : m_at(text.data()), m_end(text.data() + text.size()) {}

    JOVANTA_WIRE_INLINE bool AtEnd() const { return m_at == m_end; }

    /// Whether a text may have held bytes beyond ASCII, whose UTF-8 is then still to be checked.
    JOVANTA_WIRE_INLINE bool SawHighBytes() const { return m_high != 0; }

    /// The next byte, not taken; the NUL at the end.
    JOVANTA_WIRE_INLINE char Next() const { return *m_at; }

    JOVANTA_WIRE_INLINE bool Take(char c) {
        if (*m_at == c) {
            ++m_at;
            return true;
        }
        return false;
    }

    /// `word` itself, then a quote when `quoted` (a key) or else the end of a token (a literal).
    JOVANTA_WIRE_INLINE bool TakeWord(std::string_view word, bool quoted) {
        const auto left = static_cast<std::size_t>(m_end - m_at);
        if (left <= word.size() || std::memcmp(m_at, word.data(), word.size()) != 0) {
            return false;
        }
        const char after = m_at[word.size()];
        if (quoted ? after != '"' : !IsTokenEnd(after)) {
            return false;
        }
        m_at += word.size() + (quoted ? 1 : 0);
        return true;
    }

    /// -?(0|[1-9][0-9]*) within `maxDigits` (at most 18) digits and followed by the end of a
    /// token. Longer numbers, minus zero, fractions and exponents are left to the full reader.
    JOVANTA_WIRE_INLINE bool Integer(std::int64_t& value, int maxDigits) {
        const bool negative = Take('-');
        const char* first = m_at;
        // Unsigned, so that an over-long number wraps harmlessly before the digit count
        // rejects it.
        std::uint64_t number = 0;
        for (auto digit = static_cast<unsigned char>(*m_at - '0'); digit < 10;
             digit = static_cast<unsigned char>(*m_at - '0')) {
            number = number * 10 + digit;
            ++m_at;
        }
        const auto digits = m_at - first;
        if (digits == 0 || digits > maxDigits || (digits > 1 && *first == '0') ||
            (negative && number == 0) || !IsTokenEnd(*m_at)) {
            return false;
        }
        const auto magnitude = static_cast<std::int64_t>(number);
        value = negative ? -magnitude : magnitude;
        return true;
    }

    /// The text between the quotes, when it holds no escape and no control character. `out` is
    /// empty before: the reader fills fresh records and takes no key twice.
    JOVANTA_WIRE_INLINE bool String(std::string& out) {
        if (!Take('"')) {
            return false;
        }
        const char* first = m_at;
        // Eight bytes at a time up to the first quote, backslash or control character. The NUL
        // at the end stops the scan, and the padding after it makes the last word's read safe.
        for (;;) {
            std::uint64_t word = 0;
            std::memcpy(&word, m_at, sizeof word);
            // Bytes after the closing quote count too: at worst the UTF-8 check runs once
            // more.
            m_high |= word & kHighs;
            if (const std::uint64_t stops = Stops(word); stops != 0) {
                m_at += std::countr_zero(stops) / 8;
                break;
            }
            m_at += sizeof word;
        }
        if (*m_at != '"') {
            return false;
        }
        if (m_at != first) {
            out.assign(first, static_cast<std::size_t>(m_at - first));
        }
        ++m_at;
        return true;
    }

private:
    static_assert(std::endian::native == std::endian::little,
                  "the first stop of a word is its lowest flagged byte");
    static constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    static constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

    /// The high bit of every byte that is a quote, a backslash or below 0x20. A borrow can
    /// flag a byte above a real stop, never one below it, so the lowest flag is exact.
    JOVANTA_WIRE_INLINE static std::uint64_t Stops(std::uint64_t word) {
        const std::uint64_t quotes = word ^ (kOnes * '"');
        const std::uint64_t backslashes = word ^ (kOnes * '\\');
        return (((quotes - kOnes) & ~quotes) | ((backslashes - kOnes) & ~backslashes) |
                ((word - kOnes * 0x20) & ~word)) &
               kHighs;
    }

    JOVANTA_WIRE_INLINE static bool IsTokenEnd(char c) { return c == ',' || c == '}' || c == ']'; }

    const char* m_at;
    const char* m_end;
    std::uint64_t m_high = 0;
};

// null leaves the default, as the full reader does; the record is fresh and keys are not
// repeated, so there is nothing to reset.
template <class T> JOVANTA_WIRE_INLINE bool CompactScalar(CompactText& in, T& out) {
    if (in.Next() == 'n') {
        return in.TakeWord("null", false);
    }
    if constexpr (std::is_same_v<T, bool>) {
        if (in.TakeWord("true", false)) {
            out = true;
            return true;
        }
        if (in.TakeWord("false", false)) {
            out = false;
            return true;
        }
        return false;
    } else if constexpr (std::is_same_v<T, float>) {
        return false; // the full reader's rounding rules apply
    } else if constexpr (Int32<T> || Enum::CodeTable<T>) {
        std::int64_t number = 0;
        if (!in.Integer(number, 10) || number < INT32_MIN || number > INT32_MAX) {
            return false;
        }
        out = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return in.Integer(out, 18);
    } else {
        return in.String(out);
    }
}

/// Lists and records.
template <class T> bool CompactValue(CompactText& in, T& out, int depth);

/// Scalars are read inline, as in the full reader; lists and records out of line.
template <class T> JOVANTA_WIRE_INLINE bool CompactMember(CompactText& in, T& out, int depth) {
    if constexpr (Scalar<T>) {
        return CompactScalar(in, out);
    } else {
        return CompactValue(in, out, depth);
    }
}

template <class V> bool CompactElements(CompactText& in, V& out, int depth) {
    if (in.Take(']')) {
        return true;
    }
    do {
        if (!CompactMember(in, out.emplace_back(), depth + 1)) {
            return false;
        }
    } while (in.Take(','));
    return in.Take(']');
}

template <Record T> bool CompactFields(CompactText& in, T& out, int depth) {
    if (depth > kMaxDepth) {
        return false;
    }
    if (in.Take('}')) {
        return true;
    }
    constexpr std::size_t kCount = boost::mp11::mp_size<Members<T>>::value;
    if constexpr (kCount == 0) {
        return false;
    } else {
        // The members are tried once each, in declaration order, without a jump table: a key
        // that comes earlier (out of order, or repeated) matches none of the later ones.
        enum class State { AtKey, Done, Failed };
        State state = State::AtKey;
        if (!in.Take('"')) {
            return false;
        }
        boost::mp11::mp_for_each<boost::mp11::mp_iota_c<kCount>>([&](auto i) {
            constexpr std::size_t kIndex = decltype(i)::value;
            if (state != State::AtKey || !in.TakeWord(kKeys<T>[kIndex], true)) {
                return;
            }
            if (!in.Take(':')) {
                state = State::Failed;
                return;
            }
            if (!CompactMember(in, out.*boost::mp11::mp_at_c<Members<T>, kIndex>::pointer, depth)) {
                state = State::Failed;
                return;
            }
            if (in.Take(',')) {
                state = in.Take('"') ? State::AtKey : State::Failed;
                return;
            }
            state = in.Take('}') ? State::Done : State::Failed;
        });
        return state == State::Done;
    }
}

template <class T> bool CompactValue(CompactText& in, T& out, int depth) {
    // null leaves a list empty, an optional list absent and a record at its defaults.
    if (in.Next() == 'n') {
        return in.TakeWord("null", false);
    }
    if constexpr (Vector<T>) {
        if (depth + 1 > kMaxDepth || !in.Take('[')) {
            return false;
        }
        // As in the full reader: read into the thread's scratch list, copied once at the exact
        // size; a list nested in an element of the same type reads in place.
        thread_local T scratch;
        thread_local bool scratchInUse = false;
        if (scratchInUse) {
            return CompactElements(in, out, depth);
        }
        scratchInUse = true;
        const bool ok = CompactElements(in, scratch, depth);
        if (ok && !scratch.empty()) {
            out =
                T(std::make_move_iterator(scratch.begin()), std::make_move_iterator(scratch.end()));
        }
        scratch.clear();
        scratchInUse = false;
        return ok;
    } else if constexpr (OptionalVector<T>) {
        return CompactValue(in, out.emplace(), depth);
    } else if constexpr (Record<T>) {
        return in.Take('{') && CompactFields(in, out, depth + 1);
    } else {
        static_assert(kUnsupported<T>, "no JSON form for this field type");
    }
}

/// Reads a text loaded by `ParseSpace::Load` into the fresh `record`; false when the full
/// reader has to decide. The loaded text ends in zeroed padding, whose NULs the reads rely on; a
/// NUL within the text stops them early, and the full reader gives its verdict. Invalid UTF-8
/// is left to the full reader too, for its message.
template <Record T> bool ReadCompact(simdjson::padded_string_view text, T& record) {
    CompactText in(text);
    return in.Take('{') && CompactFields(in, record, 1) && in.AtEnd() &&
           (!in.SawHighBytes() || simdjson::validate_utf8(text.data(), text.size()));
}

template <class T> DecodeResult<T> DecodeRecord(std::string_view text) {
    // One copy of the text serves both readers.
    ParseSpace& space = ThreadParseSpace();
    const simdjson::padded_string_view loaded = space.Load(text);
    // Filled where it is returned: one result object on every path.
    DecodeResult<T> result(std::in_place);
    ClearCreatedEnvelope(result.value());
    if (!ReadCompact(loaded, result.value())) {
        result = DecodeLoaded<T>(space, loaded);
    }
    return result;
}

} // namespace Jovanta::Server::DataType::internal
