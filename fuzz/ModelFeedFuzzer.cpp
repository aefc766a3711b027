/*
 * Passes libFuzzer's start-up and per-input calls on to RigFuzzEntry, instantiated for
 * ModelFeedRig, and returns its results unchanged.
 */
#include "internal/RigFuzzEntry.h"
#include "ModelFeedHarness.h"

using Entry = Jovanta::Fuzz::RigFuzzEntry<Jovanta::Fuzz::ModelFeedRig>;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    return Entry::Initialize(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return Entry::Feed(data, size);
}
