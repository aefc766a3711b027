// The single pass for compact texts must either give up or agree with the full parser: the same
// record, or the same failure, for every text.

#include "internal/CompactReader.h"

#include "jovanta/wire/JsonCodec.h"
#include "jovanta/wire/WireRecords.h"
#include "RecordSamples.h"
#include "TypeList.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace Jovanta::Server::DataType {
namespace {

using Server::Test::Differences;

/// Whether the single pass read `text`, after checking that the combined decoder gives what the
/// full parser alone gives.
template <class T> bool ReadCompactlyAndAgree(std::string_view text) {
    // The combined decoder may answer from the single pass or from the full parser; the second
    // call uses the full parser alone and serves as the reference.
    const auto combined = internal::DecodeRecord<T>(text);
    const auto full = internal::DecodeWithParser<T>(text);
    // If one succeeds and the other fails, this check reports it and neither branch below runs.
    EXPECT_EQ(combined.ok(), full.ok()) << text;
    if (combined.ok() && full.ok()) {
        // Comparing with an empty list, rather than testing for emptiness, makes a failure print
        // the differences.
        EXPECT_EQ(Differences(combined.value(), full.value()), std::vector<std::string>{}) << text;
    } else if (!combined.ok() && !full.ok()) {
        EXPECT_EQ(combined.error().message, full.error().message) << text;
    }
    // The combined result does not tell which path produced it, so the single pass is run once
    // more by itself. Only its verdict is returned; the record it fills is dropped.
    T record{};
    internal::ClearCreatedEnvelope(record);
    return internal::ReadCompact(internal::ThreadParseSpace().Load(text), record);
}

// The text is an owning string because some rows are put together at run time and some contain NUL
// bytes.
struct Case {
    const char* name;
    std::string text;
    bool compact; // read by the single pass rather than handed to the full parser
};

// Prints the name alone, since the texts may hold NUL or invalid UTF-8.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// Wraps the given fields in a notification with messageType first. The order matters: the single
// pass gives up on keys out of order, which would spoil the rows that expect it to succeed.
std::string Contents(std::string_view fields) {
    return R"({"messageType":23001000,"contents":{)" + std::string(fields) + "}}";
}

// A false flag does not mean that the text is invalid, only that the single pass must leave it
// alone. One space after a colon, an escape or reordered keys are good JSON that the full parser
// accepts. The pass may also give up early on numbers: the 19-digit time stamp fits 64 bits and is
// still handed over, while -2147483648 is read directly. Rows with a NUL append it as a character,
// because a string built from a plain literal would end there.
const std::vector<Case> kContentsCases = {
    {"written by the encoder", Encode(RecieveContentsInfo{}), true},
    {"every kind of field",
     Contents(R"("partyId":-12,"status":2,"progress":2147483647,"teamQuizRespondents":[1,-2],)"
              R"("lastUpdateTime":-1766389123456,"rankingReverse":true)"),
     true},
    {"white space everywhere",
     " {\r\n\t\"messageType\" : 23001000 ,\"contents\" : { \"partyId\" : 3 , \"joinedGuests\" : "
     "[ 1 , 2 ] , \"rankingReverse\" : false } } \n",
     false},
    {"one space after a colon", Contents(R"("partyId": 3)"), false},
    {"fields left out", Contents(R"("joinedGuests":[4])"), true},
    {"empty lists and records", R"({"error":{},"contents":{"joinedGuests":[]}})", true},
    {"null for a number, a list, an element and a record",
     R"({"error":null,"contents":{"partyId":null,"teamQuizRespondents":null,"joinedGuests":[1,null,3]}})",
     true},
    {"plain ASCII text", R"({"error":{"code":"E1","display":"try again ~ later"}})", true},
    {"keys out of order", Contents(R"("progress":1,"partyId":2)"), false},
    {"repeated key", Contents(R"("partyId":1,"partyId":2)"), false},
    {"unknown key", Contents(R"("partyId":1,"extra":[{"a":null}],"progress":3)"), false},
    {"escape in a text", R"({"error":{"code":"a\"b\u3042"}})", false},
    {"escape in a key", R"({"error":{"c\u006fde":"x"}})", false},
    {"Japanese text", R"({"error":{"display":"披露宴"}})", true},
    {"texts longer than a word, quote on a word's edge",
     R"({"error":{"code":"12345678","display":"山田家・佐藤家 結婚披露宴 🎉"},"debug":{}})", true},
    {"invalid UTF-8 in a text", "{\"error\":{\"display\":\"\xC3\x28\"}}", false},
    {"invalid UTF-8 after valid Japanese",
     "{\"error\":{\"code\":\"披露宴\",\"display\":\"abcdefgh\xE3\x81\"}}", false},
    {"overlong encoding", "{\"error\":{\"display\":\"\xC0\xAF\"}}", false},
    {"surrogate encoded as UTF-8", "{\"error\":{\"display\":\"\xED\xA0\x80\"}}", false},
    {"beyond U+10FFFF", "{\"error\":{\"display\":\"\xF4\x90\x80\x80\"}}", false},
    {"lone continuation byte", "{\"error\":{\"display\":\"ab\x80\"}}", false},
    {"byte beyond ASCII outside a text", "{\"error\":{\"display\":\"a\"\xC3\xA9}}", false},
    {"DEL in a text", "{\"error\":{\"display\":\"a\x7F\"}}", true},
    {"control character in a text", "{\"error\":{\"display\":\"a\tb\"}}", false},
    {"control character after eight bytes of text", "{\"error\":{\"display\":\"abcdefghij\x1F\"}}",
     false},
    {"escape after eight bytes of Japanese", R"({"error":{"display":"披露宴\n"}})", false},
    {"leading zero", Contents(R"("partyId":012)"), false},
    {"minus zero", Contents(R"("partyId":-0)"), false},
    {"lone minus", Contents(R"("partyId":-)"), false},
    {"fraction for an integer", Contents(R"("partyId":1.0)"), false},
    {"exponent for an integer", Contents(R"("partyId":1e2)"), false},
    {"int32 overflow", Contents(R"("partyId":2147483648)"), false},
    {"int32 minimum", Contents(R"("partyId":-2147483648)"), true},
    {"11 digits", Contents(R"("partyId":10000000000)"), false},
    {"19-digit time stamp", Contents(R"("lastUpdateTime":1000000000000000000)"), false},
    {"text for a number", Contents(R"("partyId":"1")"), false},
    {"number for a flag", Contents(R"("rankingReverse":1)"), false},
    {"misspelt literal", Contents(R"("rankingReverse":tru)"), false},
    {"literal run on", Contents(R"("rankingReverse":truex)"), false},
    {"literal cut short", R"({"contents":{"rankingReverse":true)", false},
    {"trailing comma", Contents(R"("partyId":1,)"), false},
    {"missing colon", Contents(R"("partyId" 1)"), false},
    {"unclosed list", Contents(R"("joinedGuests":[1,2)"), false},
    {"trailing content", Encode(RecieveContentsInfo{}) + "x", false},
    {"two objects", Encode(RecieveContentsInfo{}) + "{}", false},
    {"truncated", Encode(RecieveContentsInfo{}).substr(0, 40), false},
    {"empty text", "", false},
    {"top-level list", "[1]", false},
    {"top-level null", "null", false},
    {"NUL after the object", std::string(R"({"contents":{}})") + '\0', false},
    {"NUL within a number", std::string(R"({"contents":{"partyId":1)") + '\0' + "2}}", false},
    {"NUL within a text", std::string(R"({"error":{"code":"a)") + '\0' + R"("}})", false},
};

