/*
 * Turns a JSON fixture into the start state of the simulated store, together with the generated
 * pictures its guests refer to. Parties are read first, since the configs, groups and prizes that
 * follow are attached to them by party id. Each step either succeeds or ends the whole load with a
 * message, so a caller gets a complete fixture or a text and never a half-filled state. Prizes are
 * appended to the configs, so they have to come after the configs are in place. Portraits and
 * controllers are made at the end, when all the lists have been accepted.
 */
#include "internal/FixtureLoader.h"

#include "internal/PictureFactory.h"
#include "jovanta/wire/JsonCodec.h"

#include <map>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Jovanta::Rehearsal {
namespace {

// Decode() works on text, so the value is written out again as compact JSON and then decoded into
// the wire record. The result holds either the record or a message that starts with `what`, which
// tells the reader what kind of entry failed.
template <class T> std::variant<T, QString> decodeValue(const QJsonValue& value, const char* what) {
    if (!value.isObject()) {
        return QStringLiteral("%1: not a JSON object").arg(QString::fromLatin1(what));
    }
    const auto text = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    auto result = DataType::Decode<T>(std::string_view(text.constData(), text.size()));
    if (!result.ok()) {
        return QStringLiteral("%1: %2").arg(QString::fromLatin1(what),
                                            QString::fromStdString(result.error().message));
    }
    return std::move(result).value();
}

// Only paths from the root get a portrait, as the image host looks its pictures up by a path with
// a leading slash. The test for empty comes first because front() must not be called on an empty
// string.
bool acceptedPath(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

/// The list under `key`: absent is an empty list, anything but an array is refused.
std::variant<QJsonArray, QString> listOf(const QJsonObject& root, const char* key) {
    const auto value = root.value(QLatin1String(key));
    // A missing key reads as undefined and is fine. An explicit null is a value of its own and
    // falls through to the refusal below.
    if (value.isUndefined()) {
        return QJsonArray();
    }
    if (!value.isArray()) {
        return QStringLiteral("\"%1\" must be a list").arg(QLatin1String(key));
    }
    return value.toArray();
}

} // namespace

std::variant<LoadedFixture, QString> FixtureLoader::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
    }
    return parse(file.readAll(), path);
}

