#include "internal/FixtureLoader.h"

#include "internal/PictureFactory.h"
#include "jovanta/wire/JsonCodec.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Jovanta::Rehearsal {
namespace {

template <class T> std::variant<T, QString> decodeValue(const QJsonValue& value, const char* what) {
    const auto text = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    auto result = DataType::Decode<T>(std::string_view(text.constData(), text.size()));
    if (!result.ok()) {
        return QStringLiteral("%1: %2").arg(QString::fromLatin1(what),
                                            QString::fromStdString(result.error().message));
    }
    return std::move(result).value();
}

bool acceptedPath(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

} // namespace

std::variant<LoadedFixture, QString> FixtureLoader::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
    }
    QJsonParseError parseError;
    const auto document = QJsonDocument::fromJson(file.readAll(), &parseError);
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
    if (fixture.state.store.storeCode.empty() || fixture.state.store.password.empty()) {
        return QStringLiteral("the fixture's store needs a store code and a password");
    }

    for (const auto& value : root.value("parties").toArray()) {
        auto party = decodeValue<DataType::Party>(value, "party");
        if (auto* error = std::get_if<QString>(&party)) {
            return *error;
        }
        PartyData data;
        data.party = std::get<DataType::Party>(party);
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
    for (const auto& value : root.value("partyConfigs").toArray()) {
        auto config = decodeValue<DataType::PartyConfig>(value, "partyConfig");
        if (auto* error = std::get_if<QString>(&config)) {
            return *error;
        }
        auto& decoded = std::get<DataType::PartyConfig>(config);
        if (auto* data = fixture.state.party(decoded.partyId)) {
            data->config = decoded;
        }
    }
    for (const auto& value : root.value("groupQuizzes").toArray()) {
        auto groups = decodeValue<DataType::GroupQuiz>(value, "groupQuiz");
        if (auto* error = std::get_if<QString>(&groups)) {
            return *error;
        }
        auto& decoded = std::get<DataType::GroupQuiz>(groups);
        if (auto* data = fixture.state.party(decoded.partyId)) {
            data->groups = decoded;
        }
    }
    int prizeNumber = 0;
    for (const auto& value : root.value("prizePictures").toArray()) {
        const auto object = value.toObject();
        auto* data = fixture.state.party(object.value("partyId").toInt());
        if (!data) {
            continue;
        }
        auto& rewards = object.value("content").toString() == QLatin1String("teamQuiz")
                            ? data->config.teamQuiz.rewards
                            : data->config.quiz.rewards;
        // The labels only tell a reader what the prizes are; each becomes one picture.
        const auto labels = object.value("labels").toArray();
        for (qsizetype i = 0; i < labels.size(); ++i) {
            rewards.push_back(PictureFactory::prize(++prizeNumber).toBase64().toStdString());
        }
    }

    for (const auto& data : fixture.state.parties) {
        for (const auto& guest : data.party.guests) {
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
