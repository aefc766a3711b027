#include "ModelFeedHarness.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <QCoreApplication>
#include <QLoggingCategory>

namespace {

Jovanta::Fuzz::ModelFeedRig* g_rig = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Lives as long as the process: the rig's network thread needs it to the end.
    new QCoreApplication(*argc, *argv);
    // Every text is logged by the connection and the model; at fuzzing speed that is only noise.
    QLoggingCategory::setFilterRules("jovanta.*=false\nqt.*=false");
    g_rig = new Jovanta::Fuzz::ModelFeedRig();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto problem = g_rig->Feed(data, size)) {
        std::fprintf(stderr, "broken promise: %s\n", problem->c_str());
        std::abort();
    }
    return 0;
}
