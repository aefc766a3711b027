/*
 * Checks the static helpers of JovantaUtility: colour parsing and lookup, short labels, character
 * width, time formatting and image conversion. Most tests are tables that call one helper per row
 * and compare the result with a literal. The colour tests lean on each other: GetColorFromString
 * is pinned by its own table and then supplies the expected green for GetTeamColor. The image
 * tests build their frames with Pattern. Only the time test touches state shared by the whole
 * process, the TZ variable, and it puts that back before it ends.
 */
#include "jovanta/util/JovantaUtility.h"

#include "jovanta/wire/enum/ContentsType.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

using Jovanta::Utility::JovantaUtility;
using Jovanta::Utility::Rgba;
using namespace Jovanta::Server::Enum;

namespace {

// One row: the text to parse and the channels expected from it, each between 0 and 1.
struct ColorCase {
    const char* text;
    Rgba expected;
};

// GoogleTest finds this by argument-dependent lookup and would otherwise dump the struct's bytes.
// The quotes keep the empty text visible in a test name.
void PrintTo(const ColorCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class ColorFromString : public testing::TestWithParam<ColorCase> {};

TEST_P(ColorFromString, GetColorFromString_Text_Channels) {
    const auto& c = GetParam();
    EXPECT_EQ(JovantaUtility::GetColorFromString(c.text), c.expected) << c.text;
}

// Two digits make a channel over 255, as 0x81 = 129 gives 129/255. In the three and four digit
// forms each digit is a channel over 15, so the 8 in "0F08" gives alpha 8/15. Alpha is 1 when the
// text has none.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorFromString,
    testing::Values(ColorCase{"108100", Rgba{16 / 255.0F, 129 / 255.0F, 0, 1}},
                    ColorCase{"FFF", Rgba{1, 1, 1, 1}}, ColorCase{"0F08", Rgba{0, 1, 0, 8 / 15.0F}},
                    ColorCase{"FF931E80", Rgba{1, 147 / 255.0F, 30 / 255.0F, 128 / 255.0F}},
                    ColorCase{"ff931e", Rgba{1, 147 / 255.0F, 30 / 255.0F, 1}},
                    // Too short or not hex: what is missing reads as 0, nothing throws.
                    ColorCase{"12", Rgba{18 / 255.0F, 0, 0, 1}},
                    ColorCase{"zz0000", Rgba{0, 0, 0, 1}}, ColorCase{"", Rgba{0, 0, 0, 1}}));

TEST(JovantaUtilityColors, TeamAndTextColors_GreenAndBlue_Differ) {
    // The badge and the text of the same team deliberately use different greens and blues.
    EXPECT_EQ(JovantaUtility::GetTeamColor(TeamColor::GREEN),
              JovantaUtility::GetColorFromString("108100"));
    EXPECT_EQ(JovantaUtility::GetTextColor(TeamColor::GREEN), JovantaUtility::green);
    EXPECT_EQ(JovantaUtility::GetTeamColor(TeamColor::BLUE), JovantaUtility::blue);
    EXPECT_EQ(JovantaUtility::GetTextColor(TeamColor::BLUE), JovantaUtility::colorLightBlue);
}

TEST(JovantaUtilityColors, GetTeamColor_NoTeam_Transparent) {
    // The cast 77 must end up like the two members that mean no team: alpha 0, not an opaque
    // fallback colour.
    for (auto team : {TeamColor::NO_SETTING, TeamColor::NO_ENTRY, static_cast<TeamColor>(77)}) {
        // The parentheses are needed because the preprocessor would split the macro's arguments at
        // the commas inside the braces.
        EXPECT_EQ(JovantaUtility::GetTeamColor(team), (Rgba{0, 0, 0, 0}));
    }
    EXPECT_EQ(JovantaUtility::GetTeamColor(TeamColor::ORANGE), JovantaUtility::colorOrange);
    EXPECT_EQ(JovantaUtility::GetTeamColor(TeamColor::PURPLE), JovantaUtility::colorPurple);
}

TEST(JovantaUtilityColors, GetTextColor_Table_ColourPerValue) {
    EXPECT_EQ(JovantaUtility::GetTextColor(GuestCategory::GROOM), JovantaUtility::colorDarkBlue);
    EXPECT_EQ(JovantaUtility::GetTextColor(GuestCategory::BRIDE), JovantaUtility::red);
    EXPECT_EQ(JovantaUtility::GetTextColor(GuestCategory::COODINATOR),
              JovantaUtility::colorDarkYellow);
    EXPECT_EQ(JovantaUtility::GetTextColor(GuestCategory::BRIDE_GUEST), JovantaUtility::magenta);
    EXPECT_EQ(JovantaUtility::GetTextColor(GuestCategory::OTHER), JovantaUtility::white);
    EXPECT_EQ(JovantaUtility::GetTextColor(Gender::WOMAN), JovantaUtility::magenta);
    // A number cast to the enum falls back to white instead of failing.
    EXPECT_EQ(JovantaUtility::GetTextColor(static_cast<Gender>(5)), JovantaUtility::white);
    EXPECT_EQ(JovantaUtility::GetTextColor(Button::C_BUTTON), JovantaUtility::green);
    EXPECT_EQ(JovantaUtility::GetTextColor(Button::NEUTRAL), JovantaUtility::white);
    EXPECT_EQ(JovantaUtility::GetTextColor(TeamColor::YELLOW), JovantaUtility::yellow);
    EXPECT_EQ(JovantaUtility::GetTextColor(ContentsType::QUIZ), JovantaUtility::white);
}

TEST(JovantaUtilityTexts, FixCategoryText_Table_ShortLabels) {
    // The helper calls run while the array is built, so the loop below only compares. A failure
    // prints both texts but not which call produced them.
    const std::pair<QString, QString> cases[] = {
        {JovantaUtility::FixCategoryText(GuestCategory::GROOM), "新郎本人"},
        {JovantaUtility::FixCategoryText(GuestCategory::BOTH), "２人ゲスト"},
        {JovantaUtility::FixCategoryText(GuestCategory::GUEST_OF_HONOR), "主賓本人"},
        {JovantaUtility::FixCategoryText(GuestCategory::OTHER), "その他"},
        {JovantaUtility::FixCategoryText(GuestCategory::COODINATOR), "幹事"},
        {JovantaUtility::FixCategoryText(Button::A_BUTTON), "Ａ"},
        {JovantaUtility::FixCategoryText(Button::D_BUTTON), "Ｄ"},
        {JovantaUtility::FixCategoryText(Button::NEUTRAL), "\u2015"},
        {JovantaUtility::FixCategoryText(Button::ADLIB), "アドリブ"},
        {JovantaUtility::FixCategoryText(TeamColor::NO_SETTING), "\u2015"},
        {JovantaUtility::FixCategoryText(TeamColor::RED), "赤"},
        {JovantaUtility::FixCategoryText(static_cast<TeamColor>(42)), "UNKNOWN"},
    };
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual, expected);
    }
}

