/*
 * Aborts when an accepted picture path would lead off the image host, so that the fuzzer records
 * the input.
 */
#include "PicturePathHarness.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!Jovanta::Fuzz::AcceptedPictureStaysOnImageHost(data, size)) {
        std::abort();
    }
    return 0;
}
