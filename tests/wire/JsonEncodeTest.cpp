/*
 * Checks the exact JSON text that Encode produces for wire records: default values, empty lists,
 * numeric codes, floats and strings. ValueOf cuts one raw value out of that text, still quoted and
 * escaped, so the expectations are about what goes on the wire and not about parsed values. The
 * float and string tables also pass the text to Decode, to show what survives the trip and what is
 * replaced on the way out. The tests share no state; each builds its own records.
 */
#include "jovanta/wire/JsonCodec.h"
#include "jovanta/wire/WireRecords.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <string_view>

namespace Jovanta::Server::DataType {
namespace {

using Enum::ContentsOperationType;
using Enum::ContentsType;

/// The text of one JSON value written for `key`, up to the next top-level comma or brace.
std::string ValueOf(const std::string& text, std::string_view key) {
    // The quotes and the colon keep the key `o` from matching the tail of a longer key. The first
    // match wins at any depth, so a key that also occurs in an earlier nested object yields that
    // object's value.
    const std::string needle = "\"" + std::string(key) + "\":";
    const auto at = text.find(needle);
    if (at == std::string::npos) {
        // Written strings are quoted, so this marker cannot be mistaken for an encoded value.
        return "<missing>";
    }
    const auto start = at + needle.size();
    int depth = 0;
    bool inString = false;
    for (auto i = start; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is stepped over, so in `"a\"b"` the middle quote
            // does not end the string. Strings are tracked at all because a comma or bracket
            // inside one is not structure.
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            // At depth 0 a closing brace belongs to the enclosing object and ends its last value.
            // In `{"a":[1,2],"b":3}`, key `a` passes the inner comma at depth 1 and stops at the
            // comma after `]`, giving `[1,2]`; key `b` stops at this brace, giving `3`.
            if (depth == 0) {
                return text.substr(start, i - start);
            }
            --depth;
        } else if (c == ',' && depth == 0) {
            return text.substr(start, i - start);
        }
    }
    return text.substr(start);
}

TEST(EncodeRequest, FreshRequest_Encode_EmptyStoreCodeZeroAppTypeAndOwnRid) {
    const std::string first = Encode(MngContentsRequest{});
    const std::string second = Encode(MngContentsRequest{});
    EXPECT_EQ(ValueOf(first, "act"), "13000001");
    EXPECT_EQ(ValueOf(first, "storeCode"), "\"\"");
    EXPECT_EQ(ValueOf(first, "appType"), "0");
    EXPECT_EQ(ValueOf(first, "o"), "\"Android\"");
    const std::string rid = ValueOf(first, "rid");
    // ValueOf keeps the surrounding quotes, so a 36-character id measures 38.
    EXPECT_EQ(rid.size(), 36U + 2U) << rid;
    EXPECT_NE(rid, ValueOf(second, "rid"));
}

TEST(EncodeRequest, UnfilledArrays_Encode_WrittenAsEmptyArrays) {
    // A key left out would come back as `<missing>` and a null as `null`, so expecting `[]` rules
    // out both.
    EXPECT_EQ(ValueOf(Encode(EditContentsStatusRequest{}), "joinedGuests"), "[]");
    EXPECT_EQ(ValueOf(Encode(EditRespondentRequest{}), "respondents"), "[]");
    // A party list that is absent still goes out as a list.
    RecievePartyInfo info;
    info.parties.reset();
    EXPECT_EQ(ValueOf(Encode(info), "parties"), "[]");
}

TEST(EncodeRequest, MngContentsWithOnlyAnOperation_Encode_MinusOneForEveryOtherValue) {
    MngContentsRequest request;
    request.partyId = 7;
    request.type = ContentsType::NOT_CHANGE;
    request.operation = ContentsOperationType::NEXT;
    request.progress = -1;
    request.guestId = -1;
    request.rewardNo = -1;
    const std::string text = Encode(request);
    // Only the tail is compared, because the envelope before it holds a `rid` that differs from
    // one request to the next. Enum members go out as numbers: NOT_CHANGE as -1 and NEXT as 5.
    EXPECT_TRUE(text.ends_with(
        R"("partyId":7,"type":-1,"operation":5,"progress":-1,"guestId":-1,"rewardNo":-1})"))
        << text;
}

TEST(EncodeNotification, DefaultNotification_Encode_ExactText) {
    // The whole text can be compared because a notification carries no generated id. This pins the
    // key order, the lack of spaces and the `{}` of the memberless debug object, so a field added
    // to the record or its envelope must be added here too.
    EXPECT_EQ(
        Encode(RecieveContentsInfo{}),
        R"({"messageType":23001000,"error":{"code":"","display":""},"debug":{},)"
        R"("maintenance":{"display":""},"contents":{"partyId":0,"currentType":0,"status":0,)"
        R"("operationType":0,"operationStatus":0,"controllerCtrlType":0,"progress":0,)"
        R"("questionAnswer":0,"teamQuizRespondents":[],"lastUpdateTime":0,"guestId":0,)"
        R"("rewardNo":0,"controllerCheckCount":0,"joinedGuests":[],"rankingReverse":false}})");
}

TEST(EncodeNotification, KeywordMember_Encode_UsesTheWireKey) {
    const std::string text = Encode(RecieveApplicationInfo{});
    EXPECT_NE(text.find(R"("register":[])"), std::string::npos) << text;
    EXPECT_EQ(text.find("register_"), std::string::npos) << text;
}

struct FloatCase {
    float value;
    std::string_view text; // empty: only the round trip is checked
};

// The expected text is the shortest decimal that reads back as the same float. So 0.1F gives
// `0.1`, where widening to double first would give 0.10000000149011612, and the smallest denormal,
// about 1.4e-45, needs no more than `1e-45`.
TEST(EncodeFloat, TrickyValues_EncodeThenDecode_SameBitsInShortestForm) {
    const FloatCase cases[] = {
        {0.1F, "0.1"},
        {1.0F, "1"},
        {-2.5F, "-2.5"},
        {0.3F, "0.3"},
        {12.34F, "12.34"},
        {-0.0F, "-0"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::lowest(), "-3.4028235e+38"},
        {std::numeric_limits<float>::min(), "1.1754944e-38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {16777216.0F, "16777216"},
        {1.0F / 3.0F, ""},
        {123456.789F, ""},
        {8.589973e9F, ""},
        {std::nextafter(1.0F, 2.0F), ""},
    };
    for (const auto& c : cases) {
        QuizResult result;
        result.time = c.value;
        const std::string text = Encode(result);
        if (!c.text.empty()) {
            EXPECT_EQ(ValueOf(text, "time"), c.text);
        }
        const auto decoded = Decode<QuizResult>(text);
        ASSERT_TRUE(decoded.ok()) << decoded.error().message;
        // Bits are compared because -0.0F == 0.0F holds, so a sign lost from `-0` would pass an
        // ordinary comparison.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(decoded.value().time),
                  std::bit_cast<std::uint32_t>(c.value))
            << text;
    }
}

// JSON has no literal for NaN or infinity. The original value is lost once 0 is written, so Decode
// is asked only to succeed, not to return equal bits.
TEST(EncodeFloat, NotFinite_Encode_WrittenAsZeroSoTheTextStaysJson) {
    for (const float value :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity()}) {
        QuizResult result;
        result.time = value;
        const std::string text = Encode(result);
        EXPECT_EQ(ValueOf(text, "time"), "0");
        EXPECT_TRUE(Decode<QuizResult>(text).ok());
    }
}

