#pragma once

#include <QImage>
#include <QtGlobal>

namespace Jovanta::Platform::Internal {

/// Whether a newly decoded picture is worth showing in place of the one on screen, shown for
/// `shownForMs`. Every picture shown redraws the whole window, and an encoder refining a still
/// picture sends frame after frame that differ from it by a few colour levels in a few hundred
/// pixels: those wait, for up to a second, so the screen is never more than a few levels off and
/// not for longer than that. The same pixels again (a waiting screen) are never worth it.
bool IsWorthShowing(const QImage& shown, const QImage& next, qint64 shownForMs);

/// Refinements of a still picture stay within about 8 levels; a change anyone sees (a clock's
/// digit, a caption, motion) differs by a hundred and more.
inline constexpr int kUnseenLevels = 8;
inline constexpr qint64 kCatchUpMs = 1000;

} // namespace Jovanta::Platform::Internal
