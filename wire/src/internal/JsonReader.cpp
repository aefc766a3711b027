/*
 * Reads JSON values through simdjson's on-demand parser and turns its errors into readable
 * messages. ParseSpace::Load first copies a text into a padded buffer that the thread reuses, and
 * the parser's values point into that copy. Reader's functions return false on failure, after Fail
 * has stored the kind, the detail and whether a byte offset is wanted; while the calls unwind, the
 * path to the value is added, and Message joins it all at the end. Failures of the document as a
 * whole are worded by free functions that do not use this state.
 */
#include "internal/JsonReader.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>

namespace Jovanta::Server::DataType::internal {
namespace {

// The parser's raw token can include the white space up to the next token, so it is trimmed before
// it is compared or matched as a whole.
std::string_view TrimTrailingSpace(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' ||
                             text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

/// The JSON number grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool IsJsonNumber(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (i < n && text[i] == '-') {
        ++i;
    }
    if (i >= n || !IsDigit(text[i])) {
        return false;
    }
    // A leading zero ends the integer part: for 01 the index stops at 1, and the final comparison
    // with the length 2 fails.
    if (text[i] == '0') {
        ++i;
    } else {
        while (i < n && IsDigit(text[i])) {
            ++i;
        }
    }
    if (i < n && text[i] == '.') {
        ++i;
        if (i >= n || !IsDigit(text[i])) {
            return false;
        }
        while (i < n && IsDigit(text[i])) {
            ++i;
        }
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        if (i >= n || !IsDigit(text[i])) {
            return false;
        }
        while (i < n && IsDigit(text[i])) {
            ++i;
        }
    }
    return i == n;
}

std::string_view Describe(Expected expected) {
    switch (expected) {
    case Expected::Bool:
        return "true or false";
    case Expected::Int32:
        return "a 32-bit integer";
    case Expected::Int64:
        return "a 64-bit integer";
    case Expected::Float:
        return "a number";
    case Expected::String:
        return "a string";
    case Expected::Array:
        return "an array";
    case Expected::Object:
        return "an object";
    }
    return "a value";
}

std::string_view Describe(od::json_type type) {
    switch (type) {
    case od::json_type::array:
        return "an array";
    case od::json_type::object:
        return "an object";
    case od::json_type::number:
        return "a number";
    case od::json_type::string:
        return "a string";
    case od::json_type::boolean:
        return "true or false";
    case od::json_type::null:
        return "null";
    }
    return "a value";
}

/// A short, printable excerpt of a key or value for a message. Control characters (an escaped
/// newline in a key, say) become '?', so a message stays one clean log line.
std::string Excerpt(std::string_view text) {
    constexpr std::size_t kLimit = 40;
    std::size_t cut = text.size();
    if (cut > kLimit) {
        cut = kLimit;
        // text[cut] is the first byte left out, and a continuation byte there means that the cut
        // splits a character. With a three-byte character at bytes 39 to 41, the cut moves from 40
        // to 39 and the excerpt keeps 39 bytes.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
            --cut; // keep whole UTF-8 characters
        }
    }
    std::string excerpt(text.substr(0, cut));
    for (char& c : excerpt) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and names
        // beyond ASCII would turn into question marks.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = '?';
        }
    }
    return cut < text.size() ? excerpt + "…" : excerpt;
}

} // namespace

// Returns false so that a caller can record the failure and give up in one statement. A second
// call replaces the first failure but leaves the path alone.
bool Reader::Fail(std::string kind, std::string detail, bool withOffset) {
    m_kind = std::move(kind);
    m_detail = std::move(detail);
    m_withOffset = withOffset;
    return false;
}

