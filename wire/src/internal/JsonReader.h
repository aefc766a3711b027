#pragma once

// One pass of simdjson's on-demand parser over a wire record: each object's fields are visited
// once and dispatched to the member of the same name. Failures are values; the path to the
// failing field is put together only while unwinding, so a successful decode pays nothing for it.

#include "internal/RecordTraits.h"
#include "jovanta/wire/DecodeResult.h"

#include <boost/mp11/algorithm.hpp>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <simdjson.h>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Jovanta::Server::DataType::internal {

namespace od = simdjson::ondemand;

/// Objects and arrays nested deeper than this are refused, known fields and unknown ones alike.
inline constexpr int kMaxDepth = 64;

/// What a typed read expected, for the failure message.
enum class Expected { Bool, Int32, Int64, Float, String, Array, Object };

/// Collects why a decode failed and where.
class Reader {
public:
    explicit Reader(const char* text) : m_text(text) {}

    /// After a typed getter failed: true when the value is null (the field keeps its default);
    /// otherwise records the reason and returns false.
    bool NullOrFail(od::value& value, simdjson::error_code error, Expected expected);
    bool OutOfRange(std::int64_t number, Expected expected);
    bool Malformed(simdjson::error_code error);
    bool TooDeep();

    /// The key of a field; unescaped only when it contains an escape.
    bool Key(od::field& field, std::string_view& key);
    /// Reads a value that maps to no member, checking it as strictly as a known one.
    bool Skip(od::value& value, int depth);
    bool Float(od::value& value, float& out);

    void AddField(std::string_view name);
    void AddIndex(std::size_t index);

    /// "what at path"; malformed text also gives the byte offset where the parser stopped.
    std::string Message(od::document& document) const;

private:
    bool Fail(std::string kind, std::string detail, bool withOffset = false);

    const char* m_text;
    std::string m_kind;
    std::string m_detail;
    bool m_withOffset = false;
    std::vector<std::string> m_path; // innermost first
};

template <class T> bool ReadValue(od::value& value, T& out, Reader& reader, int depth);

/// Scalars are read at every field; keeping them out of line costs more than the code they add.
#define JOVANTA_WIRE_INLINE [[gnu::always_inline]] inline

/// Eight bytes at a time, then the rest one by one.
JOVANTA_WIRE_INLINE bool HasBackslash(std::string_view text) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    constexpr std::uint64_t kBackslashes = kOnes * static_cast<unsigned char>('\\');
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, sizeof word);
        const std::uint64_t x = word ^ kBackslashes;
        if (((x - kOnes) & ~x & kHighs) != 0) { // some byte of x is zero
            return true;
        }
    }
    for (; at < text.size(); ++at) {
        if (text[at] == '\\') {
            return true;
        }
    }
    return false;
}

template <class I> JOVANTA_WIRE_INLINE bool ReadInteger(od::value& value, I& out, Reader& reader) {
    constexpr Expected kExpected = sizeof(I) == 8 ? Expected::Int64 : Expected::Int32;
    std::int64_t number = 0;
    if (const auto error = value.get_int64().get(number)) {
        return reader.NullOrFail(value, error, kExpected);
    }
    if constexpr (sizeof(I) < sizeof(std::int64_t)) {
        if (number < INT32_MIN || number > INT32_MAX) {
            return reader.OutOfRange(number, kExpected);
        }
    }
    out = static_cast<I>(number);
    return true;
}

template <class T> JOVANTA_WIRE_INLINE bool ReadScalar(od::value& value, T& out, Reader& reader) {
    if constexpr (std::is_same_v<T, bool>) {
        bool flag = false;
        if (const auto error = value.get_bool().get(flag)) {
            return reader.NullOrFail(value, error, Expected::Bool);
        }
        out = flag;
        return true;
    } else if constexpr (std::is_same_v<T, float>) {
        return reader.Float(value, out);
    } else if constexpr (Int32<T> || std::is_same_v<T, std::int64_t>) {
        return ReadInteger(value, out, reader);
    } else if constexpr (Enum::CodeTable<T>) {
        // A number that names no member is kept as it is.
        std::int32_t number = static_cast<std::int32_t>(out);
        if (!ReadInteger(value, number, reader)) {
            return false;
        }
        out = static_cast<T>(number);
        return true;
    } else {
        // The token runs from the opening quote to the next structural character, so its end
        // is known without scanning. Without a backslash the text needs no unescaping and is
        // copied straight into the record. The value is still taken from the parser (raw, so
        // without unescaping): stepping over an unread value checks no grammar, and a text
        // such as {"a":"b":""}} would pass.
        const std::string_view raw = value.raw_json_token();
        if (!raw.empty() && raw.front() == '"') {
            std::size_t end = raw.size();
            while (end > 1 && raw[end - 1] != '"') {
                --end; // white space after the closing quote
            }
            if (end >= 2) {
                const std::string_view text = raw.substr(1, end - 2);
                od::raw_json_string taken;
                if (!HasBackslash(text) && !value.get_raw_json_string().get(taken)) {
                    out.assign(text.data(), text.size());
                    return true;
                }
            }
        }
        std::string_view text;
        if (const auto error = value.get_string().get(text)) {
            return reader.NullOrFail(value, error, Expected::String);
        }
        out.assign(text.data(), text.size());
        return true;
    }
}

