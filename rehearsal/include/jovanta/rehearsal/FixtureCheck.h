#pragma once

#include <optional>
#include <QByteArray>
#include <QString>

namespace Jovanta::Rehearsal {

/// What the stand-in would refuse in the fixture `text`, read as the file `path` (picture files
/// it names are looked up beside that path), or nothing when it would play it.
std::optional<QString> CheckFixture(const QByteArray& text, const QString& path);

} // namespace Jovanta::Rehearsal
