/*
 * Turns a JSON fixture into the store state and the pictures that go with it. The text is read,
 * checked against the schema and then built up section by section, and the first problem found
 * ends the load with a message that names the place in the JSON. The order of the sections
 * matters: configurations, groups and prizes look up parties that must already be there, and
 * prizes are added to configurations already in place. The fixture being filled is local to the
 * parse, so a failed load hands nothing half built to the caller.
 */
#include "internal/FixtureLoader.h"

#include "internal/FixturePhotos.h"
#include "internal/FixtureSchema.h"
#include "internal/PictureFactory.h"
#include "jovanta/connection/QtText.h"
#include "jovanta/platform/RegularFile.h"
#include "jovanta/rehearsal/RehearsalOptions.h"
#include "jovanta/wire/EnumUtils.h"
#include "jovanta/wire/JsonCodec.h"

#include <map>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <set>

namespace Jovanta::Rehearsal {
namespace {

using Error = std::optional<QString>;

// Decode works on text, so the value is written out again as compact JSON first; `text` must
// outlive the call because Decode gets only a view of it. A value that is no object is decoded as
// an empty one. On failure the variant holds the message, prefixed with `at`.
template <class T>
std::variant<T, QString> decodeValue(const QJsonValue& value, const QString& at) {
    const auto text = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    auto result = DataType::Decode<T>(std::string_view(text.constData(), text.size()));
    if (!result.ok()) {
        return QStringLiteral("%1: %2").arg(at, QString::fromStdString(result.error().message));
    }
    return std::move(result).value();
}

template <class E> QString description(E value) {
    const auto text = Enum::EnumUtils::GetDescription(value);
    return ToQString(text);
}

// Decides both when a guest needs a made-up picture path and which paths get a drawn portrait, so
// the two uses must agree.
bool acceptedPath(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

// Builds one piece of an error's place: at("parties", 2) + at(".guests", 0) gives
// "parties[2].guests[0]". The dot belongs to the list name passed in.
QString at(const char* list, qsizetype index) {
    return QStringLiteral("%1[%2]").arg(QLatin1String(list)).arg(index);
}

bool isGuestOf(const PartyData& data, int guestId) {
    for (const auto& guest : data.party.guests) {
        if (guest.guestId == guestId) {
            return true;
        }
    }
    return false;
}

/// The parties' own contradictions: a guest listed twice, a leader of no team, one controller
/// held by two guests.
Error checkParties(const StoreState& state) {
    // Lives outside the party loop, so a controller may be held once in the whole fixture, whereas
    // `guestIds` starts afresh for each party and the same guest id may appear in two parties. The
    // value is the party id, then the guest id.
    std::map<int, std::pair<int, int>> controllerHolders;
    for (qsizetype p = 0; p < static_cast<qsizetype>(state.parties.size()); ++p) {
        const auto& party = state.parties[p].party;
        std::set<int> guestIds;
        for (qsizetype g = 0; g < static_cast<qsizetype>(party.guests.size()); ++g) {
            const auto& guest = party.guests[g];
            const QString where = at("parties", p) + at(".guests", g);
            if (!guestIds.insert(guest.guestId).second) {
                return QStringLiteral("%1.guestId: guest %2 is listed twice in party %3")
                    .arg(where)
                    .arg(guest.guestId)
                    .arg(party.partyId);
            }
            // Only the value 1 counts as leading; a guest with any other value may be without a
            // team.
            if (guest.teamLeader == 1 && (guest.team == Enum::TeamColor::NO_SETTING ||
                                          guest.team == Enum::TeamColor::NO_ENTRY)) {
                return QStringLiteral("%1.teamLeader: guest %2 leads no team (team %3, %4)")
                    .arg(where)
                    .arg(guest.guestId)
                    .arg(static_cast<int>(guest.team))
                    .arg(description(guest.team));
            }
            // Ids of 0 or below are not recorded, so any number of guests may share them.
            if (guest.controllerId > 0) {
                // try_emplace leaves an existing entry alone, so on a clash `holder` still names
                // the first guest and the message can point to both.
                const auto [holder, added] =
                    controllerHolders.try_emplace(guest.controllerId, party.partyId, guest.guestId);
                if (!added) {
                    return QStringLiteral("%1.controllerId: controller %2 is already guest %3's "
                                          "of party %4")
                        .arg(where)
                        .arg(guest.controllerId)
                        .arg(holder->second.second)
                        .arg(holder->second.first);
                }
            }
        }
    }
    return std::nullopt;
}

// Returns the first bad question, or nothing. `where` is the quiz's place, such as
// "partyConfigs[0].quiz", to which the question's index is added.
Error checkQuestions(const std::vector<DataType::Question>& questions, const PartyData& data,
                     const QString& where) {
    for (qsizetype q = 0; q < static_cast<qsizetype>(questions.size()); ++q) {
        const auto& question = questions[q];
        const QString path = where + at(".questions", q);
        const int answer = static_cast<int>(question.answer);
        const int choices = static_cast<int>(question.choices.size());
        // The answer is an index into the choices: with four choices 0 to 3 pass and 4 is refused.
        // ADLIB passes whatever the choices are, and it is the only answer a question without
        // choices can have.
        if (question.answer != Enum::Button::ADLIB && (answer < 0 || answer >= choices)) {
            return QStringLiteral("%1.answer: %2 is not one of the question's %3 choices (0 to "
                                  "%4 for A to %5) nor -1 (%6)")
                .arg(path)
                .arg(answer)
                .arg(choices)
                .arg(choices - 1)
                .arg(QChar(u'A' + std::max(choices - 1, 0)))
                .arg(description(Enum::Button::ADLIB));
        }
        // 0 stands for no featured guest, so it is not looked up.
        if (question.featuredGuestId != 0 && !isGuestOf(data, question.featuredGuestId)) {
            return QStringLiteral("%1.featuredGuestId: guest %2 is not a guest of party %3")
                .arg(path)
                .arg(question.featuredGuestId)
                .arg(data.party.partyId);
        }
    }
    return std::nullopt;
}

// Every member must be a guest of the same party as the groups; being a guest of another party in
// the fixture is not enough.
Error checkGroups(const DataType::GroupQuiz& groups, const PartyData& data, const QString& where) {
    for (qsizetype g = 0; g < static_cast<qsizetype>(groups.groups.size()); ++g) {
        const auto& members = groups.groups[g].guests;
        for (qsizetype m = 0; m < static_cast<qsizetype>(members.size()); ++m) {
            if (!isGuestOf(data, members[m])) {
                return QStringLiteral("%1.groups[%2].guests[%3]: guest %4 is not a guest of party "
                                      "%5")
                    .arg(where)
                    .arg(g)
                    .arg(m)
                    .arg(members[m])
                    .arg(data.party.partyId);
            }
        }
    }
    return std::nullopt;
}

/// A guest's group that the party's groups do not have.
Error checkGuestGroups(const StoreState& state) {
    // Reads the groups stored in the state, so it can run only after all of groupQuizzes has been
    // applied. An empty groupId means no group; in a party without groups, any other value is
    // refused.
    for (qsizetype p = 0; p < static_cast<qsizetype>(state.parties.size()); ++p) {
        const auto& data = state.parties[p];
        std::set<std::string> groupIds;
        for (const auto& group : data.groups.groups) {
            groupIds.insert(group.groupId);
        }
        for (qsizetype g = 0; g < static_cast<qsizetype>(data.party.guests.size()); ++g) {
            const auto& guest = data.party.guests[g];
            if (!guest.groupId.empty() && !groupIds.contains(guest.groupId)) {
                return QStringLiteral("%1.groupId: party %2 has no group \"%3\" in groupQuizzes")
                    .arg(at("parties", p) + at(".guests", g))
                    .arg(data.party.partyId)
                    .arg(QString::fromStdString(guest.groupId));
            }
        }
    }
    return std::nullopt;
}

/// The guests' photos: files the fixture names, else drawn pictures for every path.
Error addGuestPictures(const QJsonArray& parties, const QString& folder, LoadedFixture& fixture) {
    // Shared by all parties, since `pictures` is one map keyed by path and two parties could name
    // the same path.
    std::map<std::string, QString> photoOfPath;
    // A file named by many guests is read and checked once.
    std::map<QString, QByteArray> bytesOfPhoto;
    // The photo names are read from the raw JSON while the guests come from the decoded state, and
    // the two are matched by index. This relies on build() adding one party per JSON entry in the
    // same order, and on the guests keeping their order.
    for (qsizetype p = 0; p < parties.size(); ++p) {
        auto& data = fixture.state.parties[p];
        const auto guests = parties.at(p).toObject().value(QLatin1String("guests")).toArray();
        for (qsizetype g = 0; g < guests.size(); ++g) {
            const QString photo = guests.at(g).toObject().value(QLatin1String("photo")).toString();
            if (photo.isEmpty()) {
                continue;
            }
            auto& guest = data.party.guests[g];
            const QString where = at("parties", p) + at(".guests", g) + QStringLiteral(".photo");
            // A photo needs a path to be served under, so an unusable one is replaced. With store
            // code S1, party 7, guest 12 and photo "a.PNG" it becomes "/S1/7/guest_12.png"; every
            // ending other than .png gives "jpg".
            if (!acceptedPath(guest.picture)) {
                const QString suffix =
                    photo.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) ? "png" : "jpg";
                guest.picture = QStringLiteral("/%1/%2/guest_%3.%4")
                                    .arg(QString::fromStdString(fixture.state.store.storeCode))
                                    .arg(data.party.partyId)
                                    .arg(guest.guestId)
                                    .arg(suffix)
                                    .toStdString();
            }
            // Guests may share a path as long as they name the same photo. A different photo is
            // refused, as it would otherwise replace the earlier guest's picture.
            const auto [earlier, added] = photoOfPath.try_emplace(guest.picture, photo);
            if (!added && earlier->second != photo) {
                return QStringLiteral("%1: the picture %2 is already the file %3")
                    .arg(where, QString::fromStdString(guest.picture), earlier->second);
            }
            auto known = bytesOfPhoto.find(photo);
            if (known == bytesOfPhoto.end()) {
                auto bytes = FixturePhotos::load(folder, photo);
                if (auto* error = std::get_if<QString>(&bytes)) {
                    return where + QStringLiteral(": ") + *error;
                }
                known = bytesOfPhoto.emplace(photo, std::get<QByteArray>(std::move(bytes))).first;
            }
            fixture.pictures[guest.picture] = known->second;
        }
    }
    // A separate pass after all the files, so that a drawn portrait cannot take a path for which a
    // later guest names a file. Guests with neither a photo nor a path starting with a slash get
    // no picture.
    for (const auto& data : fixture.state.parties) {
        for (const auto& guest : data.party.guests) {
            if (acceptedPath(guest.picture) && !fixture.pictures.contains(guest.picture)) {
                fixture.pictures[guest.picture] =
                    PictureFactory::portrait(QString::fromStdString(guest.picture));
            }
        }
    }
    return std::nullopt;
}

// Appends to the rewards the party's configuration already holds, so several entries for one party
// add up in the order they are listed.
Error addPrizes(const QJsonArray& entries, const QString& folder, LoadedFixture& fixture) {
    // Counts across all entries and also counts prizes that come from files: after an entry with
    // two files, the next drawn prize is number 3.
    int prizeNumber = 0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const auto entry = entries.at(i).toObject();
        const int partyId = entry.value(QLatin1String("partyId")).toInt();
        auto* data = fixture.state.party(partyId);
        if (!data) {
            return QStringLiteral("%1.partyId: no party %2")
                .arg(at("prizePictures", i))
                .arg(partyId);
        }
        const auto labels = entry.value(QLatin1String("labels")).toArray();
        const auto files = entry.value(QLatin1String("files")).toArray();
        // Leaving `files` out asks for drawn prizes, but once the key is there its length must
        // match. An empty list beside two labels is therefore refused, and files.at(l) below stays
        // in range.
        if (entry.contains(QLatin1String("files")) && files.size() != labels.size()) {
            return QStringLiteral("%1.files: %2 files for %3 labels")
                .arg(at("prizePictures", i))
                .arg(files.size())
                .arg(labels.size());
        }
        // Any `content` other than "teamQuiz", a missing one included, goes to the quiz. `rewards`
        // is a reference, so the push_back calls below change the party's own configuration.
        auto& rewards = entry.value(QLatin1String("content")) == QLatin1String("teamQuiz")
                            ? data->config.teamQuiz.rewards
                            : data->config.quiz.rewards;
        // The labels only tell a reader what the prizes are; each becomes one picture.
        for (qsizetype l = 0; l < labels.size(); ++l) {
            ++prizeNumber;
            if (files.isEmpty()) {
                rewards.push_back(PictureFactory::prize(prizeNumber).toBase64().toStdString());
                continue;
            }
            auto bytes = FixturePhotos::load(folder, files.at(l).toString());
            if (auto* error = std::get_if<QString>(&bytes)) {
                return QStringLiteral("%1.files[%2]: %3")
                    .arg(at("prizePictures", i))
                    .arg(l)
                    .arg(*error);
            }
            rewards.push_back(std::get<QByteArray>(bytes).toBase64().toStdString());
        }
    }
    return std::nullopt;
}

// Writes the party id into every part, so a party with no entry in partyConfigs or groupQuizzes
// still carries its own id there.
PartyData emptyPartyData(const DataType::Party& party) {
    PartyData data;
    data.party = party;
    data.config.partyId = data.party.partyId;
    data.contents.partyId = data.party.partyId;
    data.contents.currentType = Enum::ContentsType::NOT_CHANGE;
    data.contents.controllerCtrlType = Enum::ControllerCtrlType::BUTTON_INVALID;
    data.contents.questionAnswer = Enum::Button::NEUTRAL;
    data.ranking.partyId = data.teamRanking.partyId = data.groupRanking.partyId =
        data.party.partyId;
    data.groups.partyId = data.bingo.partyId = data.party.partyId;
    return data;
}

// Fills `fixture` in place and returns the first problem, or nothing on success. After a problem
// the fixture is only partly filled and must not be used.
Error build(const QJsonObject& root, const QString& folder, LoadedFixture& fixture) {
    auto store = decodeValue<DataType::Store>(root.value("store"), QStringLiteral("store"));
    if (auto* error = std::get_if<QString>(&store)) {
        return *error;
    }
    fixture.state.store = std::get<DataType::Store>(store);

    const auto parties = root.value(QLatin1String("parties")).toArray();
    for (qsizetype i = 0; i < parties.size(); ++i) {
        auto party = decodeValue<DataType::Party>(parties.at(i), at("parties", i));
        if (auto* error = std::get_if<QString>(&party)) {
            return *error;
        }
        const auto& decoded = std::get<DataType::Party>(party);
        // Checked before the party is added, because the lookup is by id and would otherwise find
        // the new entry itself.
        if (fixture.state.party(decoded.partyId)) {
            return QStringLiteral("%1.partyId: party %2 is listed twice")
                .arg(at("parties", i))
                .arg(decoded.partyId);
        }
        fixture.state.parties.push_back(emptyPartyData(decoded));
    }
    // Waits until all parties are in, since a controller clash can lie between two of them.
    if (auto problem = checkParties(fixture.state)) {
        return problem;
    }

    // Every party has a configuration from the start, so a second entry for one can't be
    // recognised from the state; this set remembers which were given.
    std::set<int> configured;
    const auto configs = root.value(QLatin1String("partyConfigs")).toArray();
    for (qsizetype i = 0; i < configs.size(); ++i) {
        auto config = decodeValue<DataType::PartyConfig>(configs.at(i), at("partyConfigs", i));
        if (auto* error = std::get_if<QString>(&config)) {
            return *error;
        }
        auto& decoded = std::get<DataType::PartyConfig>(config);
        // Points into the state's list of parties. No party is added after the loop above, so the
        // pointer stays good while the entry is checked and stored.
        auto* data = fixture.state.party(decoded.partyId);
        if (!data) {
            return QStringLiteral("%1.partyId: no party %2")
                .arg(at("partyConfigs", i))
                .arg(decoded.partyId);
        }
        if (!configured.insert(decoded.partyId).second) {
            return QStringLiteral("%1.partyId: party %2 is configured twice")
                .arg(at("partyConfigs", i))
                .arg(decoded.partyId);
        }
        // Runs the same check over both quizzes; the first of each pair goes into the error's
        // place, as in "partyConfigs[0].teamQuiz.questions[2].answer".
        for (const auto& [quiz, questions] :
             {std::pair{".quiz", &decoded.quiz.questions},
              std::pair{".teamQuiz", &decoded.teamQuiz.questions}}) {
            if (auto problem = checkQuestions(*questions, *data,
                                              at("partyConfigs", i) + QLatin1String(quiz))) {
                return problem;
            }
        }
        // Replaces the whole configuration, rewards included, which is why the prize pictures are
        // added only after this loop.
        data->config = decoded;
    }

    std::set<int> grouped;
    const auto groupQuizzes = root.value(QLatin1String("groupQuizzes")).toArray();
    for (qsizetype i = 0; i < groupQuizzes.size(); ++i) {
        auto groups = decodeValue<DataType::GroupQuiz>(groupQuizzes.at(i), at("groupQuizzes", i));
        if (auto* error = std::get_if<QString>(&groups)) {
            return *error;
        }
        auto& decoded = std::get<DataType::GroupQuiz>(groups);
        auto* data = fixture.state.party(decoded.partyId);
        if (!data) {
            return QStringLiteral("%1.partyId: no party %2")
                .arg(at("groupQuizzes", i))
                .arg(decoded.partyId);
        }
        // Without this a second entry would silently replace the first one's groups, as the
        // assignment below overwrites them.
        if (!grouped.insert(decoded.partyId).second) {
            return QStringLiteral("%1.partyId: the groups of party %2 are listed twice")
                .arg(at("groupQuizzes", i))
                .arg(decoded.partyId);
        }
        if (auto problem = checkGroups(decoded, *data, at("groupQuizzes", i))) {
            return problem;
        }
        data->groups = decoded;
    }
    // Completes the check in the other direction: checkGroups looks from the groups to the guests,
    // this one from each guest to the groups.
    if (auto problem = checkGuestGroups(fixture.state)) {
        return problem;
    }
    if (auto problem =
            addPrizes(root.value(QLatin1String("prizePictures")).toArray(), folder, fixture)) {
        return problem;
    }
    if (auto problem = addGuestPictures(parties, folder, fixture)) {
        return problem;
    }
    // Comes last, so it runs only on a state that has passed every check.
    fixture.state.createControllers();
    return std::nullopt;
}

} // namespace