// Decides what it means that a value could not be read as the expected type. True means that it is
// null, and nothing is written to the field; false means that the reason has been stored.
bool Reader::NullOrFail(od::value& value, simdjson::error_code error, Expected expected) {
    if (error == simdjson::NUMBER_OUT_OF_RANGE) {
        return Fail("number out of range", Excerpt(TrimTrailingSpace(value.raw_json_token())) +
                                               " does not fit " + std::string(Describe(expected)));
    }
    if (error != simdjson::INCORRECT_TYPE) {
        return Malformed(error);
    }
    bool isNull = false;
    if (!value.is_null().get(isNull) && isNull) {
        return true;
    }
    od::json_type type{};
    if (const auto typeError = value.type().get(type)) {
        return Malformed(typeError);
    }
    const std::string_view raw = TrimTrailingSpace(value.raw_json_token());
    // The parser tells the type from the first character alone, so a token that starts like a
    // number must still pass the grammar.
    if (type == od::json_type::number) {
        if (!IsJsonNumber(raw)) {
            return Fail("malformed number", Excerpt(raw), true);
        }
        if (expected == Expected::Int32 || expected == Expected::Int64) {
            // Without a point or an exponent the token is an integer too large for the parser. 1.5
            // and 1e3 are the wrong type instead, although 1e3 is a whole number.
            if (raw.find_first_of(".eE") == std::string_view::npos) {
                return Fail("number out of range",
                            Excerpt(raw) + " does not fit " + std::string(Describe(expected)));
            }
            return Fail("wrong type",
                        "expected " + std::string(Describe(expected)) + ", found " + Excerpt(raw));
        }
    }
    // A literal's type also comes from its first letter: trux counts as a boolean, and is reported
    // as malformed instead of as a wrong type.
    if ((type == od::json_type::boolean && raw != "true" && raw != "false") ||
        (type == od::json_type::null && raw != "null")) {
        return Fail("malformed literal", Excerpt(raw), true);
    }
    return Fail("wrong type", "expected " + std::string(Describe(expected)) + ", found " +
                                  std::string(Describe(type)));
}

// Takes a number that is already parsed, such as 3000000000 for Expected::Int32, and prints its
// digits without going back to the text.
bool Reader::OutOfRange(std::int64_t number, Expected expected) {
    return Fail("number out of range",
                std::to_string(number) + " does not fit " + std::string(Describe(expected)));
}

// Each case asks for the byte offset. Message looks it up later from the document's current
// position, so the document must not be read further in between.
bool Reader::Malformed(simdjson::error_code error) {
    switch (error) {
    case simdjson::STRING_ERROR:
        return Fail("malformed string", "bad escape or unpaired surrogate", true);
    case simdjson::NUMBER_ERROR:
        return Fail("malformed number", {}, true);
    case simdjson::T_ATOM_ERROR:
    case simdjson::F_ATOM_ERROR:
    case simdjson::N_ATOM_ERROR:
        return Fail("malformed literal", {}, true);
    default:
        return Fail("malformed JSON", simdjson::error_message(error), true);
    }
}

bool Reader::TooDeep() {
    return Fail("nesting too deep", "more than " + std::to_string(kMaxDepth) + " levels");
}

// The key is a view, either into the loaded text or into the parser's string buffer. It must be
// used or copied before the next text is loaded and parsed.
bool Reader::Key(od::field& field, std::string_view& key) {
    const char* start = field.key().raw();
    const char* end = start;
    // The parser's first pass has checked that every string is closed and valid UTF-8.
    while (*end != '"' && *end != '\\') {
        ++end;
    }
    if (*end == '"') {
        key = std::string_view(start, static_cast<std::size_t>(end - start));
        return true;
    }
    if (const auto error = field.unescaped_key().get(key)) {
        return Malformed(error);
    }
    return true;
}

