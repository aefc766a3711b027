/*
 * Checks when a newly decoded picture should replace the one on screen. Small generated pictures
 * go through IsWorthShowing, from a table of cases and once with a single altered pixel, and its
 * yes or no is compared with the expected one.
 */
#include "video/internal/PictureChange.h"

#include <gtest/gtest.h>
#include <string>

namespace Jovanta::Platform::Internal {
namespace {

// A still picture as a decoder writes it, with `changed` pixels (from the top left) moved by
// `levels` in every colour.
QImage Picture(int changed = 0, int levels = 0, QSize size = {64, 36}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0x1b, 0x2a, 0x49));
    // Pixels are counted row by row: at the default width of 64, 300 changed pixels fill rows 0 to
    // 3 and 44 pixels of row 4. `changed` must stay within the pixel count and no colour may pass
    // 255.
    for (int i = 0; i < changed; ++i) {
        const QColor c = image.pixelColor(i % size.width(), i / size.width());
        image.setPixelColor(i % size.width(), i / size.width(),
                            QColor(c.red() + levels, c.green() + levels, c.blue() + levels));
    }
    return image;
}

struct ChangeCase {
    std::string name;
    QImage shown;
    QImage next;
    qint64 shownForMs;
    bool worthShowing;
    friend void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }
};

class PictureChange : public testing::TestWithParam<ChangeCase> {};

TEST_P(PictureChange, ShownAndNext_IsWorthShowing_OnlyWhatSomeoneSeesOrAfterASecond) {
    EXPECT_EQ(IsWorthShowing(GetParam().shown, GetParam().next, GetParam().shownForMs),
              GetParam().worthShowing);
}

// Both limits are tested at their edges: a shift of exactly kUnseenLevels has to wait until
// kCatchUpMs is reached, while one level more shows at 0 ms.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureChange,
    testing::Values(
        ChangeCase{"NothingShownYet", QImage(), Picture(), 0, true},
        ChangeCase{"SamePixelsLongAfter", Picture(), Picture(), 60'000, false},
        ChangeCase{"RefinementJustShown", Picture(), Picture(300, kUnseenLevels), 100, false},
        ChangeCase{"RefinementAfterASecond", Picture(), Picture(300, kUnseenLevels), kCatchUpMs,
                   true},
        ChangeCase{"OnePixelSomeoneSees", Picture(), Picture(1, kUnseenLevels + 1), 0, true},
        ChangeCase{"OtherSize", Picture(), Picture(0, 0, {32, 18}), 0, true}),
    [](const auto& info) { return info.param.name; });

// Pixel (63, 35) is the bottom right corner of the 64 by 36 picture, so a comparison that stops
// early would miss it.
TEST(PictureChange, ChangeOnlyInTheLastPixel_IsWorthShowing_Seen) {
    QImage next = Picture();
    next.setPixelColor(63, 35, Qt::white);
    EXPECT_TRUE(IsWorthShowing(Picture(), next, 0));
}

} // namespace
} // namespace Jovanta::Platform::Internal