TEST(JovantaUtilityTexts, WidthConversions_MixedText_OnlyTheirCharacters) {
    EXPECT_EQ(JovantaUtility::ChangeNumToFullWidth("第10問"), "第１０問");
    EXPECT_EQ(JovantaUtility::ChangeNumToFullWidth("第１０問"), "第１０問");
    // '/' is the character just before '0' in ASCII, so this guards the lower edge of the digit
    // range.
    EXPECT_EQ(JovantaUtility::ChangeNumToFullWidth("a9/"), "a９/");
    EXPECT_EQ(JovantaUtility::ChangeAlphabetToFullWidth("Az09-"), "Ａｚ09-");
    EXPECT_EQ(JovantaUtility::ChangeAlphabetToHalfWidth("Ａｚ０Q"), "Az０Q");
    // These four are the direct neighbours of the letter ranges: '@' and '[' around A to Z, '`'
    // and '{' around a to z. A range test that is off by one would change one of them.
    EXPECT_EQ(JovantaUtility::ChangeAlphabetToFullWidth("[`{@"), "[`{@");
}

TEST(JovantaUtilityTexts, ButtonIndexToStr_Indexes_LettersOrEmpty) {
    EXPECT_EQ(JovantaUtility::ButtonIndexToStr(0), "A");
    EXPECT_EQ(JovantaUtility::ButtonIndexToStr(3, true), "Ｄ");
    // Four letters exist, so 4 is the first index past the end; it and -1 give an empty text.
    EXPECT_EQ(JovantaUtility::ButtonIndexToStr(4, true), "");
    EXPECT_EQ(JovantaUtility::ButtonIndexToStr(-1, false), "");
}

