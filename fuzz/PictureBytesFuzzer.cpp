#include "PictureBytesHarness.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <QGuiApplication>

// fontconfig keeps pattern copies it never frees once Qt has asked it for a font (an SVG with
// text); nothing of ours is in those stacks.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept for the whole process: destroyed at exit it would leave the font caches it filled
    // looking leaked.
    static const QGuiApplication* const app = new QGuiApplication(*argc, *argv);
    static_cast<void>(app);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!Jovanta::Fuzz::PictureBytesDecodeSafely(data, size)) {
        std::abort();
    }
    return 0;
}
