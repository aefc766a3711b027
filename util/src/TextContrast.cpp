/*
 * Measures contrast by luminance and darkens text until it reads on its background. Channels are
 * made linear, weighted into one luminance and compared as a ratio; ReadableOn searches shades of
 * the text with that ratio, and OnSelectedRow calls it with a fixed minimum.
 */
#include "jovanta/util/TextContrast.h"

#include <algorithm>
#include <cmath>

namespace Jovanta::Utility {

namespace {

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
    return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) +
           0.0722 * Linear(colour.blueF());
}

// In 8-bit channels, rounded down: what a template's colour property keeps of it.
QColor Scaled(const QColor& colour, double factor) {
    const auto channel = [factor](double value) {
        return static_cast<int>(std::floor(value * factor * 255.0));
    };
    return QColor::fromRgb(channel(colour.redF()), channel(colour.greenF()),
                           channel(colour.blueF()));
}

} // namespace

double TextContrast::Ratio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The 0.05 keeps black from dividing by zero: white on black is 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor TextContrast::ReadableOn(const QColor& text, const QColor& background, double minimum) {
    if (Ratio(text, background) >= minimum) {
        return text;
    }
    if (Ratio(QColor(Qt::black), background) < minimum) {
        return QColor(Qt::black);
    }
    // Darker shades only: the brightest one that reads is found by halving the interval.
    double low = 0;
    double high = 1;
    // The low end passes throughout, since 0 is black and was checked above; that is why it is
    // returned. 24 halvings go far below one 8-bit step.
    for (int step = 0; step < 24; ++step) {
        const double middle = (low + high) / 2;
        (Ratio(Scaled(text, middle), background) >= minimum ? low : high) = middle;
    }
    return Scaled(text, low);
}

QColor TextContrast::OnSelectedRow(const QColor& text, const QColor& row) {
    if (text == QColor(Qt::white)) {
        return QColor(Qt::black);
    }
    return ReadableOn(text, row, kSelectedRow);
}

} // namespace Jovanta::Utility
