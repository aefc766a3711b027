#pragma once

#include <boost/mp11/list.hpp>
#include <gtest/gtest.h>

namespace Jovanta::Server::Test {

/// The GoogleTest type list of a Boost.Mp11 list, for typed tests over the wire type lists.
template <class L> struct ToGTestTypes;
template <class... T> struct ToGTestTypes<boost::mp11::mp_list<T...>> {
    using type = ::testing::Types<T...>;
};
template <class L> using GTestTypes = typename ToGTestTypes<L>::type;

} // namespace Jovanta::Server::Test
