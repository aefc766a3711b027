// The model's handling of a party list of 300 guests and its queries over them. One iteration is
// one notification or one query. The "copy" figures copy the records the way a model that hands
// out copies would, for the ratios registered in CMakeLists.txt.

#include "jovanta/connection/JovantaModerator.h"
#include "jovanta/connection/NetworkThread.h"
#include "jovanta/model/ModeratorModel.h"
#include "jovanta/platform/DeviceFacts.h"
#include "jovanta/platform/FixedDeviceFacts.h"
#include "jovanta/platform/MemoryCredentialStore.h"
#include "jovanta/platform/MemoryPreferenceStore.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <QCoreApplication>
#include <QDateTime>
#include <string>
#include <vector>

namespace Jovanta::Bench {
namespace {

using namespace Server::DataType;
using Server::Enum::PartyStatus;
using Server::Enum::TeamColor;

constexpr int kGuests = 300;
// A guest picture as the connection hands it on: Base64 text of a small photo.
const std::string kPicture(6000, 'Q');

// Two parties with the same 300 guests: number 1 has ended, number 2 is the started one that the
// rankings and controllers below refer to. With 6000 characters for each picture, a list carries
// 3.6 million characters of picture text, so copying it is costly.
RecievePartyInfo PartyList() {
    Party party;
    party.partyId = 2;
    party.name = "reception";
    party.status = PartyStatus::STARTED;
    for (int id = 1; id <= kGuests; ++id) {
        Guest guest;
        guest.guestId = id;
        guest.name = "guest name " + std::to_string(id);
        guest.kana = "げすと " + std::to_string(id);
        guest.relation = "friend of the groom";
        guest.picture = kPicture;
        guest.controllerId = id;
        // Spreads the guests evenly, 50 to a team. Ids 1 to 6 fall into teams 1, 2, 3, 4, 5 and 0,
        // so the leader rule on the next line gives each team exactly one leader.
        guest.team = static_cast<TeamColor>(id % 6);
        guest.teamLeader = id <= 6 ? 1 : 0;
        party.guests.push_back(std::move(guest));
    }
    // Copied while party is still whole; it is moved from only when the message is put together.
    Party other = party;
    other.partyId = 1;
    other.status = PartyStatus::END;
    RecievePartyInfo message;
    message.parties = std::vector<Party>{std::move(other), std::move(party)};
    return message;
}

// Computed from the ids without a random source, so every run measures the same data. The
// multipliers scatter the values so that the rows do not arrive sorted.
RecieveRankingAllInfo RankingAll() {
    RecieveRankingAllInfo message;
    message.ranking.partyId = 2;
    for (int id = 1; id <= kGuests; ++id) {
        // Times run from 0 to 9.99: id 1 gives 7919 % 1000 = 919, so 9.19. Points repeat after 200
        // ids, so ids 1 and 201 both have 31 points but different times (9.19 and 7.19).
        const float time = static_cast<float>((id * 7919) % 1000) / 100.0F;
        message.ranking.total.push_back({.guestId = id, .point = (id * 31) % 200, .time = time});
        // Only the first 100 guests get a display row. Ranks lie between 1 and 60 and repeat after
        // 60 ids: ids 1 and 61 both get rank 38.
        if (id <= 100) {
            // Ranks in server order with ties, as the display rows arrive.
            message.ranking.display.push_back(
                {.rank = 1 + (id * 37) % 60, .guestId = id, .point = 200 - id, .time = time});
        }
    }
    // In each question a third of the guests score 10: ids 3, 6, 9 in question 0 and ids 2, 5, 8
    // in question 1. All times in question 0 are zero, because q is a factor.
    for (int q = 0; q < 10; ++q) {
        DetailResult detail{.questionIndex = q, .details = {}};
        for (int id = 1; id <= kGuests; ++id) {
            detail.details.push_back({.guestId = id,
                                      .point = (id + q) % 3 == 0 ? 10 : 0,
                                      .time = static_cast<float>((id * q * 131) % 997) / 100.0F});
        }
        message.ranking.detail.push_back(std::move(detail));
    }
    return message;
}

RecieveRankingTeamInfo RankingTeam() {
    RecieveRankingTeamInfo message;
    message.ranking.partyId = 2;
    // Rows come in reverse rank order: team 0 is first in the list with rank 6 and 0 points, team
    // 5 last with rank 1 and 50 points.
    for (int team = 0; team < 6; ++team) {
        message.ranking.display.push_back({.rank = 6 - team, .teamId = team, .point = team * 10});
    }
    return message;
}

/// One model with its collaborators, holding the 300-guest party, a full overall ranking, a team
/// ranking and a controller for every guest.
struct Fixture {
    Fixture()
        : client(network, {}, Utility::Server::DeviceInfo::Fixed("bench-tablet", "")),
          model(client, prefs, credentials, device, Model::ApplicationDefines{}) {
        // Queries that would refresh the controller list in the background leave it alone.
        model.sendedApi = true;
        // The handlers are called directly, so no server or open connection is needed. The
        // rankings that follow carry party id 2, which this list introduces.
        model.HandlePartyInfo(PartyList());
        model.HandleRankingAllInfo(RankingAll());
        model.HandleRankingTeamInfo(RankingTeam());
        GetControllersResponse controllers;
        // Controller and guest share the same number, matching the controllerId that PartyList
        // gives each guest.
        for (int id = 1; id <= kGuests; ++id) {
            Controller controller;
            controller.controllerId = id;
            controller.partyId = 2;
            controller.guestId = id;
            controllers.controllers.push_back(controller);
        }
        model.HandleControllersResponse(controllers);
    }