TEST(JovantaUtilityTexts, StringTimeFromUnixTime_JapanTime_LocalPattern) {
    const char* previous = std::getenv("TZ");
    // The value is copied because the setenv call below may invalidate the pointer that getenv
    // returned.
    const std::string saved = previous ? previous : "";
    setenv("TZ", "Asia/Tokyo", 1);
    // Makes the C library read TZ again; setenv alone need not change the zone in use.
    tzset();
    // Second 0 is midnight UTC, which is 9:00 in Tokyo at UTC+9. The checks do not stop the test
    // on failure, so the restoring code below still runs.
    EXPECT_EQ(JovantaUtility::StringTimeFromUnixTime(0, QString("M/d H:mm:ss")), "1/1 9:00:00");
    EXPECT_EQ(JovantaUtility::StringTimeFromUnixTime(1700000000, QString("M/d H:mm:ss")),
              "11/15 7:13:20");
    EXPECT_FALSE(JovantaUtility::StringTimeFromUnixTime(0).isEmpty());
    // A variable that was unset must be unset again, since an empty TZ is not the same as none.
    if (previous) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

// Makes a 64 by 36 frame of one colour with a single white pixel in row 10. The column must lie in
// 0 to 63.
QImage Pattern(QColor color, int dot) {
    QImage image(64, 36, QImage::Format_RGB32);
    image.fill(color);
    image.setPixelColor(dot, 10, Qt::white);
    return image;
}

TEST(JovantaUtilityImages, Base64_RoundTrip_SameSize) {
    const QImage frame = Pattern(Qt::darkBlue, 3);
    const auto text = JovantaUtility::Texture2DToBase64(frame);
    ASSERT_TRUE(text.has_value());
    const QImage decoded = JovantaUtility::Base64ToTexture2D(*text);
    // Only the size is compared, so this test does not notice changed pixel values.
    EXPECT_EQ(decoded.size(), frame.size());
    EXPECT_FALSE(JovantaUtility::Texture2DToBase64(QImage()).has_value());
    EXPECT_TRUE(JovantaUtility::Base64ToTexture2D("not base64 at all!").isNull());
    // This text is well-formed Base64, unlike the one above, but its bytes hold no image; both
    // give a null image.
    EXPECT_TRUE(JovantaUtility::Base64ToTexture2D("aGVsbG8=").isNull());
}

TEST(JovantaUtilityImages, TextureToTexture2D_AnyFrame_ReadableRgba) {
    const QImage copy = JovantaUtility::TextureToTexture2D(Pattern(Qt::red, 1));
    EXPECT_EQ(copy.format(), QImage::Format_RGBA8888);
    EXPECT_EQ(copy.size(), QSize(64, 36));
    // The white dot sits at (1, 10), so the corner still shows the fill colour.
    EXPECT_EQ(copy.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_TRUE(JovantaUtility::TextureToTexture2D(QImage()).isNull());
}

TEST(JovantaUtilityImages, TextureFingerprint_OnePixelChanged_Differs) {
    const auto a = JovantaUtility::TextureFingerprint(Pattern(Qt::black, 3));
    // A second image object with equal pixels: the fingerprint has to depend on content, not on
    // the object.
    const auto same = JovantaUtility::TextureFingerprint(Pattern(Qt::black, 3));
    const auto moved = JovantaUtility::TextureFingerprint(Pattern(Qt::black, 4));
    // The optionals are dereferenced below, so the test must stop here if one is empty.
    ASSERT_TRUE(a && same && moved);
    EXPECT_EQ(*a, *same);
    EXPECT_NE(*a, *moved);
    EXPECT_FALSE(JovantaUtility::TextureFingerprint(QImage()).has_value());
}

} // namespace