bool Reader::Float(od::value& value, float& out) {
    const std::string_view raw = TrimTrailingSpace(value.raw_json_token());
    // Whatever cannot start a number goes to NullOrFail, so a null succeeds and leaves the output
    // untouched.
    if (raw.empty() || (raw[0] != '-' && !IsDigit(raw[0]))) {
        return NullOrFail(value, simdjson::INCORRECT_TYPE, Expected::Float);
    }
    // The grammar is checked first because from_chars also accepts forms that JSON forbids, such
    // as 01 or a number that ends in a point.
    if (!IsJsonNumber(raw)) {
        return Fail("malformed number", Excerpt(raw), true);
    }
    // Straight from the digits to float: going through double could round twice.
    float number = 0;
    const auto [end, error] = std::from_chars(raw.data(), raw.data() + raw.size(), number);
    if (error == std::errc::result_out_of_range) {
        double wide = 0;
        std::from_chars(raw.data(), raw.data() + raw.size(), wide);
        if (!(std::fabs(wide) <= FLT_MAX)) {
            return Fail("number out of range", Excerpt(raw) + " does not fit a float");
        }
        number = static_cast<float>(wide); // so small that it becomes (nearly) zero
    } else if (error != std::errc{} || end != raw.data() + raw.size()) {
        return Fail("malformed number", Excerpt(raw), true);
    }
    // Written only here, after the checks, so a failed read leaves the field as it was.
    out = number;
    return true;
}

// Walks a value that no field takes, so that errors inside it still make the read fail. The depth
// is that of the enclosing container, and an array or object counts one more: at kMaxDepth a
// number still passes, while even an empty array is too deep.
bool Reader::Skip(od::value& value, int depth) {
    od::json_type type{};
    if (const auto error = value.type().get(type)) {
        return Malformed(error);
    }
    switch (type) {
    case od::json_type::array: {
        if (depth + 1 > kMaxDepth) {
            return TooDeep();
        }
        od::array array;
        if (const auto error = value.get_array().get(array)) {
            return Malformed(error);
        }
        std::size_t index = 0;
        for (auto result : array) {
            if (const auto error = result.error()) {
                return Malformed(error);
            }
            // The error was tested just above, so the value can be taken without a second check.
            // The reference points into the loop variable and ends with this round.
            od::value& element = result.value_unsafe();
            if (!Skip(element, depth + 1)) {
                AddIndex(index);
                return false;
            }
            ++index;
        }
        return true;
    }
    case od::json_type::object: {
        if (depth + 1 > kMaxDepth) {
            return TooDeep();
        }
        od::object object;
        if (const auto error = value.get_object().get(object)) {
            return Malformed(error);
        }
        for (auto result : object) {
            if (const auto error = result.error()) {
                return Malformed(error);
            }
            od::field& field = result.value_unsafe();
            std::string_view key;
            // An unreadable key has no name to add, so the path ends at the enclosing object.
            if (!Key(field, key)) {
                return false;
            }
            if (!Skip(field.value(), depth + 1)) {
                AddField(key);
                return false;
            }
        }
        return true;
    }
    case od::json_type::string: {
        std::string_view text;
        // Decoded only to check its escapes; the text itself is dropped.
        if (const auto error = value.get_string().get(text)) {
            return Malformed(error);
        }
        return true;
    }
    case od::json_type::number: {
        // Checked by grammar only: a huge number in a field nobody reads is still valid JSON.
        const std::string_view raw = TrimTrailingSpace(value.raw_json_token());
        return IsJsonNumber(raw) || Fail("malformed number", Excerpt(raw), true);
    }
    case od::json_type::boolean: {
        bool flag = false;
        // get returns an error code, and zero is success. The flag's own value plays no part, so
        // false passes as well as true.
        return !value.get_bool().get(flag) ||
               Fail("malformed literal", Excerpt(TrimTrailingSpace(value.raw_json_token())), true);
    }
    case od::json_type::null: {
        bool isNull = false;
        return (!value.is_null().get(isNull) && isNull) ||
               Fail("malformed literal", Excerpt(TrimTrailingSpace(value.raw_json_token())), true);
    }
    }
    return Fail("malformed JSON", "unknown value", true);
}

// Stores a shortened copy, so the path does not depend on the lifetime of the key's view and a
// long key cannot swell the message.
void Reader::AddField(std::string_view name) {
    m_path.emplace_back(Excerpt(name));
}

