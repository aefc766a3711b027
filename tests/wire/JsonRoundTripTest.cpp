/*
 * Runs each type in AllRecords through Encode and looks at the result in two ways. Decode turns
 * the text back into a record, which is compared with the original field by field; simdjson, used
 * directly, lists the keys and searches for nulls without relying on Decode. Filler supplies the
 * non-default content and the Describe declarations supply the expected keys, so a type added to
 * AllRecords is covered with no further test code.
 */
#include "jovanta/wire/JsonCodec.h"
#include "jovanta/wire/WireRecords.h"
#include "RecordSamples.h"
#include "TypeList.h"

#include <gtest/gtest.h>
#include <simdjson.h>
#include <string>
#include <string_view>
#include <vector>

namespace Jovanta::Server::DataType {
namespace {

namespace od = simdjson::ondemand;
using Test::Differences;
using Test::Filler;

// Takes the C++ member names, inherited ones included, and passes them through WireKey, so
// `register_` is expected as `register`.
template <class T> std::vector<std::string> ExpectedKeys() {
    std::vector<std::string> keys;
    boost::mp11::mp_for_each<Test::AllMembers<T>>(
        [&](auto member) { keys.emplace_back(WireKey(member.name)); });
    return keys;
}

/// Keys of the top-level object in text order; fails the test on a null anywhere.
void WalkForNulls(od::value value, bool& sawNull) {
    // ASSERT macros need a function that returns void, which is why the finding travels through
    // `sawNull`. A failed ASSERT leaves only this call; the callers further up go on walking.
    od::json_type type{};
    ASSERT_FALSE(value.type().get(type));
    if (type == od::json_type::null) {
        sawNull = true;
    } else if (type == od::json_type::object) {
        for (auto field : value.get_object()) {
            WalkForNulls(field.value(), sawNull);
        }
    } else if (type == od::json_type::array) {
        for (auto element : value.get_array()) {
            WalkForNulls(element.value(), sawNull);
        }
    }
}

struct Shape {
    // Top-level keys only, in the order they stand in the text, whereas `sawNull` covers nested
    // values as well.
    std::vector<std::string> keys;
    bool sawNull = false;
};

Shape ShapeOf(const std::string& text) {
    Shape shape;
    // The on-demand document reads lazily from both the parser and the padded buffer, so both must
    // outlive the loop. Malformed text throws here, which fails the test.
    od::parser parser;
    simdjson::padded_string padded(text);
    od::document document = parser.iterate(padded);
    for (auto field : document.get_object()) {
        // The key is a view into the parser's memory and has to be copied, as the Shape outlives
        // the parser.
        shape.keys.emplace_back(std::string_view(field.unescaped_key()));
        WalkForNulls(field.value(), shape.sawNull);
    }
    return shape;
}

template <class T> class EveryRecord : public ::testing::Test {};
TYPED_TEST_SUITE(EveryRecord, Test::GTestTypes<AllRecords>);

TYPED_TEST(EveryRecord, FilledRecord_EncodeThenDecode_EveryFieldReadsBackUnchanged) {
    TypeParam original{};
    Filler().Fill(original);
    const std::string text = Encode(original);
    const auto decoded = Decode<TypeParam>(text);
    ASSERT_TRUE(decoded.ok()) << decoded.error().message << "\n" << text;
    EXPECT_EQ(Differences(original, decoded.value()), std::vector<std::string>{}) << text;
    // Equal text on a second pass also shows that Encode writes the stored `rid` and does not make
    // a new one.
    EXPECT_EQ(Encode(decoded.value()), text);
}

TYPED_TEST(EveryRecord, AnyRecord_Encode_WritesEveryKeyInDeclarationOrderAndNoNull) {
    // The default record brings empty lists and absent optionals, where a null could slip in; the
    // filled one brings list elements, whose own fields are otherwise never written.
    for (const bool filled : {false, true}) {
        TypeParam record{};
        if (filled) {
            Filler().Fill(record);
        }
        const Shape shape = ShapeOf(Encode(record));
        EXPECT_EQ(shape.keys, ExpectedKeys<TypeParam>()) << "filled: " << filled;
        EXPECT_FALSE(shape.sawNull) << "filled: " << filled;
    }
}

TEST(Envelope, RequestAndNotification_Encode_EnvelopeKeysComeFirst) {
    const std::vector<std::string> request = ShapeOf(Encode(MngContentsRequest{})).keys;
    // Guards `begin() + 6` below, which would run past the end of a shorter list.
    ASSERT_GE(request.size(), 6U);
    EXPECT_EQ(std::vector<std::string>(request.begin(), request.begin() + 6),
              (std::vector<std::string>{"act", "storeCode", "ver", "o", "appType", "rid"}));
    EXPECT_EQ(request.back(), "rewardNo");

    const std::vector<std::string> notification = ShapeOf(Encode(RecieveContentsInfo{})).keys;
    EXPECT_EQ(notification, (std::vector<std::string>{"messageType", "error", "debug",
                                                      "maintenance", "contents"}));
}

} // namespace
} // namespace Jovanta::Server::DataType
