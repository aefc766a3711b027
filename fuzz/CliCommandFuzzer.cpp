/*
 * Hands libFuzzer's start-up and per-input entry points to RigFuzzEntry, instantiated for
 * CliCommandRig, and returns its results unchanged.
 */
#include "CliCommandHarness.h"
#include "internal/RigFuzzEntry.h"

using Entry = Jovanta::Fuzz::RigFuzzEntry<Jovanta::Fuzz::CliCommandRig>;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    return Entry::Initialize(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return Entry::Feed(data, size);
}
