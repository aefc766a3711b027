#pragma once

#include <QColor>

namespace Jovanta::Utility {

/// A colour with float channels from 0 to 1, exact as computed (QColor would round to 16 bits).
struct Rgba {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    /// From 8-bit channel values.
    static constexpr Rgba FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0F, g / 255.0F, b / 255.0F, a / 255.0F};
    }

    [[nodiscard]] QColor ToQColor() const { return QColor::fromRgbF(r, g, b, a); }

    friend constexpr bool operator==(const Rgba&, const Rgba&) = default;
};

} // namespace Jovanta::Utility
