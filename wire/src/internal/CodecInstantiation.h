#pragma once

// The codec templates are defined here and instantiated, once, in the JsonCodec*.cpp files over
// explicit lists of records; each list is checked against the type lists of WireRecords.h so that
// a record added there cannot be left out.

#include "internal/CompactReader.h"
#include "internal/JsonReader.h"
#include "internal/JsonWriter.h"
#include "jovanta/wire/JsonCodec.h"
#include "jovanta/wire/WireRecords.h"

#include <boost/mp11/algorithm.hpp>
#include <boost/mp11/bind.hpp>
#include <boost/mp11/set.hpp>
#include <boost/preprocessor/punctuation/comma_if.hpp>
#include <boost/preprocessor/seq/for_each.hpp>
#include <boost/preprocessor/seq/for_each_i.hpp>

namespace Jovanta::Server::DataType {

template <class T> DecodeResult<T> Decode(std::string_view text) {
    return internal::DecodeRecord<T>(text);
}

template <class T> std::string Encode(const T& record) {
    return internal::EncodeRecord(record);
}

namespace internal {

/// Both lists hold the same types, each once.
template <class A, class B>
inline constexpr bool kSameTypes =
    boost::mp11::mp_is_set<A>::value&& boost::mp11::mp_is_set<B>::value&&
        boost::mp11::mp_size<A>::value ==
    boost::mp11::mp_size<B>::value&& boost::mp11::mp_all_of_q<
        A, boost::mp11::mp_bind_front<boost::mp11::mp_set_contains, B>>::value;

} // namespace internal
} // namespace Jovanta::Server::DataType

#define JOVANTA_CODEC_INSTANTIATE(r, data, T)                                                      \
    template DecodeResult<T> Decode<T>(std::string_view);                                          \
    template std::string Encode<T>(const T&);
#define JOVANTA_CODEC_LIST_ITEM(r, data, i, T) BOOST_PP_COMMA_IF(i) T

/// Instantiates the codec for a sequence of records, (A)(B)(C), and names the list `name`.
#define JOVANTA_CODEC_INSTANTIATE_ALL(name, seq)                                                   \
    BOOST_PP_SEQ_FOR_EACH(JOVANTA_CODEC_INSTANTIATE, _, seq)                                       \
    using name = boost::mp11::mp_list<BOOST_PP_SEQ_FOR_EACH_I(JOVANTA_CODEC_LIST_ITEM, _, seq)>;
