#pragma once

// What the codec needs to know about a wire type, from its Boost.Describe declaration alone.

#include "jovanta/wire/EnumUtils.h"
#include "jovanta/wire/WireRecords.h"

#include <array>
#include <boost/describe/members.hpp>
#include <boost/describe/modifiers.hpp>
#include <boost/mp11/algorithm.hpp>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Jovanta::Server::DataType::internal {

/// Every public field of T, those of its bases first (the envelope comes first on the wire).
template <class T>
using Members = boost::describe::describe_members<T, boost::describe::mod_public |
                                                         boost::describe::mod_inherited>;

template <class T>
concept Record = std::is_class_v<T> && boost::describe::has_describe_members<T>::value;

template <class T> struct IsVector : std::false_type {};
template <class E, class A> struct IsVector<std::vector<E, A>> : std::true_type {};
template <class T>
concept Vector = IsVector<T>::value;

template <class T> struct IsOptionalVector : std::false_type {};
template <class E, class A>
struct IsOptionalVector<std::optional<std::vector<E, A>>> : std::true_type {};
/// A list where "absent" differs from "empty"; written as [] when absent.
template <class T>
concept OptionalVector = IsOptionalVector<T>::value;

/// 32-bit integer fields; std::int64_t is reserved for time stamps.
template <class T>
concept Int32 = std::is_same_v<T, int> || std::is_same_v<T, std::int32_t>;

template <class T> inline constexpr bool kUnsupported = false;

/// The JSON keys of a record, in declaration order.
template <class L> struct KeyNames;
template <template <class...> class L, class... D> struct KeyNames<L<D...>> {
    static constexpr std::array<std::string_view, sizeof...(D)> value{WireKey(D::name)...};
};

template <class T> inline constexpr auto kKeys = KeyNames<Members<T>>::value;

/// Index of the member whose key is `key`, or -1; lengths are compared before bytes.
template <class T> inline int FindMember(std::string_view key) {
    constexpr auto& keys = kKeys<T>;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].size() == key.size() && keys[i] == key) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace Jovanta::Server::DataType::internal
