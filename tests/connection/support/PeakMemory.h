#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define JOVANTA_PEAK_MEMORY_FROM_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define JOVANTA_PEAK_MEMORY_FROM_HEAP 1
#endif

#ifdef JOVANTA_PEAK_MEMORY_FROM_HEAP
#include <sanitizer/allocator_interface.h>
#endif

namespace Jovanta::Testing {

/// The process's peak memory, measured from a starting point: the kernel's high-water mark is
/// reset on construction, so what an earlier step of the same process held does not count.
/// Each test runs in a process of its own, so nothing else shares the figure.
///
/// Under the address and thread sanitizers the resident figure is mostly the sanitizer's own:
/// freed blocks wait in a quarantine (256 MB) and carry guard zones, or every byte touched has
/// shadow memory of its own. There the peak is that of the bytes the program holds on the heap,
/// counted from the allocator's hooks.
class PeakMemory {
public:
    PeakMemory() {
#ifdef JOVANTA_PEAK_MEMORY_FROM_HEAP
        static const bool installed =
            __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree) != 0;
        (void)installed;
        m_start = Heap().live.load();
        Heap().peak.store(m_start);
#else
        std::ofstream("/proc/self/clear_refs") << "5";
        m_start = Read("VmRSS:");
#endif
    }
    /// Bytes the peak rose above the memory held at the start.
    std::int64_t rise() const {
#ifdef JOVANTA_PEAK_MEMORY_FROM_HEAP
        return Heap().peak.load() - m_start;
#else
        return Read("VmHWM:") - m_start;
#endif
    }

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
#ifdef JOVANTA_PEAK_MEMORY_FROM_HEAP
    struct HeapBytes {
        std::atomic<std::int64_t> live{0};
        std::atomic<std::int64_t> peak{0};
    };
    static HeapBytes& Heap() {
        static HeapBytes bytes;
        return bytes;
    }
    static void OnMalloc(const volatile void*, std::size_t size) {
        const std::int64_t now = Heap().live.fetch_add(static_cast<std::int64_t>(size)) +
                                 static_cast<std::int64_t>(size);
        std::int64_t peak = Heap().peak.load();
        while (now > peak && !Heap().peak.compare_exchange_weak(peak, now)) {
        }
    }
    static void OnFree(const volatile void* block) {
        Heap().live.fetch_sub(static_cast<std::int64_t>(__sanitizer_get_allocated_size(block)));
    }
#endif

    std::int64_t m_start = 0;
};

} // namespace Jovanta::Testing
