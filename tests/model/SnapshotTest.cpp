/*
 * Runs a writer thread that keeps replacing the model's data while the test thread reads or
 * changes it, to check that readers get complete records and that team changes are not lost. Every
 * version of the data repeats its own number in several fields, so a mixture of two versions shows
 * up as a mismatch. Each record is compared only with itself, since different getters may answer
 * from different versions.
 */
#include "jovanta/model/ModeratorModel.h"
#include "ModelHarness.h"

#include <atomic>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace Jovanta::Testing {
namespace {

using Enum::PartyStatus;
using Enum::TeamColor;

// Version 0 is sent before the writer starts and the writer goes on from 1, so the last party is
// named v1500.
constexpr int kVersions = 1500;
constexpr int kGuests = 40;

// Version k of everything the writer sends: every field it touches carries k, so a reader that
// sees two different numbers in one record has seen a torn record.
DataType::Party PartyVersion(int k) {
    std::vector<DataType::Guest> guests;
    for (int id = 1; id <= kGuests; ++id) {
        // The remainder keeps the team within six values: version 13 gives team 1, version 1500
        // team 0.
        auto guest = MakeGuest(id, static_cast<TeamColor>(k % 6));
        guest.name = "v" + std::to_string(k);
        guest.kana = guest.name;
        guests.push_back(std::move(guest));
    }
    auto party = MakeParty(2, PartyStatus::STARTED, std::move(guests));
    party.name = "v" + std::to_string(k);
    return party;
}

// Reads the version back from the name, so it accepts only guests made by PartyVersion. A guest
// named v13 is whole when its kana is also v13 and its team is 1.
bool GuestIsWhole(const DataType::Guest& guest) {
    const int k = std::stoi(guest.name.substr(1));
    return guest.kana == guest.name && static_cast<int>(guest.team) == k % 6;
}

TEST(Snapshot, ReaderWhileWriterReplaces_NeverSeesATornRecord) {
    ModelHarness harness;
    auto& model = *harness.model;
    model.sendedApi = true;
    harness.SetParties({PartyVersion(0)});

    // Declared before the thread because the lambda captures it by reference. It is atomic as both
    // threads use it.
    std::atomic<bool> writing{true};
    std::thread writer([&] {
        for (int k = 1; k <= kVersions; ++k) {
            harness.SetParties({PartyVersion(k)});
            DataType::RecieveContentsInfo contents;
            contents.contents.progress = k;
            contents.contents.lastUpdateTime = k;
            contents.contents.guestId = k;
            contents.contents.joinedGuests = {k, k, k};
            model.HandleContentsInfo(contents);
            DataType::RecieveRankingAllInfo ranking;
            ranking.ranking.partyId = 2;
            for (int id = 1; id <= kGuests; ++id) {
                ranking.ranking.display.push_back(
                    {.rank = id, .guestId = id, .point = k, .time = static_cast<float>(k)});
            }
            model.HandleRankingAllInfo(ranking);
        }
        writing = false;
    });

    int torn = 0;
    int reads = 0;
    // The second condition guarantees one pass even if the writer finishes before the loop begins.
    while (writing || reads == 0) {
        ++reads;
        const auto party = model.GetParty();
        // Version 0 was stored before the thread started, so a missing party or a short guest list
        // counts as torn.
        if (!party || party->guests.size() != static_cast<std::size_t>(kGuests)) {
            ++torn;
            continue;
        }
        for (const auto& guest : party->guests) {
            torn += (GuestIsWhole(guest) && guest.name == party->name) ? 0 : 1;
        }
        for (const auto& guest : model.GetGuests()) {
            torn += GuestIsWhole(*guest) ? 0 : 1;
        }
        // Contents may not have arrived yet on early passes; that is no tear.
        if (const auto contents = model.GetContents()) {
            const bool whole = contents->lastUpdateTime == contents->progress &&
                               contents->guestId == contents->progress &&
                               contents->joinedGuests == std::vector<int>(3, contents->progress);
            torn += whole ? 0 : 1;
        }
        const auto rows = model.GetQuizRankingAllDisplay();
        // Before the first ranking there are no rows, and the loop then never reaches front().
        for (const auto& row : rows) {
            torn += row.point == rows.front().point ? 0 : 1;
        }
    }
    // Joined first, so that the last version is certain to be stored when its name is checked.
    writer.join();
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(model.GetParty()->name, "v" + std::to_string(kVersions));
}

// Each change is read back at once while party lists carrying other teams keep arriving. A list
// that lands between the change and the read must not undo it.
TEST(Snapshot, TeamChangesWhilePartyListsArrive_LastChangeWins) {
    ModelHarness harness;
    auto& model = *harness.model;
    model.sendedApi = true;
    harness.SetParties({PartyVersion(0)});

    std::atomic<bool> writing{true};
    std::thread writer([&] {
        for (int k = 1; k <= kVersions; ++k) {
            harness.SetParties({PartyVersion(k)});
        }
        writing = false;
    });
    int changes = 0;
    while (writing || changes == 0) {
        // Walks through guests 1 to 40 and starts over: change 39 takes guest 40, change 40 guest
        // 1 again.
        const int guestId = 1 + changes % kGuests;
        model.ChangeGuestTeam(guestId, TeamColor::NO_ENTRY);
        const auto guest = model.GetGuest(guestId);
        ASSERT_TRUE(guest);
        EXPECT_EQ(guest->team, TeamColor::NO_ENTRY);
        ++changes;
    }
    writer.join();
    model.ChangeGuestTeam(3, TeamColor::PURPLE);
    EXPECT_EQ(model.GetGuest(3)->team, TeamColor::PURPLE);
}

} // namespace
} // namespace Jovanta::Testing