    // Members are built in this order and destroyed in reverse. The client is built on the network
    // thread, and the model on the client, stores and device, so the model has to stay last;
    // moving it up would hand its constructor objects that do not exist yet.
    Utility::Server::NetworkThread network;
    Utility::Server::JovantaModerator client;
    Platform::MemoryPreferenceStore prefs;
    Platform::MemoryCredentialStore credentials;
    Platform::FixedDeviceFacts device{"bench-tablet"};
    Model::ModeratorModel model;
};

// Made and destroyed by main while the application object exists.
Fixture* g_fixture = nullptr;

// Does not check for null: valid only between the two assignments to g_fixture in main, which
// enclose the benchmark runs.
Fixture& Shared() {
    return *g_fixture;
}

// The message is built once, outside the timed loop, so only the handling is measured. It works on
// the shared model, which later benchmarks go on using; the list equals the one from the fixture,
// so the guests they see are the same.
void HandlePartyInfo(benchmark::State& state) {
    auto& model = Shared().model;
    const RecievePartyInfo message = PartyList();
    // A screen's usual subscriber: note the event and reset the flag, so every list raises it.
    bool noted = false;
    // The test on raised lets a notification of false pass without another reset.
    auto subscription = model.HasParties().Subscribe([&](bool raised) {
        if (raised) {
            noted = true;
            model.InitHasParties();
        }
    });
    for (auto _ : state) {
        model.HandlePartyInfo(message);
        benchmark::DoNotOptimize(noted);
    }
}

// The baseline for HandlePartyInfo: a deep copy of both parties, pictures included. The copy dies
// at the end of each iteration, so freeing it is timed too.
void CopyPartyList(benchmark::State& state) {
    const RecievePartyInfo message = PartyList();
    for (auto _ : state) {
        auto copy = std::make_shared<const std::vector<Party>>(*message.parties);
        benchmark::DoNotOptimize(copy);
    }
}

void CopyParty(benchmark::State& state) {
    auto& model = Shared().model;
    for (auto _ : state) {
        // Declared as a Party by value to force a full copy of one party with its 300 guests. The
        // dereference relies on the fixture having loaded a party.
        Party copy = *model.GetParty();
        benchmark::DoNotOptimize(copy);
    }
}

// Query is a template parameter, so the call inside the loop does not go through std::function.
// The query lambdas deduce their return type by value, so a method returning a reference would
// have its result copied, and that copy would count. Releasing the result is timed as well.
template <class Query> void RunQuery(benchmark::State& state, Query query) {
    auto& model = Shared().model;
    for (auto _ : state) {
        auto result = query(model);
        benchmark::DoNotOptimize(result);
    }
}

void Register() {
    benchmark::RegisterBenchmark("model/handle/PartyInfo300/ours", HandlePartyInfo);
    benchmark::RegisterBenchmark("model/handle/PartyInfo300/copy_only", CopyPartyList);
    benchmark::RegisterBenchmark("model/query/Party300/copy", CopyParty);
    using Model::ModeratorModel;
    // The outer lambdas take auto and become std::function<void(State&)> here; that indirect call
    // happens once per run, not once per iteration.
    const std::pair<const char*, std::function<void(benchmark::State&)>> queries[] = {
        {"model/query/GetGuests300/ours",
         [](auto& s) {
             RunQuery(s, [](ModeratorModel& m) { return m.GetGuests(); });
         }},
        {"model/query/GetGuest300/ours",
         [](auto& s) {
             // Id 300 belongs to the last guest in the list, the longest way for a search from the
             // front.
             RunQuery(s, [](ModeratorModel& m) { return m.GetGuest(kGuests); });
         }},
        {"model/query/GetTeamGuests300/ours",
         [](auto& s) {
             RunQuery(s, [](ModeratorModel& m) { return m.GetTeamGuests(); });
         }},
        {"model/query/GetQuizRankingAllDisplay300/ours",
         [](auto& s) {
             RunQuery(s, [](ModeratorModel& m) { return m.GetQuizRankingAllDisplay(); });
         }},
        {"model/query/GetQuizRankingAllWithoutRank300/ours",
         [](auto& s) {
             RunQuery(s, [](ModeratorModel& m) { return m.GetQuizRankingAllWithoutRank(); });
         }},
        {"model/query/GetRankingAllGuest300/ours",
         [](auto& s) {
             RunQuery(s, [](ModeratorModel& m) { return m.GetRankingAllGuest(50); });
         }},
        {"model/query/GetRankingDetailResult300/ours",
         [](auto& s) {
             // Index 9 is the last of the ten questions that RankingAll makes.
             RunQuery(s, [](ModeratorModel& m) { return m.GetRankingDetailResult(9); });
         }},
        {"model/query/GetRankingTeamTotal300/ours",
         [](auto& s) {
             RunQuery(s, [](ModeratorModel& m) { return m.GetRankingTeamTotal(); });
         }},
        {"model/query/GetCurrentQuizNum/ours",
         [](auto& s) {
             RunQuery(s, [](ModeratorModel& m) { return m.GetCurrentQuizNum(); });
         }},
    };
    // The library keeps its own copy of the name and the function, so the local array may go away
    // before the benchmarks run.
    for (const auto& [name, run] : queries) {
        benchmark::RegisterBenchmark(name, run);
    }
}

} // namespace
} // namespace Jovanta::Bench

int main(int argc, char** argv) {
    // The model's client lives on a network thread, which needs an application object.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Declared after app, so it is destroyed first, while the application object still exists.
    // Building it here also keeps the loading of the model out of the measured times.
    auto fixture = std::make_unique<Jovanta::Bench::Fixture>();
    Jovanta::Bench::g_fixture = fixture.get();
    Jovanta::Bench::Register();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Cleared before the fixture is destroyed on return, so the pointer never outlives its object.
    Jovanta::Bench::g_fixture = nullptr;
    return 0;
}
