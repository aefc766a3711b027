#include "PictureChange.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Jovanta::Platform::Internal {

namespace {

// The largest difference of one colour level between two pictures of one size and format, or
// some value above `limit` once one is found.
int LargestDifference(const QImage& a, const QImage& b, int limit) {
    const auto rowBytes = static_cast<std::size_t>(a.bytesPerLine());
    int largest = 0;
    for (int y = 0; y < a.height() && largest <= limit; ++y) {
        const uchar* rowA = a.constScanLine(y);
        const uchar* rowB = b.constScanLine(y);
        // Most rows of two frames of a still picture are the same, and memcmp finds that fast.
        if (std::memcmp(rowA, rowB, rowBytes) == 0) {
            continue;
        }
        for (std::size_t i = 0; i < rowBytes; ++i) {
            largest = std::max(largest, std::abs(int{rowA[i]} - int{rowB[i]}));
        }
    }
    return largest;
}

} // namespace

bool IsWorthShowing(const QImage& shown, const QImage& next, qint64 shownForMs) {
    if (shown.isNull() || shown.size() != next.size() || shown.format() != next.format()) {
        return true;
    }
    const int difference = LargestDifference(shown, next, kUnseenLevels);
    return difference > kUnseenLevels || (difference > 0 && shownForMs >= kCatchUpMs);
}

} // namespace Jovanta::Platform::Internal
