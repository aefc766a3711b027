#pragma once

#include <optional>
#include <QJsonObject>
#include <QString>

namespace Jovanta::Rehearsal {

/// The fixture's JSON Schema (fixtures/fixture.schema.json, compiled in) and the check of a
/// fixture against it. The check knows the keywords that schema uses: type, properties,
/// required, additionalProperties false, items, maxItems, enum, const, oneOf of constants,
/// minimum, minLength, pattern and $ref into $defs; a schema with any other keyword is refused,
/// so the file and the check cannot drift apart unnoticed.
class FixtureSchema {
public:
    /// The compiled-in schema.
    static const QJsonObject& schema();
    /// What is wrong with `document`, beginning with the path of the key ("parties[0].status"),
    /// or nothing when it conforms.
    static std::optional<QString> check(const QJsonObject& document);
    /// The same against another schema of the same keywords.
    static std::optional<QString> check(const QJsonValue& document, const QJsonObject& schema);
};

} // namespace Jovanta::Rehearsal
