#pragma once

#include <QColor>

namespace Jovanta::Utility {

/// Contrast between text and its background as screens for reading measure it.
class TextContrast {
public:
    /// The contrast ratio of two opaque colours, from 1 (the same) to 21 (black on white).
    static double Ratio(const QColor& a, const QColor& b);
    /// `text` when it reads on `background` with at least `minimum`; else `text` darkened (its
    /// hue kept) just enough that it does, or black when no shade of it is enough.
    static QColor ReadableOn(const QColor& text, const QColor& background, double minimum);

    /// The least contrast of a selected list row's texts to the row's colour.
    static constexpr double kSelectedRow = 7.0;
    /// The colour `text` shows in on a selected list row of colour `row`: white turns black, any
    /// other colour is darkened, hue kept, until it reads with `kSelectedRow`.
    static QColor OnSelectedRow(const QColor& text, const QColor& row);
};

} // namespace Jovanta::Utility
