#pragma once

#include "internal/StoreState.h"

#include <map>
#include <QByteArray>
#include <QString>
#include <string>
#include <variant>

namespace Jovanta::Rehearsal {

/// A loaded fixture: the store's data and the pictures its guests refer to, by path.
struct LoadedFixture {
    StoreState state;
    std::map<std::string, QByteArray> pictures;
};

/// Reads a fixture file: wire-shaped records under "store", "parties", "partyConfigs" and
/// "groupQuizzes", and "prizePictures" naming the prizes. The file is checked against the fixture
/// schema first, then for contradictions between its records; picture files it names beside it
/// are read, the other pictures drawn at start. Every refusal names the key it is about.
class FixtureLoader {
public:
    /// The fixture, or a text that says what is wrong with the file.
    static std::variant<LoadedFixture, QString> load(const QString& path);
    /// The fixture held in `text`, or what is wrong with it; `path` names the text in messages.
    static std::variant<LoadedFixture, QString> parse(const QByteArray& text, const QString& path);
};

} // namespace Jovanta::Rehearsal
