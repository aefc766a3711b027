/*
 * Decodes a text as one notification type chosen by the first byte, and checks the codec against
 * its full parser and against its own encoding. Records are compared through their encoded texts.
 */
#include "WireFuzzHarness.h"

#include "internal/JsonReader.h"
#include "jovanta/wire/JsonCodec.h"
#include "jovanta/wire/WireRecords.h"

#include <boost/mp11/algorithm.hpp>
#include <string>
#include <string_view>

namespace Jovanta::Fuzz {
namespace {

using namespace Jovanta::Server::DataType;

using Targets = boost::mp11::mp_push_front<AllNotifications, WebsocketReceiveBase>;

template <class T> RoundTrip Check(std::string_view text) {
    const auto first = Decode<T>(text);
    // The codec's quick pass must never change what a text means: the parser alone has to
    // give the same record, or refuse it with the same message.
    const auto parsed = Server::DataType::internal::DecodeWithParser<T>(text);
    // The first test makes sure that both succeeded or both failed, so one side's value or error
    // can be read for both.
    if (first.ok() != parsed.ok() ||
        (first.ok() ? Encode(first.value()) != Encode(parsed.value())
                    : first.error().message != parsed.error().message)) {
        return RoundTrip::Mismatch;
    }
    if (!first.ok()) {
        return RoundTrip::Refused;
    }
    // The input may be spelled differently from the codec's output, so the stability check starts
    // from this first encoding.
    const std::string encoded = Encode(first.value());
    const auto second = Decode<T>(encoded);
    if (!second.ok() || Encode(second.value()) != encoded) {
        return RoundTrip::Mismatch;
    }
    return RoundTrip::Stable;
}

} // namespace

RoundTrip DecodeNotificationRoundTrip(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return RoundTrip::Refused;
    }
    constexpr std::size_t kCount = boost::mp11::mp_size<Targets>::value;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    // Turns the run-time number into a type; 0 is the bare envelope, put at the front of the list.
    // A change to the list changes which type a saved input picks.
    return boost::mp11::mp_with_index<kCount>(data[0] % kCount, [&](auto index) {
        return Check<boost::mp11::mp_at_c<Targets, decltype(index)::value>>(text);
    });
}

} // namespace Jovanta::Fuzz