template <class T>
concept Scalar = std::is_same_v<T, bool> || std::is_same_v<T, float> || Int32<T> ||
    std::is_same_v<T, std::int64_t> || Enum::CodeTable<T> || std::is_same_v<T, std::string>;

/// Reads the value of member I of T. A repeated key replaces the earlier value as a whole.
template <Record T, std::size_t I>
JOVANTA_WIRE_INLINE bool ReadMember(od::value& value, T& out, std::uint64_t& seen, Reader& reader,
                                    int depth) {
    using D = boost::mp11::mp_at_c<Members<T>, I>;
    auto& member = out.*D::pointer;
    constexpr std::uint64_t kBit = std::uint64_t{1} << I;
    if (seen & kBit) {
        member = std::remove_reference_t<decltype(member)>{};
    }
    seen |= kBit;
    bool ok = false;
    if constexpr (Scalar<std::remove_reference_t<decltype(member)>>) {
        ok = ReadScalar(value, member, reader);
    } else {
        ok = ReadValue(value, member, reader, depth);
    }
    if (!ok) [[unlikely]] {
        reader.AddField(kKeys<T>[I]);
        return false;
    }
    return true;
}

enum class FieldOutcome { Read, Failed, NotExpected };

/// The fast path: senders write keys in declaration order, so the raw key is first compared with
/// the name of the member after the previous one, at a length known at compile time. The
/// padding after the text makes reading a few bytes past a short key safe.
template <Record T>
FieldOutcome ReadExpected(std::size_t expected, const char* rawKey, od::value& value, T& out,
                          std::uint64_t& seen, Reader& reader, int depth) {
    constexpr std::size_t kCount = boost::mp11::mp_size<Members<T>>::value;
    return boost::mp11::mp_with_index<kCount>(expected, [&](auto i) {
        constexpr std::string_view kName = kKeys<T>[decltype(i)::value];
        static_assert(kName.size() < simdjson::SIMDJSON_PADDING);
        if (std::memcmp(rawKey, kName.data(), kName.size()) != 0 || rawKey[kName.size()] != '"') {
            return FieldOutcome::NotExpected;
        }
        return ReadMember<T, decltype(i)::value>(value, out, seen, reader, depth)
                   ? FieldOutcome::Read
                   : FieldOutcome::Failed;
    });
}

template <Record T> bool ReadFields(od::object& object, T& out, Reader& reader, int depth) {
    if (depth > kMaxDepth) {
        return reader.TooDeep();
    }
    constexpr std::size_t kCount = boost::mp11::mp_size<Members<T>>::value;
    static_assert(kCount <= 64, "the duplicate-key mask holds 64 members");
    std::uint64_t seen = 0;
    std::size_t expected = 0;
    for (auto result : object) {
        // Used in place: copying the field out of its result costs a stalled load per key.
        if (const auto error = result.error()) {
            return reader.Malformed(error);
        }
        od::field& field = result.value_unsafe();
        if constexpr (kCount > 0) {
            if (expected < kCount) {
                const FieldOutcome outcome = ReadExpected(expected, field.key().raw(),
                                                          field.value(), out, seen, reader, depth);
                if (outcome == FieldOutcome::Failed) {
                    return false;
                }
                if (outcome == FieldOutcome::Read) {
                    ++expected;
                    continue;
                }
            }
        }
        std::string_view key;
        if (!reader.Key(field, key)) {
            return false;
        }
        if constexpr (kCount > 0) {
            if (const int index = FindMember<T>(key); index >= 0) {
                expected = static_cast<std::size_t>(index) + 1;
                if (!boost::mp11::mp_with_index<kCount>(
                        static_cast<std::size_t>(index), [&](auto i) {
                            return ReadMember<T, decltype(i)::value>(field.value(), out, seen,
                                                                     reader, depth);
                        })) {
                    return false;
                }
                continue;
            }
        }
        if (!reader.Skip(field.value(), depth)) {
            reader.AddField(key);
            return false;
        }
    }
    return true;
}

