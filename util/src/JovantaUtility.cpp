/*
 * Turns wire codes, colour text, instants and pictures into what a screen shows, and Base64 text
 * back into pictures. Enumerations go through switches that give chosen values a label or colour
 * of their own; other labels come from the description in the code table, other text colours are
 * white, and a badge without a team is transparent. The width changes share one character mapper
 * and one offset. Picture functions handed a null image give back a null image or no value.
 */
#include "jovanta/util/JovantaUtility.h"

#include <QBuffer>
#include <QByteArray>
#include <QDateTime>
#include <QHashFunctions>
#include <QLocale>

namespace Jovanta::Utility {

using ::Jovanta::Server::Enum::Button;
using ::Jovanta::Server::Enum::Gender;
using ::Jovanta::Server::Enum::GuestCategory;
using ::Jovanta::Server::Enum::TeamColor;

namespace {

// The distance from a printable ASCII character to its full-width form: "A" is U+0041, and U+0041
// + 0xFEE0 = U+FF21.
constexpr char16_t kFullWidthOffset = 0xFEE0;
const QString kHorizontalBar = QStringLiteral("\u2015");

// An index past the end reads as 0, so callers may ask for digits of a text that is too short
// without checking its length first.
int HexDigit(std::string_view str, std::size_t index) {
    if (index >= str.size()) {
        return 0;
    }
    const char c = str[index];
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return 0;
}

// Two digits make one channel: "81" is 8 * 16 + 1 = 129, giving 129 / 255. A lone last digit
// counts as the high one, so "8" gives 128 / 255.
float HexPair(std::string_view str, std::size_t index) {
    return static_cast<float>(HexDigit(str, index) * 16 + HexDigit(str, index + 1)) / 255.0F;
}

// Maps one UTF-16 code unit to one, so the length never changes. The converters here alter only
// their own ranges, which leaves surrogate pairs intact.
template <class Convert> QString MapChars(const QString& str, Convert convert) {
    QString out = str;
    for (QChar& c : out) {
        c = QChar(convert(c.unicode()));
    }
    return out;
}

} // namespace

// A leading "#" must be removed by the caller: it would count as a 0 digit and shift the channels.
Rgba JovantaUtility::GetColorFromString(std::string_view str) {
    if (str.size() == 3 || str.size() == 4) {
        const auto channel = [&](std::size_t i) {
            // Dividing by 15 equals doubling the digit: "8" gives 8 / 15, the same as "88" with
            // 136 / 255.
            return HexDigit(str, i) / 15.0F;
        };
        return {channel(0), channel(1), channel(2), str.size() == 4 ? channel(3) : 1.0F};
    }
    // Alpha needs both of its digits; a seventh character alone is ignored and the colour stays
    // opaque. Empty text therefore gives opaque black, not transparent.
    return {HexPair(str, 0), HexPair(str, 2), HexPair(str, 4),
            str.size() > 7 ? HexPair(str, 6) : 1.0F};
}

// Badge colours differ from the text colours of the same teams: blue is the pure blue here but
// light blue as text, and green is the darker 16, 129, 0. Change the two switches separately.
Rgba JovantaUtility::GetTeamColor(TeamColor teamColor) {
    switch (teamColor) {
    case TeamColor::RED:
        return red;
    case TeamColor::BLUE:
        return blue;
    case TeamColor::YELLOW:
        return yellow;
    case TeamColor::GREEN:
        return GetColorFromString("108100");
    case TeamColor::PURPLE:
        return GetColorFromString("CC66CC");
    case TeamColor::ORANGE:
        return GetColorFromString("FF931E");
    default:
        return clear;
    }
}

QString JovantaUtility::FixCategoryText(GuestCategory value) {
    switch (value) {
    case GuestCategory::GROOM:
        return QStringLiteral("新郎本人");
    case GuestCategory::BRIDE:
        return QStringLiteral("新婦本人");
    case GuestCategory::GROOM_GUEST:
        return QStringLiteral("新郎ゲスト");
    case GuestCategory::BRIDE_GUEST:
        return QStringLiteral("新婦ゲスト");
    case GuestCategory::BOTH:
        return QStringLiteral("２人ゲスト");
    case GuestCategory::GUEST_OF_HONOR:
        return QStringLiteral("主賓本人");
    default:
        // Categories without a case above, such as COODINATOR, show their code table text.
        return ToQString(::Jovanta::Server::Enum::EnumUtils::GetDescription(value));
    }
}

// The letters are full-width, matching what ButtonIndexToStr returns when full width is asked for.
QString JovantaUtility::FixCategoryText(Button value) {
    switch (value) {
    case Button::A_BUTTON:
        return QStringLiteral("Ａ");
    case Button::B_BUTTON:
        return QStringLiteral("Ｂ");
    case Button::C_BUTTON:
        return QStringLiteral("Ｃ");
    case Button::D_BUTTON:
        return QStringLiteral("Ｄ");
    case Button::NEUTRAL:
        return kHorizontalBar;
    default:
        return ToQString(::Jovanta::Server::Enum::EnumUtils::GetDescription(value));
    }
}

QString JovantaUtility::FixCategoryText(TeamColor value) {
    if (value == TeamColor::NO_SETTING) {
        return kHorizontalBar;
    }
    return ToQString(::Jovanta::Server::Enum::EnumUtils::GetDescription(value));
}

Rgba JovantaUtility::GetTextColor(GuestCategory value) {
    switch (value) {
    case GuestCategory::GROOM:
        return colorDarkBlue;
    case GuestCategory::BRIDE:
        return red;
    case GuestCategory::COODINATOR:
        return colorDarkYellow;
    case GuestCategory::GROOM_GUEST:
        return colorLightBlue;
    case GuestCategory::BRIDE_GUEST:
        return magenta;
    // The guest of honour and guests of both sides have labels of their own but no colour, so they
    // end up here.
    default:
        return white;
    }
}

Rgba JovantaUtility::GetTextColor(Gender value) {
    switch (value) {
    case Gender::MAN:
        return colorLightBlue;
    case Gender::WOMAN:
        return magenta;
    default:
        return white;
    }
}

Rgba JovantaUtility::GetTextColor(Button value) {
    switch (value) {
    case Button::A_BUTTON:
        return red;
    case Button::B_BUTTON:
        return colorDarkBlue;
    case Button::C_BUTTON:
        return green;
    case Button::D_BUTTON:
        return colorDarkYellow;
    default:
        return white;
    }
}

Rgba JovantaUtility::GetTextColor(TeamColor value) {
    switch (value) {
    case TeamColor::RED:
        return red;
    case TeamColor::BLUE:
        return colorLightBlue;
    case TeamColor::YELLOW:
        return yellow;
    case TeamColor::GREEN:
        return green;
    case TeamColor::PURPLE:
        return GetColorFromString("CC66CC");
    case TeamColor::ORANGE:
        return GetColorFromString("FF931E");
    default:
        return white;
    }
}

// Digits that are already full-width lie outside the tested range, so a second call changes
// nothing.
QString JovantaUtility::ChangeNumToFullWidth(const QString& str) {
    return MapChars(str, [](char16_t c) {
        return (c >= u'0' && c <= u'9') ? static_cast<char16_t>(c + kFullWidthOffset) : c;
    });
}

QString JovantaUtility::ChangeAlphabetToFullWidth(const QString& str) {
    return MapChars(str, [](char16_t c) {
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        return letter ? static_cast<char16_t>(c + kFullWidthOffset) : c;
    });
}

// The inverse of ChangeAlphabetToFullWidth: U+FF21 - 0xFEE0 = U+0041. Full-width digits stay as
// they are.
QString JovantaUtility::ChangeAlphabetToHalfWidth(const QString& str) {
    return MapChars(str, [](char16_t c) {
        const bool letter = (c >= u'ａ' && c <= u'ｚ') || (c >= u'Ａ' && c <= u'Ｚ');
        return letter ? static_cast<char16_t>(c - kFullWidthOffset) : c;
    });
}

QString JovantaUtility::ButtonIndexToStr(int buttonIndex, bool fullWidth) {
    if (buttonIndex < 0 || buttonIndex > 3) {
        return {};
    }
    // The range check above keeps this within the four answers: index 2 gives "C".
    const QString letter(QChar(u'A' + buttonIndex));
    return fullWidth ? ChangeAlphabetToFullWidth(letter) : letter;
}

QString JovantaUtility::StringTimeFromUnixTime(std::int64_t unixTime,
                                               const std::optional<QString>& formatType) {
    // The value counts seconds, not milliseconds, since the start of 1970 in UTC.
    const QDateTime local = QDateTime::fromSecsSinceEpoch(unixTime, Qt::UTC).toLocalTime();
    if (formatType) {
        return local.toString(*formatType);
    }
    return QLocale::system().toString(local, QLocale::ShortFormat);
}

QImage JovantaUtility::TextureToTexture2D(const QImage& texture) {
    if (texture.isNull()) {
        return {};
    }
    // This format fixes the bytes in the order R, G, B, A whatever the processor's byte order.
    return texture.convertToFormat(QImage::Format_RGBA8888);
}

std::optional<QString> JovantaUtility::Texture2DToBase64(const QImage& image) {
    if (image.isNull()) {
        return std::nullopt;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // JPEG stores no alpha channel, so transparency does not survive the trip through Base64.
    image.save(&buffer, "JPEG", 75);
    return QString::fromLatin1(bytes.toBase64());
}

QImage JovantaUtility::Base64ToTexture2D(const QString& base64String) {
    // Strict decoding: a character outside the Base64 alphabet fails the whole text instead of
    // being skipped. A "data:image/png;base64," prefix must therefore be cut off first.
    auto decoded = QByteArray::fromBase64Encoding(base64String.toLatin1(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return {};
    }
    // The format is recognised from the bytes themselves, so no type has to be passed along.
    return QImage::fromData(*decoded);
}

std::optional<std::uint64_t> JovantaUtility::TextureFingerprint(const QImage& image) {
    if (image.isNull()) {
        return std::nullopt;
    }
    // Row by row: a frame's scan lines may carry padding whose bytes are not part of the picture.
    const auto rowBytes = static_cast<std::size_t>(image.width()) * (image.depth() / 8);
    // Starting from the size keeps frames with equal bytes but another shape apart: 2 by 1 starts
    // as 0x0000000200000001.
    std::uint64_t seed = static_cast<std::uint64_t>(image.width()) << 32 |
                         static_cast<std::uint32_t>(image.height());
    for (int y = 0; y < image.height(); ++y) {
        // Each row's hash seeds the next, so the order of rows counts as well. The bytes depend on
        // the pixel format, so compare only frames of the same format, and only within one run, as
        // Qt does not promise stable hash values.
        seed = qHashBits(image.constScanLine(y), rowBytes, static_cast<size_t>(seed));
    }
    return seed;
}

// Both parameters are taken by value so that they live in the coroutine while it waits; a
// reference could outlive its target.
Platform::TimedStep JovantaUtility::ScrollPositionChange(Platform::UiElement scrollRect,
                                                         float positionFloat) {
    co_await Platform::NextFrame();
    scrollRect.SetScrollPosition(positionFloat);
}

} // namespace Jovanta::Utility
