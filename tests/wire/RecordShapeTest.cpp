/*
 * Checks the record declarations themselves, without encoding anything. Boost.Describe lists the
 * members of each type in AllRecords, and the typed tests use that list to check default values,
 * the width of time fields and the uniqueness of wire keys. The plain tests at the end pin the key
 * order of a few sample records and the renaming done by WireKey. A member missing from its
 * Describe declaration is invisible to the typed tests.
 */
#include "jovanta/wire/WireRecords.h"
#include "TypeList.h"

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Jovanta::Server::DataType {
namespace {

using boost::describe::describe_members;
using boost::describe::mod_inherited;
using boost::describe::mod_public;

template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

// Collects the path of every field of `value` (nested records included) that is not at its wire
// default: 0, false, empty text, empty array, absent optional.
template <class T>
void CollectNonDefault(const T& value, const std::string& path, std::vector<std::string>& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (value) {
            out.push_back(path);
        }
    } else if constexpr (std::is_arithmetic_v<T>) {
        // Negative zero compares equal to zero and so counts as a default.
        if (value != T{}) {
            out.push_back(path);
        }
    } else if constexpr (std::is_enum_v<T>) {
        // The default is the number 0, whether or not the enum has a member with that value.
        if (static_cast<std::int32_t>(value) != 0) {
            out.push_back(path);
        }
    } else if constexpr (std::is_same_v<T, std::string> || IsVector<T>::value) {
        // One element is enough to make a list non-default, so the elements are not visited.
        if (!value.empty()) {
            out.push_back(path);
        }
    } else if constexpr (IsOptional<T>::value) {
        if (value.has_value()) {
            out.push_back(path);
        }
    } else {
        // Inherited members are left out on purpose of the check: a derived request such as
        // MngContentsRequest sets the inherited `act` to its own code, which would otherwise be
        // reported.
        boost::mp11::mp_for_each<describe_members<T, mod_public>>([&](auto member) {
            CollectNonDefault(value.*member.pointer, path + "." + member.name, out);
        });
    }
}

template <class T> class EveryRecord : public ::testing::Test {};
TYPED_TEST_SUITE(EveryRecord, Test::GTestTypes<AllRecords>);

// The record is built on storage full of garbage, so a member without an initialiser shows up.
TYPED_TEST(EveryRecord, Created_OwnFieldsAtWireDefaults) {
    alignas(TypeParam) unsigned char storage[sizeof(TypeParam)];
    // The pattern is non-zero in every byte, so a number left uninitialised does not pass for 0.
    std::memset(storage, 0xA5, sizeof(storage));
    // Keeps the compiler from dropping the fill as a store before a constructor.
    asm volatile("" : : "r"(storage) : "memory");
    // There are no braces or parentheses after the type, and none may be added: `TypeParam{}`
    // would zero members that lack an initialiser and hide what this test looks for.
    auto* record = new (storage) TypeParam;
    std::vector<std::string> nonDefault;
    CollectNonDefault(*record, "", nonDefault);
    // Placement new leaves destruction to the caller; without this call, memory held by the
    // record's strings and lists would leak. The paths were already copied out.
    std::destroy_at(record);
    // The request envelope alone fills its identity fields when created.
    const std::vector<std::string> expected = std::is_same_v<TypeParam, WebsocketRequestBase>
                                                  ? std::vector<std::string>{".ver", ".o", ".rid"}
                                                  : std::vector<std::string>{};
    // Order counts, so the three envelope paths must follow declaration order. Requests derived
    // from the envelope expect an empty list, as only own fields are collected.
    EXPECT_EQ(nonDefault, expected);
}

TYPED_TEST(EveryRecord, TimeStampFields_AreSixtyFourBit) {
    boost::mp11::mp_for_each<describe_members<TypeParam, mod_public | mod_inherited>>(
        [](auto member) {
            const std::string_view name = member.name;
            using Field = std::remove_cvref_t<decltype(std::declval<TypeParam&>().*member.pointer)>;
            // The match is case-sensitive: `lastUpdateTime` is checked, while the float `time` of
            // QuizResult is not.
            if (name.ends_with("Time") || name.ends_with("Datetime") ||
                name.ends_with("DateTime")) {
                // The extra parentheses stop the macro from splitting its argument at the comma
                // between the template arguments.
                EXPECT_TRUE((std::is_same_v<Field, std::int64_t>)) << name;
            }
        });
}

// Two members with one key would write a duplicate key and lose one of them on reading.
TYPED_TEST(EveryRecord, WireKeys_AreDistinctAndNotEmpty) {
    std::set<std::string_view> keys;
    boost::mp11::mp_for_each<describe_members<TypeParam, mod_public | mod_inherited>>(
        [&](auto member) {
            const std::string_view key = WireKey(member.name);
            EXPECT_FALSE(key.empty());
            // `second` is false when the key is already in the set. Members named `screen` and
            // `screen_` would clash here, because both map to `screen`.
            EXPECT_TRUE(keys.insert(key).second) << key;
        });
}

template <class T> std::vector<std::string_view> WireKeysOf() {
    std::vector<std::string_view> keys;
    boost::mp11::mp_for_each<describe_members<T, mod_public | mod_inherited>>(
        [&](auto member) { keys.push_back(WireKey(member.name)); });
    return keys;
}

TEST(RecordKeys, SampleRecords_EnvelopeFirstThenOwnFieldsInOrder) {
    using Keys = std::vector<std::string_view>;
    struct Case {
        const char* record;
        Keys actual;
        Keys expected;
    };
    // GetGuestRequest has no envelope, so its keys begin with its own `storeCode`. DebugObj has no
    // members and must give an empty list.
    const Case cases[] = {
        {"MngContentsRequest",
         WireKeysOf<MngContentsRequest>(),
         {"act", "storeCode", "ver", "o", "appType", "rid", "partyId", "type", "operation",
          "progress", "guestId", "rewardNo"}},
        {"RecieveApplicationInfo",
         WireKeysOf<RecieveApplicationInfo>(),
         {"messageType", "error", "debug", "maintenance", "manager", "moderator", "register",
          "screen", "serverVersion"}},
        {"ValueRequest",
         WireKeysOf<ValueRequest>(),
         {"act", "storeCode", "ver", "o", "appType", "rid", "value"}},
        {"GetGuestRequest",
         WireKeysOf<GetGuestRequest>(),
         {"storeCode", "password", "partyId", "guestId"}},
        {"DebugObj", WireKeysOf<DebugObj>(), {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.record;
    }
}

TEST(WireKey, MemberNames_TrailingUnderscoreDropped) {
    struct Case {
        std::string_view member;
        std::string_view key;
    };
    // A lone underscore gives an empty key, which the distinct-key test rejects for real members.
    // The empty name checks that WireKey copes with having no last character to look at.
    const Case cases[] = {
        {"register_", "register"}, {"partyId", "partyId"}, {"o", "o"}, {"_", ""}, {"", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(WireKey(c.member), c.key) << c.member;
    }
}

} // namespace
} // namespace Jovanta::Server::DataType
