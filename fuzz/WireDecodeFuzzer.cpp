/*
 * Hands each input to the decoder check and aborts on a mismatch; refused texts are normal.
 */
#include "WireFuzzHarness.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (Jovanta::Fuzz::DecodeNotificationRoundTrip(data, size) ==
        Jovanta::Fuzz::RoundTrip::Mismatch) {
        std::abort();
    }
    return 0;
}
