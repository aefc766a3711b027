/*
 * Parses the bytes as a fixture and checks that what the loader accepted is consistent in itself.
 * A refusal only has to carry a reason; an accepted fixture goes through the store check, then the
 * parties one by one, then the pictures and last the controllers. Each check returns the first
 * problem it finds, and that ends the run. Nothing is kept between calls.
 */
#include "FixtureLoadHarness.h"

#include "internal/FixtureLoader.h"

#include <algorithm>
#include <QImage>
#include <set>

namespace Jovanta::Fuzz {

namespace {

using Rehearsal::LoadedFixture;
using Rehearsal::PartyData;
using Problem = std::optional<std::string>;

// The party's own id is the reference for its records: a ranking of party 4 inside party 3 gives
// "party 3 holds a record of party 4". Empty reward strings are reported too, for the single quiz
// and the team quiz alike.
Problem PartyProblem(const PartyData& data) {
    const int id = data.party.partyId;
    const std::string party = "party " + std::to_string(id);
    for (const int recordParty : {data.config.partyId, data.contents.partyId, data.ranking.partyId,
                                  data.teamRanking.partyId, data.groupRanking.partyId,
                                  data.groups.partyId, data.bingo.partyId}) {
        if (recordParty != id) {
            return party + " holds a record of party " + std::to_string(recordParty);
        }
    }
    for (const auto* rewards : {&data.config.quiz.rewards, &data.config.teamQuiz.rewards}) {
        for (const std::string& reward : *rewards) {
            if (reward.empty()) {
                return party + " has a prize without a picture";
            }
        }
    }
    return std::nullopt;
}

// Checks both directions: each guest path must have bytes that decode as a PNG, and each stored
// picture must be named by some guest. Two guests may share one path, as the paths are gathered in
// a set.
Problem PictureProblem(const LoadedFixture& fixture) {
    std::set<std::string> paths;
    for (const PartyData& data : fixture.state.parties) {
        for (const auto& guest : data.party.guests) {
            // Only values that start with '/' are treated as picture paths; others, the empty one
            // included, need no picture.
            if (!guest.picture.starts_with('/')) {
                continue;
            }
            paths.insert(guest.picture);
            const auto picture = fixture.pictures.find(guest.picture);
            if (picture == fixture.pictures.end() ||
                QImage::fromData(picture->second, "PNG").isNull()) {
                return "no picture for " + guest.picture;
            }
        }
    }
    for (const auto& [path, bytes] : fixture.pictures) {
        if (!paths.contains(path)) {
            return "a picture nobody refers to: " + path;
        }
    }
    return std::nullopt;
}

// Ties controllers and guests together from both sides, first from each controller to its guest,
// then from each guest to the set of ids gathered on the way.
Problem ControllerProblem(const LoadedFixture& fixture) {
    std::set<int> ids;
    for (const auto& controller : fixture.state.controllers) {
        // insert reports false for an id already in the set, so of two controllers with id 5 the
        // second is named. The set holds positive ids alone, because the first test cuts the
        // insert short.
        if (controller.controllerId <= 0 || !ids.insert(controller.controllerId).second) {
            return "controller " + std::to_string(controller.controllerId) +
                   " is not a distinct positive id";
        }
        // Party, guest and controller id must all match: a guest with the right id in another
        // party does not count.
        const bool owned = std::any_of(
            fixture.state.parties.begin(), fixture.state.parties.end(), [&](const PartyData& d) {
                return d.party.partyId == controller.partyId &&
                       std::any_of(d.party.guests.begin(), d.party.guests.end(),
                                   [&](const auto& guest) {
                                       return guest.guestId == controller.guestId &&
                                              guest.controllerId == controller.controllerId;
                                   });
            });
        if (!owned) {
            return "controller " + std::to_string(controller.controllerId) +
                   " belongs to no guest that has it";
        }
    }
    for (const PartyData& data : fixture.state.parties) {
        for (const auto& guest : data.party.guests) {
            // Zero or less means that the guest has no controller, so there is nothing to look up.
            if (guest.controllerId > 0 && !ids.contains(guest.controllerId)) {
                return "guest " + std::to_string(guest.guestId) + " has no controller " +
                       std::to_string(guest.controllerId);
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> FixtureLoadProblem(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    auto loaded = Rehearsal::FixtureLoader::parse(text, QStringLiteral("fixture.json"));
    if (const auto* refusal = std::get_if<QString>(&loaded)) {
        return refusal->trimmed().isEmpty() ? Problem("refused without saying why") : std::nullopt;
    }
    const LoadedFixture& fixture = std::get<LoadedFixture>(loaded);
    if (fixture.state.store.storeCode.empty() || fixture.state.store.password.empty()) {
        return "loaded a store without a store code or a password";
    }
    std::set<int> partyIds;
    for (const PartyData& party : fixture.state.parties) {
        // Checked before the controllers, which find their party by its id and would be ambiguous
        // with a repeated one.
        if (!partyIds.insert(party.party.partyId).second) {
            return "party " + std::to_string(party.party.partyId) + " is loaded twice";
        }
        if (auto problem = PartyProblem(party)) {
            return problem;
        }
    }
    if (auto problem = PictureProblem(fixture)) {
        return problem;
    }
    return ControllerProblem(fixture);
}

} // namespace Jovanta::Fuzz
