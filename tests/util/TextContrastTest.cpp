// Contrast ratios and the shades a highlighted row's texts take.

#include "jovanta/util/TextContrast.h"

#include <gtest/gtest.h>

namespace {

using Jovanta::Utility::TextContrast;

TEST(TextContrast, Ratio_KnownPairs) {
    EXPECT_NEAR(TextContrast::Ratio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(TextContrast::Ratio(Qt::white, Qt::black), 21.0, 1e-9) << "either order";
    EXPECT_NEAR(TextContrast::Ratio(Qt::yellow, Qt::yellow), 1.0, 1e-9);
}

TEST(TextContrast, ReadableOn_KeepsWhatReads_DarkensWhatDoesNot) {
    struct Case {
        QColor text;
        QColor background;
        bool kept;
    };
    const Case cases[] = {
        {Qt::black, Qt::yellow, true},    {QColor(0, 0, 128), Qt::yellow, true},
        {Qt::yellow, Qt::yellow, false},  {QColor(63, 169, 245), Qt::yellow, false},
        {Qt::magenta, Qt::yellow, false}, {Qt::red, Qt::yellow, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.name().toStdString());
        const QColor shown = TextContrast::ReadableOn(c.text, c.background, 7.0);
        EXPECT_GE(TextContrast::Ratio(shown, c.background), 7.0);
        if (c.kept) {
            EXPECT_EQ(shown, c.text);
        } else {
            EXPECT_LT(shown.value(), c.text.value()) << "a darker shade";
            EXPECT_GT(shown.value(), 0) << "not black: the colour still tells";
            EXPECT_NEAR(shown.hue(), c.text.hue(), 2);
        }
    }
}

TEST(TextContrast, ReadableOn_NoShadeReads_Black) {
    // Even black cannot reach 21:1 on a grey background.
    EXPECT_EQ(TextContrast::ReadableOn(Qt::red, QColor(128, 128, 128), 21.0), QColor(Qt::black));
}

} // namespace