struct StringCase {
    std::string_view name;
    // Owns its bytes: the nul case is built from a temporary string with an explicit length of 3,
    // which a view would outlive.
    std::string input;
    std::string_view written;
    bool readsBack; // false when bytes that are not UTF-8 were replaced
};

TEST(EncodeString, EscapingTable_Encode_ValidJsonThatReadsBack) {
    const StringCase cases[] = {
        {"plain", "plain", R"("plain")", true},
        {"empty", "", R"("")", true},
        {"quote", "a\"b", R"("a\"b")", true},
        {"backslash", "a\\b", R"("a\\b")", true},
        {"slash stays", "a/b", R"("a/b")", true},
        {"short escapes", "\b\f\n\r\t", R"("\b\f\n\r\t")", true},
        {"other controls", "\x01\x1f", R"("\u0001\u001f")", true},
        {"nul", std::string("a\0b", 3), R"("a\u0000b")", true},
        {"delete stays", "\x7f", "\"\x7f\"", true},
        {"japanese", "新郎新婦", "\"新郎新婦\"", true},
        {"four bytes", "😀", "\"😀\"", true},
        {"line separator", "\u2028", "\"\u2028\"", true},
        {"escape after utf-8", "値\n", "\"値\\n\"", true},
        {"lone byte", "a\xff", "\"a\xEF\xBF\xBD\"", false},
        {"truncated", "\xe6\x96", "\"\xEF\xBF\xBD\xEF\xBF\xBD\"", false},
        {"overlong", "\xc0\xaf", "\"\xEF\xBF\xBD\xEF\xBF\xBD\"", false},
        {"surrogate", "\xed\xa0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"", false},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80",
         "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"", false},
    };
    for (const auto& c : cases) {
        Error error;
        error.code = c.input;
        const std::string text = Encode(error);
        EXPECT_EQ(ValueOf(text, "code"), c.written) << c.name;
        const auto decoded = Decode<Error>(text);
        ASSERT_TRUE(decoded.ok()) << c.name << ": " << decoded.error().message;
        // Replaced bytes cannot be recovered, so those rows only have to decode without an error.
        if (c.readsBack) {
            EXPECT_EQ(decoded.value().code, c.input) << c.name;
        }
    }
}

} // namespace
} // namespace Jovanta::Server::DataType
