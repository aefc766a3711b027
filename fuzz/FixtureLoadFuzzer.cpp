/*
 * Runs each input through FixtureLoadProblem and aborts on a broken promise, which libFuzzer
 * reports as a crash.
 */
#include "FixtureLoadHarness.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <QGuiApplication>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Pictures are painted; no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never deleted, so that it exists for every input.
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto problem = Jovanta::Fuzz::FixtureLoadProblem(data, size)) {
        std::fprintf(stderr, "broken promise: %s\n", problem->c_str());
        std::abort();
    }
    return 0;
}