class CompactContents : public ::testing::TestWithParam<Case> {};

TEST_P(CompactContents, Text_Decode_AgreesWithFullParser) {
    // The helper checks agreement between the decoders; this comparison adds that the expected
    // path was taken. A row that silently moves to the slower path therefore fails, even though
    // its record is right.
    EXPECT_EQ(ReadCompactlyAndAgree<RecieveContentsInfo>(GetParam().text), GetParam().compact);
}

INSTANTIATE_TEST_SUITE_P(Cases, CompactContents, ::testing::ValuesIn(kContentsCases));

TEST(CompactReader, PartyListNullEmptyAndFull_Decode_PresenceAsFullParser) {
    // Null and an empty list are both read by the single pass, and the comparison inside the
    // helper requires the same record from both decoders.
    EXPECT_TRUE(ReadCompactlyAndAgree<RecievePartyInfo>(R"({"parties":null})"));
    EXPECT_TRUE(ReadCompactlyAndAgree<RecievePartyInfo>(R"({"parties":[]})"));
    EXPECT_TRUE(ReadCompactlyAndAgree<RecievePartyInfo>(
        R"({"parties":[{"partyId":1,"guests":[{"guestId":2,"picture":"/S1/1/a.jpg"},null]}]})"));
    // This goes through the public Decode and checks a nested value directly, so it does not rest
    // on the two decoders merely agreeing.
    const auto decoded = Decode<RecievePartyInfo>(R"({"parties":[{"guests":[{"guestId":2}]}]})");
    ASSERT_TRUE(decoded.ok());
    ASSERT_TRUE(decoded.value().parties.has_value());
    // at() throws on a missing element, which fails the test instead of reading out of bounds.
    EXPECT_EQ(decoded.value().parties->at(0).guests.at(0).guestId, 2);
}

// The field's type decides, not the spelling: even the whole number 3 is left to the full parser
// when it belongs to a float.
TEST(CompactReader, FloatField_Decode_LeftToFullParser) {
    EXPECT_FALSE(ReadCompactlyAndAgree<QuizResult>(R"({"time":0.1})"));
    EXPECT_FALSE(ReadCompactlyAndAgree<QuizResult>(R"({"time":3})"));
}

// Empty fixture that repeats the test below for each record type in AllRecords.
template <class T> class CompactEveryRecord : public ::testing::Test {};
TYPED_TEST_SUITE(CompactEveryRecord, Test::GTestTypes<AllRecords>);

// Filled records carry escapes, Japanese and floats (the full parser's work); default ones are
// the compact case, unless they hold a float.
TYPED_TEST(CompactEveryRecord, DefaultAndFilledRecord_Decode_AgreesWithFullParser) {
    TypeParam filled;
    Test::Filler().Fill(filled);
    // The returned flag is ignored on purpose: which path reads the text differs between records,
    // and only the agreement checked inside the helper counts.
    ReadCompactlyAndAgree<TypeParam>(Encode(filled));
    ReadCompactlyAndAgree<TypeParam>(Encode(TypeParam{}));
}

} // namespace
} // namespace Jovanta::Server::DataType
