#pragma once

#include <QByteArray>
#include <QString>

namespace Jovanta::Rehearsal {

/// Small PNG pictures made at start, so the image host and the prizes need no files.
class PictureFactory {
public:
    /// A portrait-like picture whose colours follow from `seed` (the same seed, the same bytes).
    static QByteArray portrait(const QString& seed);
    /// A prize picture: a wrapped box in a colour chosen by its number.
    static QByteArray prize(int number);
};

} // namespace Jovanta::Rehearsal
