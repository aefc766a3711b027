/*
 * Parses the fixture with the loader and keeps only its error text, so the verdict is the loader's
 * own.
 */
#include "jovanta/rehearsal/FixtureCheck.h"

#include "internal/FixtureLoader.h"

namespace Jovanta::Rehearsal {

std::optional<QString> CheckFixture(const QByteArray& text, const QString& path) {
    auto loaded = FixtureLoader::parse(text, path);
    if (auto* error = std::get_if<QString>(&loaded)) {
        return *error;
    }
    return std::nullopt;
}

} // namespace Jovanta::Rehearsal
