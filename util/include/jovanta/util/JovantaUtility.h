#pragma once

#include "jovanta/connection/QtText.h"
#include "jovanta/platform/TimedStep.h"
#include "jovanta/platform/ui/UiElement.h"
#include "jovanta/util/Rgba.h"
#include "jovanta/wire/enum/Button.h"
#include "jovanta/wire/enum/Gender.h"
#include "jovanta/wire/enum/GuestCategory.h"
#include "jovanta/wire/enum/TeamColor.h"
#include "jovanta/wire/EnumUtils.h"

#include <cstdint>
#include <optional>
#include <QImage>
#include <QString>
#include <string_view>

namespace Jovanta::Utility {

/// Stateless helpers that turn wire values into what the moderator sees.
class JovantaUtility {
public:
    static constexpr Rgba colorDarkBlue = Rgba::FromBytes(15, 94, 255);
    static constexpr Rgba colorLightBlue = Rgba::FromBytes(63, 169, 245);
    static constexpr Rgba colorDarkYellow = Rgba::FromBytes(245, 207, 26);
    static constexpr Rgba colorTappedRaw = Rgba::FromBytes(100, 255, 255);
    static constexpr Rgba colorOrange = Rgba::FromBytes(255, 147, 30);
    static constexpr Rgba colorPurple = Rgba::FromBytes(204, 102, 204);

    static constexpr Rgba red{1, 0, 0, 1};
    static constexpr Rgba blue{0, 0, 1, 1};
    static constexpr Rgba green{0, 1, 0, 1};
    static constexpr Rgba yellow{1, 0.92156863F, 0.015686275F, 1};
    static constexpr Rgba magenta{1, 0, 1, 1};
    static constexpr Rgba white{1, 1, 1, 1};
    static constexpr Rgba clear{0, 0, 0, 0};

    /// Hexadecimal colour text without "#": RGB or RGBA with one digit per channel, otherwise
    /// RRGGBB with an optional AA. Characters that are missing or not hex digits count as 0.
    static Rgba GetColorFromString(std::string_view str);

    /// A team's badge colour; transparent for no team.
    static Rgba GetTeamColor(::Jovanta::Server::Enum::TeamColor teamColor);

    /// The short label of a table cell.
    static QString FixCategoryText(::Jovanta::Server::Enum::GuestCategory value);
    static QString FixCategoryText(::Jovanta::Server::Enum::Button value);
    static QString FixCategoryText(::Jovanta::Server::Enum::TeamColor value);
    template <::Jovanta::Server::Enum::CodeTable E> static QString FixCategoryText(E value) {
        return ToQString(::Jovanta::Server::Enum::EnumUtils::GetDescription(value));
    }

    /// The colour of a table cell's text; white for values without a colour of their own.
    static Rgba GetTextColor(::Jovanta::Server::Enum::GuestCategory value);
    static Rgba GetTextColor(::Jovanta::Server::Enum::Gender value);
    static Rgba GetTextColor(::Jovanta::Server::Enum::Button value);
    static Rgba GetTextColor(::Jovanta::Server::Enum::TeamColor value);
    template <::Jovanta::Server::Enum::CodeTable E> static Rgba GetTextColor(E) { return white; }

    static QString ChangeNumToFullWidth(const QString& str);
    static QString ChangeAlphabetToFullWidth(const QString& str);
    static QString ChangeAlphabetToHalfWidth(const QString& str);

    /// 0..3 → "A".."D" (full-width when asked); any other index → "".
    static QString ButtonIndexToStr(int buttonIndex, bool fullWidth = false);

    /// The instant in the device's local time zone, with a custom pattern ("M/d H:mm:ss") or the
    /// locale's short date-and-time format.
    static QString StringTimeFromUnixTime(std::int64_t unixTime,
                                          const std::optional<QString>& formatType = std::nullopt);

    /// A CPU-readable 8-bit RGBA copy of a displayed frame; null for a null frame.
    static QImage TextureToTexture2D(const QImage& texture);
    /// The picture as JPEG (quality 75) in Base64; none for a null picture.
    static std::optional<QString> Texture2DToBase64(const QImage& image);
    /// A picture from Base64 PNG or JPEG bytes; null when the text or the bytes do not decode.
    static QImage Base64ToTexture2D(const QString& base64String);
    /// A cheap fingerprint of a frame's pixels, for noticing a frozen picture; none for no frame.
    static std::optional<std::uint64_t> TextureFingerprint(const QImage& image);

    /// Waits one frame (the new layout is known only then), then scrolls to `positionFloat`
    /// (0 = bottom, 1 = top).
    static Platform::TimedStep ScrollPositionChange(Platform::UiElement scrollRect,
                                                    float positionFloat);
};

} // namespace Jovanta::Utility
