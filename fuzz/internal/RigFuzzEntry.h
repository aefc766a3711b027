#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <QCoreApplication>
#include <QLoggingCategory>

namespace Jovanta::Fuzz {

/// The libFuzzer entries of a harness built as a rig: one rig for the whole run, fed every input;
/// a promise the rig finds broken ends the run like a crash.
template <class Rig> class RigFuzzEntry {
public:
    static int Initialize(int* argc, char*** argv) {
        // Lives as long as the process: a rig's network thread needs it to the end.
        new QCoreApplication(*argc, *argv);
        // Every text and request is logged; at fuzzing speed that is only noise.
        QLoggingCategory::setFilterRules("jovanta.*=false\nqt.*=false");
        s_rig = new Rig();
        return 0;
    }

    static int Feed(const std::uint8_t* data, std::size_t size) {
        if (const auto problem = s_rig->Feed(data, size)) {
            std::fprintf(stderr, "broken promise: %s\n", problem->c_str());
            std::abort();
        }
        return 0;
    }

private:
    static inline Rig* s_rig = nullptr;
};

} // namespace Jovanta::Fuzz
