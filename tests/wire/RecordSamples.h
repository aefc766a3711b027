/*
 * Both helpers choose a branch by field type at compile time and recurse through lists, optionals
 * and nested records down to single values. Filler numbers its visits with one counter, so
 * neighbouring fields get different numbers and strings and a mix-up between them becomes visible.
 * Differences then walks two records in the same member order and reports a path for each
 * mismatch, with an empty result meaning equal.
 */
#pragma once

// Generic helpers over the Boost.Describe declarations of the wire records: fill every field with
// a value that differs from its default, and list the fields where two records differ.

#include "jovanta/wire/EnumUtils.h"
#include "jovanta/wire/WireRecords.h"

#include <bit>
#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Jovanta::Server::Test {

template <class T> struct IsVectorOf : std::false_type {};
template <class E> struct IsVectorOf<std::vector<E>> : std::true_type {};
template <class T> struct IsOptionalOf : std::false_type {};
template <class E> struct IsOptionalOf<std::optional<E>> : std::true_type {};

// Inherited members are included, so envelope fields are filled and compared like a record's own.
template <class T>
using AllMembers = boost::describe::describe_members<T, boost::describe::mod_public |
                                                            boost::describe::mod_inherited>;

/// Makes every field non-default and varied: negative and 64-bit numbers, text that needs
/// escaping and holds Japanese, code numbers that name no member, two-element lists.
class Filler {
public:
    template <class T> void Fill(T& value) {
        // Containers and records use up a number too: the outer record takes 1 and its first field
        // 2. As an int that field becomes 2000006, as an int64 -2199023255552, as a code number
        // 123458.
        const int n = ++m_counter;
        if constexpr (std::is_same_v<T, bool>) {
            value = true;
        } else if constexpr (std::is_same_v<T, float>) {
            static constexpr float kTricky[] = {0.1F,        -3.4028235e38F, 1.17549435e-38F,
                                                16777217.0F, 1.0e-45F,       0.3F,
                                                -2.5F,       123456.789F};
            value = kTricky[n % std::size(kTricky)];
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            // Tested before the general integral branch, which would otherwise take this type and
            // never go beyond 32 bits.
            value = (n % 2 == 0 ? -1 : 1) * (std::int64_t{1} << 40) * n;
        } else if constexpr (std::is_integral_v<T>) {
            // The product fits a 32-bit int up to n = 2147, so use a fresh Filler for each record
            // rather than one for many.
            value = n % 3 == 0 ? -n : n * 1000003;
        } else if constexpr (Enum::CodeTable<T>) {
            value = static_cast<T>(n % 2 == 0 ? 123456 + n : -n);
        } else if constexpr (std::is_same_v<T, std::string>) {
            value = "値\"\\/\n\t\x01 " + std::to_string(n) + " 新郎側ゲスト😀";
        } else if constexpr (IsVectorOf<T>::value) {
            // Two elements bring a separator and an order into the text; one element would test
            // neither.
            value.resize(2);
            for (auto& element : value) {
                Fill(element);
            }
        } else if constexpr (IsOptionalOf<T>::value) {
            // The optional is always made present, so a filled record never covers the absent
            // case.
            Fill(value.emplace());
        } else {
            // Anything not matched above must be a described record; a double field, for example,
            // would fail to compile here and need its own branch.
            boost::mp11::mp_for_each<AllMembers<T>>(
                [&](auto member) { Fill(value.*member.pointer); });
        }
    }

private:
    int m_counter = 0;
};

/// Paths of the fields where `a` and `b` differ; floats are compared bit for bit.
template <class T>
void Differences(const T& a, const T& b, const std::string& path, std::vector<std::string>& out) {
    if constexpr (std::is_same_v<T, float>) {
        if (std::bit_cast<std::uint32_t>(a) != std::bit_cast<std::uint32_t>(b)) {
            out.push_back(path);
        }
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> ||
                         std::is_same_v<T, std::string>) {
        if (a != b) {
            out.push_back(path);
        }
    } else if constexpr (IsVectorOf<T>::value) {
        // Returning on a size mismatch keeps the loop below from indexing past the end of the
        // shorter list.
        if (a.size() != b.size()) {
            out.push_back(path + " (size)");
            return;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            Differences(a[i], b[i], path + "[" + std::to_string(i) + "]", out);
        }
    } else if constexpr (IsOptionalOf<T>::value) {
        // Two absent optionals count as equal and fall through both conditions without a report.
        if (a.has_value() != b.has_value()) {
            out.push_back(path + " (presence)");
        } else if (a) {
            Differences(*a, *b, path, out);
        }
    } else {
        boost::mp11::mp_for_each<AllMembers<T>>([&](auto member) {
            // Paths use the C++ member name, not the wire key, and start with a dot because the
            // root path is empty, as in `.register_`.
            Differences(a.*member.pointer, b.*member.pointer, path + "." + member.name, out);
        });
    }
}

template <class T> std::vector<std::string> Differences(const T& a, const T& b) {
    std::vector<std::string> out;
    Differences(a, b, "", out);
    return out;
}

} // namespace Jovanta::Server::Test
