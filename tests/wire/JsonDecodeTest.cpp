/*
 * Pins how Decode turns JSON text into wire records. The tests go from defaults for missing and
 * null fields, through what is tolerated (unknown keys and codes, any key order, repeated keys),
 * to strings, number ranges and refused input. Good texts mostly go through DecodeOk, while
 * refusals call Decode directly and look for parts of the message, which names the problem and the
 * path to the field. The last tests check that nothing leaks from one decode into the next or
 * between threads.
 */
#include "jovanta/wire/JsonCodec.h"
#include "jovanta/wire/WireRecords.h"
#include "RecordSamples.h"

#include <bit>
#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Jovanta::Server::DataType {
namespace {

using Enum::ContentsStatus;
using Enum::ContentsType;
using Enum::MessageType;
using Server::Test::Differences;
using ::testing::HasSubstr;

// Returns the decoded record, or a default one after recording a failure, so the calling test runs
// on and may report follow-up failures. The error is read only when the check fails, as the
// streamed message is evaluated only then.
template <class T> T DecodeOk(std::string_view text) {
    auto result = Decode<T>(text);
    EXPECT_TRUE(result.ok()) << result.error().message << "\n" << text;
    return result.ok() ? std::move(result).value() : T{};
}

TEST(DecodeDefaults, NotificationWithoutEnvelopeKeys_Decode_EmptyErrorAndOwnMessageType) {
    const auto info = DecodeOk<RecieveContentsInfo>(R"({"contents":{"partyId":3}})");
    // The text has no messageType, so this value comes from the record type's own default, not
    // from zero.
    EXPECT_EQ(info.messageType, MessageType::CONTENTS_INFO);
    EXPECT_EQ(info.error.code, "");
    EXPECT_EQ(info.error.display, "");
    EXPECT_EQ(info.maintenance.display, "");
    EXPECT_EQ(info.contents.partyId, 3);
}

TEST(DecodeDefaults, PartyWithoutGuests_Decode_EmptyGuestList) {
    const auto party = DecodeOk<Party>(R"({"partyId":1,"name":"披露宴","status":2})");
    EXPECT_EQ(party.partyId, 1);
    EXPECT_EQ(party.name, "披露宴");
    EXPECT_TRUE(party.guests.empty());
}

TEST(DecodeDefaults, ApplicationInfoWithEmptyRegisterAndNoSingleEntries_Decode_Defaults) {
    const auto info = DecodeOk<RecieveApplicationInfo>(
        R"({"messageType":22001005,"register":[],"serverVersion":"2.1"})");
    // The wire key is "register"; the member has a trailing underscore because that word is
    // reserved in C++.
    EXPECT_TRUE(info.register_.empty());
    EXPECT_EQ(info.serverVersion, "2.1");
    // An empty list of differences from a fresh record shows that an absent entry leaves the whole
    // nested record at its defaults.
    EXPECT_EQ(Differences(info.manager, ApplicationInfo{}), std::vector<std::string>{});
    EXPECT_EQ(Differences(info.moderator, ApplicationInfo{}), std::vector<std::string>{});
    EXPECT_EQ(Differences(info.screen, ApplicationInfo{}), std::vector<std::string>{});

    const auto two = DecodeOk<RecieveApplicationInfo>(
        R"({"register":[{"conn":1,"ip":"10.0.0.5"},{"terminalId":2}]})");
    ASSERT_EQ(two.register_.size(), 2U);
    EXPECT_EQ(two.register_[0].ip, "10.0.0.5");
    EXPECT_EQ(two.register_[1].terminalId, 2);
}

// Null and a missing key both mean no list, while [] means a list that is present and empty. Code
// that needs this difference must test has_value() and not only the size.
TEST(DecodeDefaults, PartyListNullAbsentOrEmpty_Decode_AbsenceIsKept) {
    struct Case {
        std::string_view text;
        bool present;
        std::size_t size;
    };
    const Case cases[] = {
        {R"({"messageType":22001000})", false, 0},
        {R"({"parties":null})", false, 0},
        {R"({"parties":[]})", true, 0},
        {R"({"parties":[{"partyId":4,"guests":[{"guestId":1},{"guestId":2}]}]})", true, 1},
    };
    for (const auto& c : cases) {
        const auto info = DecodeOk<RecievePartyInfo>(c.text);
        // Must stop the test on a mismatch, because the size check below dereferences the
        // optional.
        ASSERT_EQ(info.parties.has_value(), c.present) << c.text;
        if (c.present) {
            EXPECT_EQ(info.parties->size(), c.size) << c.text;
        }
    }
    const auto configs = DecodeOk<RecievePartyConfig>(R"({"partyConfigs":null})");
    EXPECT_FALSE(configs.partyConfigs.has_value());
}

TEST(DecodeDefaults, NullForAnyField_Decode_KeepsTheDefault) {
    const auto info = DecodeOk<RecieveContentsInfo>(
        R"({"messageType":null,"error":null,"debug":null,"contents":{"partyId":null,)"
        R"("currentType":null,"joinedGuests":null,"rankingReverse":null,"lastUpdateTime":null}})");
    // Null acts like a missing key, so the record keeps its own message type.
    EXPECT_EQ(info.messageType, MessageType::CONTENTS_INFO);
    EXPECT_EQ(Differences(info.contents, Contents{}), std::vector<std::string>{});
    const auto error = DecodeOk<Error>(R"({"code":null,"display":"x"})");
    EXPECT_EQ(error.code, "");
    EXPECT_EQ(error.display, "x");
}

TEST(DecodeLenient, UnknownKeysAndUnknownCodes_Decode_KeysIgnoredCodesKept) {
    // The 30-digit number would overflow any integer field, but its key is unknown, so it is
    // skipped without being converted.
    const auto info = DecodeOk<RecieveContentsInfo>(
        R"({"messageType":99999999,"extra":{"a":[1,2.5e300,{"b":null,"c":[true,false]}]},)"
        R"("huge":123456789012345678901234567890,"contents":{"currentType":77,"status":-5,)"
        R"("future":"x","joinedGuests":[5,6]},"trailing":"last"})");
    // Codes without a member survive as plain numbers, so callers must expect enum values that
    // match no case of a switch.
    EXPECT_EQ(static_cast<std::int32_t>(info.messageType), 99999999);
    EXPECT_EQ(static_cast<std::int32_t>(info.contents.currentType), 77);
    EXPECT_EQ(static_cast<std::int32_t>(info.contents.status), -5);
    EXPECT_EQ(info.contents.joinedGuests, (std::vector<int>{5, 6}));
}

TEST(DecodeLenient, KeysInAnyOrderEscapedOrRepeated_Decode_LastValueWins) {
    const auto info = DecodeOk<RecieveContentsInfo>(
        R"({"contents":{"partyId":1,"joinedGuests":[1,2],"status":9},)"
        R"("contents":{"progress":5,"joinedGuests":[3]},"mess\u0061geType":22001000})");
    EXPECT_EQ(info.messageType, MessageType::PARTY_INFO);
    // The repeated record replaces the first one as a whole.
    EXPECT_EQ(info.contents.partyId, 0);
    // The status 9 of the first "contents" must be gone: fields of a repeated record are not
    // merged.
    EXPECT_EQ(info.contents.status, ContentsStatus{});
    EXPECT_EQ(info.contents.progress, 5);
    EXPECT_EQ(info.contents.joinedGuests, (std::vector<int>{3}));

    const auto reversed = DecodeOk<Guest>(R"({"groupLeader":1,"name":"b","guestId":9,"name":"c"})");
    EXPECT_EQ(reversed.groupLeader, 1);
    EXPECT_EQ(reversed.guestId, 9);
    EXPECT_EQ(reversed.name, "c");
}

TEST(DecodeLenient, DecodedRequest_Decode_EnvelopeComesFromTheTextOnly) {
    const auto request = DecodeOk<MngContentsRequest>(R"({"act":13000001,"appType":2})");
    // These keys are not in the text, so the fields have to come back empty rather than filled in
    // by the decoder.
    EXPECT_EQ(request.rid, "");
    EXPECT_EQ(request.ver, "");
    EXPECT_EQ(request.o, "");
    EXPECT_EQ(request.appType, Enum::AppType::MODERATOR);
}

TEST(DecodeLenient, TextInsideALargerBuffer_Decode_ReadsOnlyTheGivenRange) {
    const std::string buffer = R"({"code":"E1"}{"code":"E2"})";
    // The first object is exactly 13 bytes long. Reading one byte further would meet the second
    // brace and fail as trailing content.
    const auto error = DecodeOk<Error>(std::string_view(buffer).substr(0, 13));
    EXPECT_EQ(error.code, "E1");
}

TEST(DecodeStrings, EscapeAtEveryPositionAndLength_Decode_UnescapedExactly) {
    // Plain texts are copied as they stand and escaped ones unescaped; the check for a
    // backslash works eight bytes at a time, so every length and position around a word
    // boundary is tried.
    for (std::size_t length = 0; length <= 19; ++length) {
        // The round where at equals length places no escape, so each length is also tried as plain
        // text. Lengths up to 19 span two whole words of eight bytes and part of a third.
        for (std::size_t at = 0; at <= length; ++at) {
            std::string written(length, 'a');
            std::string expected(length, 'a');
            if (at < length) {
                // The escape takes two bytes in the JSON but stands for one character: for length
                // 3 and position 1 the text is a\na and the result is a, newline, a.
                written.replace(at, 1, "\\n");
                expected[at] = '\n';
            }
            const auto error = DecodeOk<Error>(R"({"code":")" + written + R"(","display":"d"})");
            EXPECT_EQ(error.code, expected) << "length " << length << " escape at " << at;
            // The field after the escaped text shows that reading resumed at the right byte.
            EXPECT_EQ(error.display, "d");
        }
    }
}

TEST(DecodeStrings, WhiteSpaceAroundTokensAndEscapedQuotes_Decode_SameRecord) {
    // After the C++ escapes are removed, the JSON value reads a\"b\\, which unescapes to a, quote,
    // b, backslash.
    const auto error = DecodeOk<Error>(
        "{ \"code\" :\t\"a\\\"b\\\\\" \r\n, \"display\" : \"新郎 \\u65b0\\u5a66\" }\n");
    EXPECT_EQ(error.code, "a\"b\\");
    EXPECT_EQ(error.display, "新郎 新婦");
}

// The expected value is 64 bits wide so that one row type serves both integer widths.
struct NumberCase {
    std::string_view text;
    bool ok;
    std::int64_t expected; // when ok
};

TEST(DecodeNumbers, IntegerFields_Decode_MustFitTheirWidth) {
    // Both int32 limits are accepted and the numbers one step beyond refused, never wrapped or
    // clamped. 1e2 is a whole number but is refused for its spelling, as is the quoted "7".
    const NumberCase int32Cases[] = {
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483648LL},
        {"-0", true, 0},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"1.5", false, 0},
        {"1e2", false, 0},
        {"\"7\"", false, 0},
        {"true", false, 0},
    };
    for (const auto& c : int32Cases) {
        const auto result = Decode<Contents>("{\"progress\":" + std::string(c.text) + "}");
        ASSERT_EQ(result.ok(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(result.value().progress, c.expected) << c.text;
        } else {
            EXPECT_THAT(result.error().message, HasSubstr("at progress")) << c.text;
        }
    }
    // 9223372036854775808 is one more than the signed 64-bit maximum, and 18446744073709551616 is
    // one more than the unsigned one, so neither may wrap round.
    const NumberCase int64Cases[] = {
        {"9223372036854775807", true, INT64_MAX}, {"-9223372036854775808", true, INT64_MIN},
        {"1700000000123", true, 1700000000123},   {"9223372036854775808", false, 0},
        {"18446744073709551616", false, 0},
    };
    for (const auto& c : int64Cases) {
        const auto result = Decode<Contents>("{\"lastUpdateTime\":" + std::string(c.text) + "}");
        ASSERT_EQ(result.ok(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(result.value().lastUpdateTime, c.expected) << c.text;
        }
    }
    // Code tables are 32-bit on the wire too.
    EXPECT_FALSE(Decode<Contents>(R"({"status":2147483648})").ok());
    // The smallest 32-bit code is kept as it is, though no member need carry it.
    EXPECT_EQ(DecodeOk<Contents>(R"({"status":-2147483648})").status,
              static_cast<ContentsStatus>(INT32_MIN));
}

TEST(DecodeNumbers, FloatFields_Decode_NearestFloatOrOutOfRange) {
    struct Case {
        std::string_view text;
        bool ok;
        float expected;
    };
    // Too small and too large are treated differently: 1e-50 rounds to zero and is accepted, while
    // 1e39 lies beyond the largest float, about 3.4e38, and is refused instead of becoming
    // infinity.
    const Case cases[] = {
        {"0.1", true, 0.1F},
        {"1E2", true, 100.0F},
        {"-0.0", true, -0.0F},
        {"7", true, 7.0F},
        {"3.4028235e38", true, 3.4028235e38F},
        {"1e-50", true, 0.0F},
        {"1e39", false, 0},
        {"-1e39", false, 0},
        {"\"0.5\"", false, 0},
    };
    for (const auto& c : cases) {
        const auto result = Decode<QuizResult>("{\"time\":" + std::string(c.text) + "}");
        ASSERT_EQ(result.ok(), c.ok) << c.text;
        if (c.ok) {
            // Bits are compared because == treats -0.0 and 0.0 as equal and would miss a lost
            // sign.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(result.value().time),
                      std::bit_cast<std::uint32_t>(c.expected))
                << c.text;
        } else {
            EXPECT_THAT(result.error().message, HasSubstr("at time")) << c.text;
        }
    }
}