template <class V> bool ReadElements(od::array& array, V& out, Reader& reader, int depth) {
    std::size_t index = 0;
    for (auto result : array) {
        if (const auto error = result.error()) {
            return reader.Malformed(error);
        }
        od::value& element = result.value_unsafe();
        if (!ReadValue(element, out.emplace_back(), reader, depth + 1)) {
            reader.AddIndex(index);
            return false;
        }
        ++index;
    }
    return true;
}

template <class T> bool ReadValue(od::value& value, T& out, Reader& reader, int depth) {
    if constexpr (Scalar<T>) {
        return ReadScalar(value, out, reader);
    } else if constexpr (Vector<T>) {
        od::array array;
        if (const auto error = value.get_array().get(array)) {
            return reader.NullOrFail(value, error, Expected::Array);
        }
        if (depth + 1 > kMaxDepth) {
            return reader.TooDeep();
        }
        // Elements are read into the thread's scratch list, which keeps its capacity, and moved
        // once into a list of the exact size: growing the member itself would allocate and move
        // on every doubling. A list nested in an element of the same type reads in place.
        thread_local T scratch;
        thread_local bool scratchInUse = false;
        if (!scratchInUse) {
            scratchInUse = true;
            const bool ok = ReadElements(array, scratch, reader, depth);
            if (ok) {
                out = T(std::make_move_iterator(scratch.begin()),
                        std::make_move_iterator(scratch.end()));
            }
            scratch.clear();
            scratchInUse = false;
            return ok;
        }
        out.clear();
        return ReadElements(array, out, reader, depth);
    } else if constexpr (OptionalVector<T>) {
        // null stays "no list"; anything else must be a list.
        bool isNull = false;
        if (!value.is_null().get(isNull) && isNull) {
            out.reset();
            return true;
        }
        return ReadValue(value, out.emplace(), reader, depth);
    } else if constexpr (Record<T>) {
        od::object object;
        if (const auto error = value.get_object().get(object)) {
            return reader.NullOrFail(value, error, Expected::Object);
        }
        return ReadFields(object, out, reader, depth + 1);
    } else {
        static_assert(kUnsupported<T>, "no JSON form for this field type");
    }
}

/// The thread's parser and its padded copy of the text, reused from one decode to the next.
struct ParseSpace {
    od::parser parser;
    std::vector<char> buffer;

    /// The text followed by the zeroed padding simdjson reads past the end.
    simdjson::padded_string_view Load(std::string_view text);
};
ParseSpace& ThreadParseSpace();

/// Failure messages of the document level (stage one, top-level shape, trailing text).
std::string DocumentFailure(simdjson::error_code error);
std::string TopLevelFailure(od::document& document, simdjson::error_code error);
/// True when nothing but white space follows the object.
bool AtEnd(od::document& document, const char* text, std::string& failure);

/// A request decoded from a text carries the text's envelope only, not a freshly made one.
template <class T> void ClearCreatedEnvelope(T& record) {
    if constexpr (std::is_base_of_v<WebsocketRequestBase, T>) {
        auto& envelope = static_cast<WebsocketRequestBase&>(record);
        envelope.ver.clear();
        envelope.o.clear();
        envelope.rid.clear();
    }
}

/// The whole parser over a text `space` has loaded: every text, with the reason and place of
/// any failure.
template <class T>
DecodeResult<T> DecodeLoaded(ParseSpace& space, simdjson::padded_string_view padded) {
    od::document document;
    if (const auto error = space.parser.iterate(padded).get(document)) {
        return DecodeError{DocumentFailure(error)};
    }
    od::object object;
    if (const auto error = document.get_object().get(object)) {
        return DecodeError{TopLevelFailure(document, error)};
    }
    T record{};
    ClearCreatedEnvelope(record);
    Reader reader(padded.data());
    if (!ReadFields(object, record, reader, 1)) {
        return DecodeError{reader.Message(document)};
    }
    if (std::string failure; !AtEnd(document, padded.data(), failure)) {
        return DecodeError{std::move(failure)};
    }
    return DecodeResult<T>(std::move(record));
}

/// The whole parser over any text.
template <class T> DecodeResult<T> DecodeWithParser(std::string_view text) {
    ParseSpace& space = ThreadParseSpace();
    return DecodeLoaded<T>(space, space.Load(text));
}

} // namespace Jovanta::Server::DataType::internal
