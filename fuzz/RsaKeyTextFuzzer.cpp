#include "RsaKeyTextHarness.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <QLoggingCategory>

// The library's warnings on refused keys and payloads would be most of the run's output.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QLoggingCategory::setFilterRules(QStringLiteral("jovanta.*=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!Jovanta::Fuzz::RsaKeyTextsFailCleanly(data, size)) {
        std::abort();
    }
    return 0;
}