// The message is only a fragment that must occur in the failure text, so wording around it may
// change.
struct BadCase {
    std::string_view name;
    std::string text;
    std::string_view message; // a part of the failure message
};

// Repeats the opening text and then the closing one: "[" and "]" with 2 levels give [[]]. Nothing
// is put in the middle, so a caller whose opening ends in a key has to insert a value itself.
std::string Nested(std::string_view open, std::string_view close, int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) {
        text += open;
    }
    for (int i = 0; i < levels; ++i) {
        text += close;
    }
    return text;
}

TEST(DecodeRefused, BadInputTable_Decode_FailureSaysWhatAndWhere) {
    // Paths join keys with dots and give list positions from 0 in brackets, as in extra.a[1].b;
    // control characters in a key show as question marks. Byte offsets count from 0 too: in the
    // "second brace" row the object fills bytes 0 to 16, so the extra brace is byte 17. In "deep
    // objects" each opening is 5 bytes, so 70 * 5 is the point between openings and closings where
    // the innermost value goes. The UTF-16 row passes its length because the text contains NUL
    // bytes.
    const BadCase cases[] = {
        {"empty", "", "not a JSON object"},
        {"blank", "  \n", "not a JSON object"},
        {"array", "[]", "not a JSON object: the text is an array"},
        {"string", R"("x")", "not a JSON object: the text is a string"},
        {"number", "42", "not a JSON object"},
        {"null", "null", "not a JSON object"},
        {"trailing value", R"({"messageType":1} 2)", "malformed JSON"},
        {"second brace", R"({"messageType":1}})", "trailing content after the object (byte 17)"},
        {"bad utf-8 in value", "{\"error\":{\"code\":\"\xc3\x28\"}}", "not valid UTF-8"},
        {"bad utf-8 in key", "{\"\xff\":1}", "not valid UTF-8"},
        {"utf-16 text", std::string("\xff\xfe{\0}\0", 6), "not valid UTF-8"},
        {"control char", "{\"error\":{\"code\":\"a\x01\"}}", "unescaped control character"},
        {"deep unknown", "{\"x\":" + Nested("[", "]", 64) + "}", "nesting too deep at x"},
        {"very deep unknown", "{\"x\":" + Nested("[", "]", 100000) + "}", "nesting too deep"},
        {"deep objects", "{\"x\":" + Nested("{\"y\":", "}", 70).replace(70 * 5, 0, "1") + "}",
         "nesting too deep at x.y.y"},
        {"int out of range", R"({"contents":{"progress":4294967296}})",
         "number out of range at contents.progress: 4294967296 does not fit a 32-bit integer"},
        {"string for int", R"({"contents":{"partyId":"1"}})",
         "wrong type at contents.partyId: expected a 32-bit integer, found a string"},
        {"wrong element", R"({"contents":{"joinedGuests":[1,"2"]}})",
         "wrong type at contents.joinedGuests[1]"},
        {"array for record", R"({"contents":[]})",
         "wrong type at contents: expected an object, found an array"},
        {"number for bool", R"({"contents":{"rankingReverse":1}})",
         "wrong type at contents.rankingReverse: expected true or false, found a number"},
        {"int for string", R"({"error":{"code":5}})",
         "wrong type at error.code: expected a string, found a number"},
        {"bad literal", R"({"contents":{"rankingReverse":tru}})",
         "malformed literal at contents.rankingReverse"},
        {"bad number", R"({"contents":{"progress":-01}})", "malformed number at contents.progress"},
        {"bad unknown number", R"({"x":01})", "malformed number at x"},
        {"bad unknown literal", R"({"x":nul})", "malformed literal at x"},
        {"bad escape", R"({"x":"\q"})", "malformed string at x"},
        {"lone surrogate", R"({"error":{"code":"\uD800"}})", "malformed string at error.code"},
        {"bad escape in key", R"({"\x":1})", "malformed string"},
        {"missing comma", R"({"x":[1 2]})", "malformed JSON"},
        {"trailing comma", R"({"x":1,})", "malformed JSON"},
        {"missing colon", R"({"x" 1})", "malformed JSON"},
        {"unclosed", R"({"x":1)", "malformed JSON"},
        {"single quotes", R"({'x':1})", "malformed JSON"},
        {"unquoted key", R"({x:1})", "malformed JSON"},
        {"bad in unknown object", R"({"extra":{"a":[1,{"b":tru}]}})",
         "malformed literal at extra.a[1].b"},
        {"control chars in key", R"({"line\nbreak\u0000":nul})",
         "malformed literal at line?break?"},
        // A text read without unescaping is still followed by what the grammar allows.
        {"colon after a string", R"({"error":{"code":"a":""}}})", "malformed JSON"},
        {"colon after a string, more after", R"({"error":{"code":"a":""}},"x":1})",
         "malformed JSON"},
        {"string after a string", R"({"error":{"code":"a" "b"}})", "malformed JSON"},
    };
    for (const auto& c : cases) {
        const auto result = Decode<RecieveContentsInfo>(c.text);
        // Stops the whole table at the first text that is accepted, since there is no error to
        // read in that case.
        ASSERT_FALSE(result.ok()) << c.name;
        EXPECT_THAT(result.error().message, HasSubstr(std::string(c.message))) << c.name;
    }
}