std::variant<LoadedFixture, QString> FixtureLoader::parse(const QByteArray& text,
                                                          const QString& path) {
    QJsonParseError parseError;
    const auto document = QJsonDocument::fromJson(text, &parseError);
    // False for text that does not parse and also for valid JSON with another root, such as an
    // array, so one check covers both.
    if (!document.isObject()) {
        return QStringLiteral("%1 is not a JSON object: %2").arg(path, parseError.errorString());
    }
    const auto root = document.object();
    LoadedFixture fixture;

    auto store = decodeValue<DataType::Store>(root.value("store"), "store");
    if (auto* error = std::get_if<QString>(&store)) {
        return *error;
    }
    fixture.state.store = std::get<DataType::Store>(store);
    // The HTTP calls compare these two values with what a request carries, so a store without them
    // is refused at the start.
    if (fixture.state.store.storeCode.empty() || fixture.state.store.password.empty()) {
        return QStringLiteral("the fixture's store needs a store code and a password");
    }

    std::map<std::string, QJsonArray> lists;
    // All four lists are checked for their type before any entry is read.
    for (const char* key : {"parties", "partyConfigs", "groupQuizzes", "prizePictures"}) {
        auto list = listOf(root, key);
        if (auto* error = std::get_if<QString>(&list)) {
            return QStringLiteral("%1: %2").arg(path, *error);
        }
        lists[key] = std::get<QJsonArray>(list);
    }
    for (const auto& value : lists["parties"]) {
        auto party = decodeValue<DataType::Party>(value, "party");
        if (auto* error = std::get_if<QString>(&party)) {
            return *error;
        }
        PartyData data;
        data.party = std::get<DataType::Party>(party);
        // Later entries and requests find a party by its id alone, so each id may occur only once.
        if (fixture.state.party(data.party.partyId)) {
            return QStringLiteral("party %1 is listed twice").arg(data.party.partyId);
        }
        // Every record of the party carries the party id itself. Filling it in here keeps the
        // records consistent for a party that the later lists do not mention.
        data.config.partyId = data.party.partyId;
        data.contents.partyId = data.party.partyId;
        data.contents.currentType = Enum::ContentsType::NOT_CHANGE;
        data.contents.controllerCtrlType = Enum::ControllerCtrlType::BUTTON_INVALID;
        data.contents.questionAnswer = Enum::Button::NEUTRAL;
        data.ranking.partyId = data.teamRanking.partyId = data.groupRanking.partyId =
            data.party.partyId;
        data.groups.partyId = data.bingo.partyId = data.party.partyId;
        fixture.state.parties.push_back(std::move(data));
    }
    for (const auto& value : lists["partyConfigs"]) {
        auto config = decodeValue<DataType::PartyConfig>(value, "partyConfig");
        if (auto* error = std::get_if<QString>(&config)) {
            return *error;
        }
        auto& decoded = std::get<DataType::PartyConfig>(config);
        auto* data = fixture.state.party(decoded.partyId);
        if (!data) {
            return QStringLiteral("partyConfig: no party %1").arg(decoded.partyId);
        }
        // Replaces the whole config, so the last of several entries for one party counts. It would
        // also wipe out rewards added earlier, which is why the prize pictures are handled further
        // down.
        data->config = decoded;
    }
    for (const auto& value : lists["groupQuizzes"]) {
        auto groups = decodeValue<DataType::GroupQuiz>(value, "groupQuiz");
        if (auto* error = std::get_if<QString>(&groups)) {
            return *error;
        }
        auto& decoded = std::get<DataType::GroupQuiz>(groups);
        auto* data = fixture.state.party(decoded.partyId);
        if (!data) {
            return QStringLiteral("groupQuiz: no party %1").arg(decoded.partyId);
        }
        // Replaces the party's groups as a whole; a second entry for the same party does not add
        // to the first.
        data->groups = decoded;
    }
    int prizeNumber = 0;
    for (const auto& value : lists["prizePictures"]) {
        // A misspelt entry would otherwise leave its prizes out without a word.
        const auto object = value.toObject();
        const auto partyId = object.value("partyId");
        const auto content = object.value("content");
        const auto labelList = object.value("labels");
        if (!value.isObject() || !partyId.isDouble() ||
            partyId.toDouble() != static_cast<double>(partyId.toInt()) ||
            !(content.isUndefined() || content == QLatin1String("quiz") ||
              content == QLatin1String("teamQuiz")) ||
            !labelList.isArray()) {
            return QStringLiteral("prizePictures: each entry needs a whole partyId, a content of "
                                  "\"quiz\" or \"teamQuiz\" and a list of labels");
        }
        auto* data = fixture.state.party(partyId.toInt());
        if (!data) {
            return QStringLiteral("prizePictures: no party %1").arg(partyId.toInt());
        }
        // An entry without "content" belongs to the quiz. The pictures are appended after any
        // rewards that the config already lists.
        auto& rewards = content == QLatin1String("teamQuiz") ? data->config.teamQuiz.rewards
                                                             : data->config.quiz.rewards;
        // The labels only tell a reader what the prizes are; each becomes one picture.
        const auto labels = labelList.toArray();
        for (qsizetype i = 0; i < labels.size(); ++i) {
            // The number runs on across all entries: three labels in the first and two in the
            // second give prizes 1 to 5. The picture is stored as Base64 text because the rewards
            // are strings.
            rewards.push_back(PictureFactory::prize(++prizeNumber).toBase64().toStdString());
        }
    }

    for (const auto& data : fixture.state.parties) {
        for (const auto& guest : data.party.guests) {
            // Guests who share a path share one picture, which is made the first time the path
            // turns up.
            if (acceptedPath(guest.picture) && !fixture.pictures.contains(guest.picture)) {
                fixture.pictures[guest.picture] =
                    PictureFactory::portrait(QString::fromStdString(guest.picture));
            }
        }
    }
    fixture.state.createControllers();
    return fixture;
}

} // namespace Jovanta::Rehearsal