void Reader::AddIndex(std::size_t index) {
    m_path.push_back("[" + std::to_string(index) + "]");
}

std::string Reader::Message(od::document& document) const {
    std::string message = m_kind;
    if (!m_path.empty()) {
        message += " at ";
        // The innermost segment was added first, so the path is read backwards: [1], [0] and a
        // come out as a[0][1].
        for (auto segment = m_path.rbegin(); segment != m_path.rend(); ++segment) {
            if (segment != m_path.rbegin() && segment->front() != '[') {
                message += '.';
            }
            message += *segment;
        }
    }
    if (!m_detail.empty()) {
        message += ": ";
        message += m_detail;
    }
    if (m_withOffset) {
        const char* location = nullptr;
        // The position is where the parser stands now, which may lie past the start of the faulty
        // token. When it has none, the message goes without an offset.
        if (!document.current_location().get(location)) {
            message += " (byte " + std::to_string(location - m_text) + ")";
        }
    }
    return message;
}

// The returned view is valid until the next Load on this space, which overwrites the buffer and
// may move it. For the same reason the text passed in must not lie in this buffer.
simdjson::padded_string_view ParseSpace::Load(std::string_view text) {
    const std::size_t needed = text.size() + simdjson::SIMDJSON_PADDING;
    if (buffer.size() < needed) {
        // Growing at least twofold spares a reallocation for each slightly longer text: with 1000
        // bytes held and 1100 needed, the buffer becomes 2000.
        buffer.resize(std::max(needed, buffer.size() * 2));
    }
    // An empty view may hold a null pointer, which memcpy must not get even for zero bytes.
    if (!text.empty()) {
        std::memcpy(buffer.data(), text.data(), text.size());
    }
    // Cleared on each load, because the rest of an earlier, longer text would otherwise follow
    // this one, where both readers look past the end.
    std::memset(buffer.data() + text.size(), 0, simdjson::SIMDJSON_PADDING);
    return simdjson::padded_string_view(buffer.data(), text.size(), buffer.size());
}

// A space for each thread needs no lock, but a decode must be done with its view before the same
// thread loads another text.
ParseSpace& ThreadParseSpace() {
    thread_local ParseSpace space;
    return space;
}

std::string DocumentFailure(simdjson::error_code error) {
    switch (error) {
    case simdjson::EMPTY:
        return "not a JSON object: the text is empty";
    case simdjson::UTF8_ERROR:
        return "not valid UTF-8";
    case simdjson::UNESCAPED_CHARS:
        return "malformed string: unescaped control character";
    case simdjson::UNCLOSED_STRING:
        return "malformed string: not closed";
    case simdjson::CAPACITY:
        return "text too large";
    default:
        return std::string("malformed JSON: ") + simdjson::error_message(error);
    }
}

std::string TopLevelFailure(od::document& document, simdjson::error_code error) {
    if (error != simdjson::INCORRECT_TYPE) {
        return std::string("malformed JSON: ") + simdjson::error_message(error);
    }
    // The text may be valid JSON of another kind: [1] is reported as an array.
    od::json_type type{};
    if (document.type().get(type)) {
        return "not a JSON object";
    }
    return "not a JSON object: the text is " + std::string(Describe(type));
}

bool AtEnd(od::document& document, const char* text, std::string& failure) {
    const char* location = nullptr;
    const auto error = document.current_location().get(location);
    // Here this error is the success case, since the parser has no token left to point at. The
    // object must have been read to its end before the call. For {"a":1} x the location is the x,
    // at byte 8.
    if (error == simdjson::OUT_OF_BOUNDS) {
        return true;
    }
    if (error) {
        failure = std::string("malformed JSON: ") + simdjson::error_message(error);
    } else {
        failure =
            "trailing content after the object (byte " + std::to_string(location - text) + ")";
    }
    return false;
}

} // namespace Jovanta::Server::DataType::internal