TEST(DecodeRefused, FailureInsideNestedLists_ThenGoodText_NothingCarriedOver) {
    // The failure comes after one party and one guest were already read, which is when leftovers
    // could reach the next decode on this thread.
    const auto bad = Decode<RecievePartyInfo>(
        R"({"parties":[{"partyId":1,"guests":[{"guestId":1},{"guestId":"x"}]}]})");
    ASSERT_FALSE(bad.ok());
    EXPECT_THAT(bad.error().message, HasSubstr("at parties[0].guests[1].guestId"));

    const auto good = DecodeOk<RecievePartyInfo>(
        R"({"parties":[{"partyId":2,"guests":[{"guestId":7}]},{"partyId":3}]})");
    ASSERT_TRUE(good.parties.has_value());
    // Leftovers of the failed text would show as a third party here, or as extra guests in the
    // checks below.
    ASSERT_EQ(good.parties->size(), 2U);
    ASSERT_EQ((*good.parties)[0].guests.size(), 1U);
    EXPECT_EQ((*good.parties)[0].guests[0].guestId, 7);
    EXPECT_TRUE((*good.parties)[1].guests.empty());
}

TEST(DecodeRefused, NestingAtTheLimit_Decode_Accepted) {
    // The top-level object is the first level.
    EXPECT_TRUE(Decode<RecieveContentsInfo>("{\"x\":" + Nested("[", "]", 63) + "}").ok());
    // With 63 lists inside the outer object the depth is 64, which is still allowed; one more list
    // makes 65.
    EXPECT_FALSE(Decode<RecieveContentsInfo>("{\"x\":" + Nested("[", "]", 64) + "}").ok());
}

TEST(DecodeThreads, TwoThreads_DecodeAtOnce_EachGetsItsOwnResult) {
    // Each thread decodes its own party number over and over, so a buffer shared between threads
    // would show up as a wrong partyId or a failure. The flag is only ever lowered: one bad round
    // stays recorded.
    auto work = [](int partyId, bool& allOk) {
        const std::string text = R"({"contents":{"partyId":)" + std::to_string(partyId) +
                                 R"(,"joinedGuests":[1,2,3,4,5,6,7,8]}})";
        for (int i = 0; i < 300; ++i) {
            const auto result = Decode<RecieveContentsInfo>(text);
            allOk = allOk && result.ok() && result.value().contents.partyId == partyId;
        }
    };
    bool firstOk = true;
    bool secondOk = true;
    // std::thread copies its arguments, so the reference parameter needs std::ref. Each thread has
    // its own flag, and both are read only after the joins.
    std::thread first(work, 1, std::ref(firstOk));
    std::thread second(work, 2, std::ref(secondOk));
    first.join();
    second.join();
    EXPECT_TRUE(firstOk);
    EXPECT_TRUE(secondOk);
}

} // namespace
} // namespace Jovanta::Server::DataType
