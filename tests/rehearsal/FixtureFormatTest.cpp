// The fixture format as written down: the schema keeps step with the wire records and code tables,
// the moderator's page lists every key and code, and its example plays through the stand-in.
#include "internal/FixtureSchema.h"
#include "jovanta/util/JovantaUtility.h"
#include "jovanta/wire/CodeTable.h"
#include "RehearsalHarness.h"
#include "ScriptSteps.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <set>

namespace Jovanta::Rehearsal::Testing {
namespace {

// Reduces several descriptions of one format to a common form and compares them. Codes become
// lists of number and text, and records become sets of keys, taken once from the compiled wire
// types and once from the schema. The page is searched as plain text, so its headings and table
// rows must keep the exact spacing the patterns use. The last test starts a server on the example
// file and plays its quiz. The source directory must be defined as a string literal, because
// QStringLiteral takes nothing else.
const QString kSource = QStringLiteral(JOVANTA_SOURCE_DIR);

// The check is not fatal, since the function returns a value. An unreadable file is reported with
// its path, and the caller goes on with empty bytes.
QByteArray read(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// An unknown name gives an empty object and no error, so a missing definition shows up in the
// comparisons as an empty list or set.
QJsonObject definition(const QString& name) {
    return FixtureSchema::schema().value("$defs").toObject().value(name).toObject();
}

/// A code table's codes and display texts, as the wire declares them.
template <class E> std::vector<std::pair<int, QString>> wireCodes() {
    std::vector<std::pair<int, QString>> codes;
    // The argument serves only to choose the table by its type; its value is the same zero for
    // each enum.
    for (const auto& entry : jovantaCodeTable(E{})) {
        codes.emplace_back(static_cast<int>(entry.value),
                           QString::fromUtf8(entry.description.data(),
                                             static_cast<qsizetype>(entry.description.size())));
    }
    return codes;
}

// Reads each code from a oneOf entry, the number from const and the text from title. The lists are
// compared as vectors, so the schema must also keep the order of the wire's table.
std::vector<std::pair<int, QString>> schemaCodes(const QString& name) {
    std::vector<std::pair<int, QString>> codes;
    for (const auto& code : definition(name).value("oneOf").toArray()) {
        codes.emplace_back(code.toObject().value("const").toInt(),
                           code.toObject().value("title").toString());
    }
    return codes;
}

// Built on the first call and shared by the schema test and the page test. A new code table must
// be added here to be covered by both.
const std::vector<std::pair<QString, std::vector<std::pair<int, QString>>>>& codeTables() {
    static const std::vector<std::pair<QString, std::vector<std::pair<int, QString>>>> tables{
        {"Gender", wireCodes<Enum::Gender>()},
        {"GuestCategory", wireCodes<Enum::GuestCategory>()},
        {"PartyStatus", wireCodes<Enum::PartyStatus>()},
        {"PartyType", wireCodes<Enum::PartyType>()},
        {"JoinPartyType", wireCodes<Enum::JoinPartyType>()},
        {"TeamColor", wireCodes<Enum::TeamColor>()},
        {"QuestionType", wireCodes<Enum::QuestionType>()},
        {"Button", wireCodes<Enum::Button>()}};
    return tables;
}

TEST(FixtureSchema, CodeTables_EveryCodeWithItsDisplayText) {
    for (const auto& [name, codes] : codeTables()) {
        EXPECT_EQ(schemaCodes(name), codes) << name.toStdString();
    }
}

// Encodes a default T and reads the keys back from the JSON, so the set holds just the keys that
// the encoder writes for a default value.
template <class T> std::set<QString> wireKeys() {
    const auto keys =
        QJsonDocument::fromJson(QByteArray::fromStdString(DataType::Encode(T{}))).object().keys();
    return {keys.begin(), keys.end()};
}

std::set<QString> schemaKeys(const QString& name) {
    const auto keys = definition(name).value("properties").toObject().keys();
    return {keys.begin(), keys.end()};
}

TEST(FixtureSchema, Records_TheWireRecordsKeys) {
    auto guest = wireKeys<DataType::Guest>();
    guest.insert(QStringLiteral("photo")); // the fixture's own: a picture file beside it
    // The sets must be equal, so the check works both ways: a key added to a wire record fails
    // until the schema has it, and a key found only in the schema fails as well.
    const std::vector<std::pair<QString, std::set<QString>>> records{
        {"Store", wireKeys<DataType::Store>()},
        {"Party", wireKeys<DataType::Party>()},
        {"Guest", guest},
        {"PartyConfig", wireKeys<DataType::PartyConfig>()},
        {"Program", wireKeys<DataType::Program>()},
        {"Quiz", wireKeys<DataType::Quiz>()},
        {"TeamQuiz", wireKeys<DataType::TeamQuiz>()},
        {"Question", wireKeys<DataType::Question>()},
        {"Choice", wireKeys<DataType::Choice>()},
        {"CountShow", wireKeys<DataType::CountShow>()},
        {"GroupQuiz", wireKeys<DataType::GroupQuiz>()},
        {"Group", wireKeys<DataType::Group>()}};
    for (const auto& [name, keys] : records) {
        EXPECT_EQ(schemaKeys(name), keys) << name.toStdString();
    }
}

TEST(FixtureSchema, KeywordItDoesNotCheck_Refused) {
    // The value "a" satisfies the type, so the keyword format is the only thing left to complain
    // about.
    const QJsonObject schema{{"type", "string"}, {"format", "email"}};
    const auto problem = FixtureSchema::check(QJsonValue("a"), schema);
    ASSERT_TRUE(problem);
    EXPECT_THAT(problem->toStdString(), testing::HasSubstr("\"format\", which is not checked"));
}

TEST(FixtureSchema, DemoFixture_Conforms) {
    const auto demo = QJsonDocument::fromJson(read(RehearsalOptions::demoFixturePath())).object();
    EXPECT_EQ(FixtureSchema::check(demo), std::nullopt);
}

const QString& page() {
    static const QString text = QString::fromUtf8(read(kSource + "/docs/fixtures.md"));
    return text;
}

TEST(FixturePage, EveryKeyOfEveryObject) {
    const auto defs = FixtureSchema::schema().value("$defs").toObject();
    // The null name stands for the top level, whose keys lie in the schema itself and not under
    // $defs.
    QStringList objects = {QString()};
    for (auto it = defs.begin(); it != defs.end(); ++it) {
        // Definitions without properties, such as the code lists, have no keys to look up; the
        // next test covers those.
        if (it.value().toObject().contains("properties")) {
            objects << it.key();
        }
    }
    for (const auto& name : objects) {
        const auto keys = name.isEmpty()
                              ? FixtureSchema::schema().value("properties").toObject().keys()
                              : definition(name).value("properties").toObject().keys();
        // The closing backtick is part of the search, so "### `Question`" does not stop at the
        // heading of `QuestionType`.
        const QString heading = name.isEmpty() ? "### Top level" : "### `" + name + "`";
        const auto section = page().indexOf(heading);
        ASSERT_GE(section, 0) << heading.toStdString();
        const auto end = page().indexOf("\n### ", section + 1);
        // Keys are looked up within their own section, because several objects may share a key and
        // another object's row must not count.
        const QString table = page().mid(section, end - section);
        for (const auto& key : keys) {
            EXPECT_TRUE(table.contains("| `" + key + "` |"))
                << name.toStdString() << "." << key.toStdString();
        }
    }
}

TEST(FixturePage, EveryCodeWithItsDisplayText) {
    for (const auto& [name, codes] : codeTables()) {
        const auto section = page().indexOf("### `" + name + "`");
        ASSERT_GE(section, 0) << name.toStdString();
        const QString table = page().mid(section, page().indexOf("\n### ", section + 1) - section);
        for (const auto& [code, text] : codes) {
            EXPECT_TRUE(table.contains(QStringLiteral("| %1 | %2 |").arg(code).arg(text)))
                << name.toStdString() << " " << code;
        }
    }
}

TEST(FixturePage, GuestCategories_AsTheGuestListShowsThem) {
    for (const auto& [code, text] : wireCodes<Enum::GuestCategory>()) {
        const QString shown =
            Utility::JovantaUtility::FixCategoryText(static_cast<Enum::GuestCategory>(code));
        // The first arg fills %1 with the code, and the second fills %2 and %3 in one pass. A row
        // found here begins with the two cells that the test above looks for, so the guest
        // categories can satisfy both tests with one table.
        EXPECT_TRUE(page().contains(QStringLiteral("| %1 | %2 | %3 |").arg(code).arg(text, shown)))
            << code;
    }
}

TEST(FixturePage, ExampleIsTheExampleFile) {
    // Finds the first json block whose braces stand at the start of their lines. The lazy match
    // ends at the first closing brace directly before a fence, and the option lets the dot run
    // across line breaks.
    const QRegularExpression block(QStringLiteral("```json\n(\\{.*?\n\\})\n```"),
                                   QRegularExpression::DotMatchesEverythingOption);
    const auto match = block.match(page());
    ASSERT_TRUE(match.hasMatch());
    // Parsed documents are compared, so indentation and the order of keys may differ between the
    // page and the file.
    EXPECT_EQ(QJsonDocument::fromJson(match.captured(1).toUtf8()),
              QJsonDocument::fromJson(read(kSource + "/docs/fixtures/example.json")));
}

TEST(FixturePage, Example_QuizPlaysToTheEnd) {
    const QString example = kSource + "/docs/fixtures/example.json";
    // The login below uses the example's own store code and password, because the server runs on
    // this fixture and not on the demo.
    const auto store = QJsonDocument::fromJson(read(example)).object().value("store").toObject();
    auto server = startServer(kPlayTime, example);
    ASSERT_TRUE(server);
    server->forceAnswer(1);
    auto client =
        Client::moderator(server->port(), "tablet-1", false, store.value("password").toString(),
                          store.value("storeCode").toString());
    ASSERT_TRUE(client->waitLoggedIn());
    Walk walk(*client);
    const std::string steps = walk.run(Type::QUIZ);
    EXPECT_THAT(steps, testing::StartsWith("10*"));
    EXPECT_THAT(steps, testing::EndsWith(" 10120")) << steps;
    // Checks the received messages as well, from the first one on; an empty result means that no
    // step departed from the script.
    EXPECT_THAT(stepsAgainstTheScript(client->received(), 0), testing::IsEmpty());
}

} // namespace
} // namespace Jovanta::Rehearsal::Testing
