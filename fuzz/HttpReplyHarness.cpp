/*
 * Picks a record type from the first byte and reads the remaining text as that type. The result is
 * compared with the full parser's, then encoded and read again to see that nothing changes.
 * Replies with a non-zero return status take a shorter path that ends at the ERROR record.
 */
#include "HttpReplyHarness.h"

#include "internal/JsonReader.h"
#include "jovanta/connection/JovantaServer.h"
#include "jovanta/wire/JsonCodec.h"
#include "jovanta/wire/WireRecords.h"

#include <boost/mp11/algorithm.hpp>
#include <string>
#include <string_view>

namespace Jovanta::Fuzz {
namespace {

using namespace Jovanta::Server::DataType;
using Jovanta::Utility::Server::JovantaServer;

// Replies carry a result; requests (read by the stand-in) do not.
template <class T>
concept Reply = requires(T record) {
    record.result;
};

template <class T> DecodeResult<T> Read(std::string_view text) {
    if constexpr (Reply<T>) {
        return JovantaServer::DecodeApiReply<T>(text);
    } else {
        return Decode<T>(text);
    }
}

template <class T> ReplyOutcome Check(std::string_view text) {
    const auto first = Read<T>(text);
    if constexpr (Reply<T>) {
        // Such a text is not compared with the parser: the read must succeed and encode exactly
        // like a new record whose result is ERROR.
        if (JovantaServer::GetReturnStatus(text) != 0) {
            T failed;
            failed.result = Server::Enum::ApiResult::ERROR;
            return first.ok() && Encode(first.value()) == Encode(failed) ? ReplyOutcome::Marker
                                                                         : ReplyOutcome::Mismatch;
        }
    }
    const auto parsed = Server::DataType::internal::DecodeWithParser<T>(text);
    // Both must accept or both refuse; then the encodings, or the error messages, have to be
    // equal.
    if (first.ok() != parsed.ok() ||
        (first.ok() ? Encode(first.value()) != Encode(parsed.value())
                    : first.error().message != parsed.error().message)) {
        return ReplyOutcome::Mismatch;
    }
    if (!first.ok()) {
        return first.error().message.empty() ? ReplyOutcome::Mismatch : ReplyOutcome::Refused;
    }
    const std::string encoded = Encode(first.value());
    const auto second = Read<T>(encoded);
    // The second encoding must equal the first one, not the input text, which may be written
    // differently.
    if (!second.ok() || Encode(second.value()) != encoded) {
        return ReplyOutcome::Mismatch;
    }
    return ReplyOutcome::Decoded;
}

} // namespace

ReplyOutcome DecodeHttpBody(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return ReplyOutcome::Refused;
    }
    constexpr std::size_t kCount = boost::mp11::mp_size<AllHttpBodies>::value;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    // The remainder keeps any byte within the list, and mp_with_index turns it into a compile-time
    // index that selects the type.
    return boost::mp11::mp_with_index<kCount>(data[0] % kCount, [&](auto index) {
        return Check<boost::mp11::mp_at_c<AllHttpBodies, decltype(index)::value>>(text);
    });
}

} // namespace Jovanta::Fuzz
