#pragma once

// A code table is declared once with JOVANTA_CODE_TABLE: the enumeration, its Boost.Describe
// reflection (names) and its display texts all come from the same list.
//
//   JOVANTA_CODE_TABLE(AppType, (CONTROLLER, 1, "コントローラ"), (MODERATOR, 2, "司会"))
//
// Every code table is a 32-bit signed integer on the wire; a number that names no member is kept.

#include <array>
#include <boost/describe/enum.hpp>
#include <boost/preprocessor/comma_if.hpp>
#include <boost/preprocessor/seq/for_each_i.hpp>
#include <boost/preprocessor/seq/size.hpp>
#include <boost/preprocessor/tuple/elem.hpp>
#include <boost/preprocessor/variadic/to_seq.hpp>
#include <cstdint>
#include <string_view>

namespace Jovanta::Server::Enum {

/// One member of a code table with its display text.
template <class E> struct CodeTableEntry {
    E value;
    std::string_view description;
};

} // namespace Jovanta::Server::Enum

#define JOVANTA_CT_ENUMERATOR(r, data, i, elem)                                                    \
    BOOST_PP_COMMA_IF(i) BOOST_PP_TUPLE_ELEM(3, 0, elem) = BOOST_PP_TUPLE_ELEM(3, 1, elem)
#define JOVANTA_CT_NAME(r, data, i, elem) BOOST_PP_COMMA_IF(i) BOOST_PP_TUPLE_ELEM(3, 0, elem)
#define JOVANTA_CT_ENTRY(r, E, i, elem)                                                            \
    BOOST_PP_COMMA_IF(i)::Jovanta::Server::Enum::CodeTableEntry<E> {                               \
        E::BOOST_PP_TUPLE_ELEM(3, 0, elem), BOOST_PP_TUPLE_ELEM(3, 2, elem)                        \
    }

#define JOVANTA_CODE_TABLE_SEQ(E, seq)                                                             \
    enum class E : std::int32_t { BOOST_PP_SEQ_FOR_EACH_I(JOVANTA_CT_ENUMERATOR, _, seq) };        \
    BOOST_DESCRIBE_ENUM(E, BOOST_PP_SEQ_FOR_EACH_I(JOVANTA_CT_NAME, _, seq))                       \
    /* Found by argument-dependent lookup from the generic helpers. */                             \
    constexpr std::array<::Jovanta::Server::Enum::CodeTableEntry<E>, BOOST_PP_SEQ_SIZE(seq)>       \
    jovantaCodeTable(E) {                                                                          \
        return {{BOOST_PP_SEQ_FOR_EACH_I(JOVANTA_CT_ENTRY, E, seq)}};                              \
    }

#define JOVANTA_CODE_TABLE(E, ...) JOVANTA_CODE_TABLE_SEQ(E, BOOST_PP_VARIADIC_TO_SEQ(__VA_ARGS__))
