// Contrast ratios and the shades a highlighted row's texts take.

#include "jovanta/util/TextContrast.h"

#include "jovanta/util/JovantaUtility.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using Jovanta::Utility::TextContrast;

// These are the two ends of the scale. White has relative luminance 1 and black 0, so their ratio
// is (1 + 0.05) / (0 + 0.05) = 21, while a colour against itself gives 1.
TEST(TextContrast, Ratio_KnownPairs) {
    EXPECT_NEAR(TextContrast::Ratio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(TextContrast::Ratio(Qt::white, Qt::black), 21.0, 1e-9) << "either order";
    EXPECT_NEAR(TextContrast::Ratio(Qt::yellow, Qt::yellow), 1.0, 1e-9);
}

// Whichever branch a case takes, the returned colour must reach the requested ratio. `kept` tells
// whether the text colour already did and so has to come back unchanged.
TEST(TextContrast, ReadableOn_KeepsWhatReads_DarkensWhatDoesNot) {
    struct Case {
        QColor text;
        QColor background;
        bool kept;
    };
    // On pure yellow (luminance about 0.93), black reaches about 19.6:1 and the dark blue about
    // 14.9:1, both above 7. Red reaches only about 3.7:1 and magenta about 2.9:1, so these must be
    // darkened.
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
            // Black would pass the ratio check too, so this line is what rules it out as a
            // shortcut.
            EXPECT_GT(shown.value(), 0) << "not black: the colour still tells";
            // Hue is in whole degrees, and rounding the channels of a darker shade can shift it
            // slightly, hence the tolerance.
            EXPECT_NEAR(shown.hue(), c.text.hue(), 2);
        }
    }
}

// Black on this grey gives only about 5.3:1, so no darker red can meet the target and the result
// falls back to black.
TEST(TextContrast, ReadableOn_NoShadeReads_Black) {
    // Even black cannot reach 21:1 on a grey background.
    EXPECT_EQ(TextContrast::ReadableOn(Qt::red, QColor(128, 128, 128), 21.0), QColor(Qt::black));
}

// Every text colour a list row can have, on both yellows a selected row takes (the guest list's
// and the option list's and leader panel's): each reads, white turns black, the rest keep their
// hue.
TEST(TextContrast, OnSelectedRow_EveryListColourReadsOnEitherYellow) {
    using Jovanta::Utility::JovantaUtility;
    namespace Enum = Jovanta::Server::Enum;
    // The second member only labels the trace, so that a failure tells which group the colour came
    // from.
    std::vector<std::pair<QColor, const char*>> texts = {
        {JovantaUtility::white.ToQColor(), "white"},
        {JovantaUtility::magenta.ToQColor(), "magenta"},
    };
    for (const auto category :
         {Enum::GuestCategory::GROOM, Enum::GuestCategory::BRIDE, Enum::GuestCategory::COODINATOR,
          Enum::GuestCategory::GROOM_GUEST, Enum::GuestCategory::BRIDE_GUEST}) {
        texts.emplace_back(JovantaUtility::GetTextColor(category).ToQColor(), "category");
    }
    for (const auto gender : {Enum::Gender::MAN, Enum::Gender::WOMAN}) {
        texts.emplace_back(JovantaUtility::GetTextColor(gender).ToQColor(), "gender");
    }
    for (const auto button : {Enum::Button::A_BUTTON, Enum::Button::B_BUTTON,
                              Enum::Button::C_BUTTON, Enum::Button::D_BUTTON}) {
        texts.emplace_back(JovantaUtility::GetTextColor(button).ToQColor(), "button");
    }
    for (const auto team :
         {Enum::TeamColor::RED, Enum::TeamColor::BLUE, Enum::TeamColor::YELLOW,
          Enum::TeamColor::GREEN, Enum::TeamColor::PURPLE, Enum::TeamColor::ORANGE}) {
        texts.emplace_back(JovantaUtility::GetTextColor(team).ToQColor(), "team");
    }
    for (const QColor& row : {QColor(Qt::yellow), JovantaUtility::yellow.ToQColor()}) {
        for (const auto& [text, kind] : texts) {
            SCOPED_TRACE(std::string(kind) + " " + text.name().toStdString() + " on " +
                         row.name().toStdString());
            const QColor shown = TextContrast::OnSelectedRow(text, row);
            EXPECT_GE(TextContrast::Ratio(shown, row), TextContrast::kSelectedRow);
            // White has no hue (QColor reports -1), so it is held to exact black instead of the
            // hue check.
            if (text == QColor(Qt::white)) {
                EXPECT_EQ(shown, QColor(Qt::black));
            } else {
                // A black or grey added to the list would need its own branch, as black has value
                // 0 and fails here.
                EXPECT_GT(shown.value(), 0) << "not black: the colour still tells";
                EXPECT_NEAR(shown.hue(), text.hue(), 2);
            }
        }
    }
}

} // namespace
