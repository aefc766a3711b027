#include "PictureBytesHarness.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <QGuiApplication>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!Jovanta::Fuzz::PictureBytesDecodeSafely(data, size)) {
        std::abort();
    }
    return 0;
}
