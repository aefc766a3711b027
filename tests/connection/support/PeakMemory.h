#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace Jovanta::Testing {

/// The process's peak resident memory, measured from a starting point: the kernel's high-water
/// mark is reset on construction, so what an earlier step of the same process held does not
/// count. Each test runs in a process of its own, so nothing else shares the figure.
class PeakMemory {
public:
    PeakMemory() {
        std::ofstream("/proc/self/clear_refs") << "5";
        m_start = Read("VmRSS:");
    }
    /// Bytes the peak rose above the resident memory at the start.
    std::int64_t rise() const { return Read("VmHWM:") - m_start; }

    static std::int64_t Read(const std::string& field) {
        std::ifstream status("/proc/self/status");
        std::string key;
        while (status >> key) {
            std::int64_t kib = 0;
            if (key == field && status >> kib) {
                return kib * 1024;
            }
            status.ignore(1 << 20, '\n');
        }
        return 0;
    }

private:
    std::int64_t m_start = 0;
};

} // namespace Jovanta::Testing