// Reads at most kMaxFixtureBytes. Read errors get the prefix "fixture: ", while problems in the
// content are prefixed with the path by parse().
std::variant<LoadedFixture, QString> FixtureLoader::load(const QString& path) {
    auto text = Platform::RegularFile::Read(path, RehearsalOptions::kMaxFixtureBytes);
    if (auto* error = std::get_if<QString>(&text)) {
        return QStringLiteral("fixture: ") + *error;
    }
    return parse(std::get<QByteArray>(text), path);
}

// Works on `text` alone and doesn't read `path`, which serves to prefix the errors and to find the
// folder that photo and prize files are loaded from.
std::variant<LoadedFixture, QString> FixtureLoader::parse(const QByteArray& text,
                                                          const QString& path) {
    QJsonParseError parseError;
    const auto document = QJsonDocument::fromJson(text, &parseError);
    // Text that fails to parse gives a null document, so this one test catches broken JSON as well
    // as a top-level array.
    if (!document.isObject()) {
        return QStringLiteral("%1 is not a JSON object: %2").arg(path, parseError.errorString());
    }
    const auto root = document.object();
    // Must come before build(), which reads with toArray, toInt and toString: these turn a missing
    // or wrongly typed value into an empty list, 0 or empty text without any error.
    if (auto problem = FixtureSchema::check(root)) {
        return path + QStringLiteral(": ") + *problem;
    }
    LoadedFixture fixture;
    if (auto problem = build(root, QFileInfo(path).absolutePath(), fixture)) {
        return path + QStringLiteral(": ") + *problem;
    }
    return fixture;
}

} // namespace Jovanta::Rehearsal
