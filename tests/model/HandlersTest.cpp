/*
 * Feeds hand-built server messages straight into the model's handlers and checks what its queries
 * and flags then report. A handler stores the record it received and raises a flag; a reader
 * fetches the record through a query and lowers the flag with its reset operation, without which
 * the next raise notifies nobody. Many queries answer for the current party, so tests switch
 * partyId to look at records of another one. Further tests cover the matching of answers to
 * requests, what a re-initialisation forgets or keeps, and local team changes that wait for the
 * next reading.
 */
#include "FlagRecorder.h"
#include "jovanta/model/ModeratorModel.h"
#include "jovanta/model/PlayerPrefsKey.h"
#include "jovanta/wire/data/RecieveApplicationInfo.h"
#include "jovanta/wire/data/RecieveBingoResult.h"
#include "jovanta/wire/data/RecieveContentsInfo.h"
#include "jovanta/wire/data/RecieveStoreMaster.h"
#include "ModelHarness.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Jovanta::Testing {
namespace {

using Enum::PartyStatus;
using Enum::TeamColor;
using Model::ConnStatus;
using Model::PlayerPrefsKey;
using ::testing::ElementsAre;

// Takes an optional because a null list and an empty one mean different things to the handler:
// null is ignored, while an empty list replaces the parties.
DataType::RecievePartyInfo PartyInfo(std::optional<std::vector<DataType::Party>> parties) {
    DataType::RecievePartyInfo message;
    message.parties = std::move(parties);
    return message;
}

// The harness gives the model the device id "this-tablet", so passing that id names the model's
// own device as moderator and another id names a rival.
DataType::RecieveApplicationInfo AppInfo(std::string moderatorDevice, int screenConn) {
    DataType::RecieveApplicationInfo message;
    message.moderator.deviceUniqueId = std::move(moderatorDevice);
    message.screen.conn = screenConn;
    return message;
}

// The single row makes firstGuest a marker: reading it back tells which of several messages the
// model kept for a party.
DataType::RecieveRankingAllInfo RankingAll(int partyId, int firstGuest) {
    DataType::RecieveRankingAllInfo message;
    message.ranking.partyId = partyId;
    message.ranking.display = {{.rank = 1, .guestId = firstGuest, .point = 1, .time = 1.0F}};
    return message;
}

// Always a success, so whether the model reacts depends on requestId alone.
DataType::RecieveActiveApiResponse Answer(std::string requestId) {
    DataType::RecieveActiveApiResponse message;
    message.requestId = std::move(requestId);
    message.result = Enum::ApiResult::SUCCESS;
    message.message = "ok";
    return message;
}

class Handlers : public ::testing::Test {
protected:
    Model::ModeratorModel& model() { return *harness.model; }

    ModelHarness harness;
};

// PartyClosedFlg compares the current party before and after a list: it goes up when there was one
// and the new list makes another, or none, current.
TEST_F(Handlers, PartyInfo_StartedPartyAndClosedFlag) {
    struct Case {
        const char* what;
        std::vector<DataType::Party> first;
        std::vector<DataType::Party> second;
        int expectedPartyId;
        bool expectedClosed;
    };
    // When several parties are started, the first in the list becomes current. In the third case
    // party 3 stands before party 2, so partyId goes from 2 to 3 and the closed flag is raised
    // even though party 2 is still started.
    const Case cases[] = {
        {"started party stays",
         {MakeParty(2, PartyStatus::STARTED)},
         {MakeParty(1, PartyStatus::END), MakeParty(2, PartyStatus::STARTED)},
         2,
         false},
        {"started party ends",
         {MakeParty(2, PartyStatus::STARTED)},
         {MakeParty(2, PartyStatus::END)},
         0,
         true},
        {"another party starts",
         {MakeParty(2, PartyStatus::STARTED)},
         {MakeParty(3, PartyStatus::STARTED), MakeParty(2, PartyStatus::STARTED)},
         3,
         true},
        {"first started party after none",
         {MakeParty(2, PartyStatus::BEFORE_START)},
         {MakeParty(2, PartyStatus::STARTED)},
         2,
         false},
        {"rehearsal is not started", {}, {MakeParty(4, PartyStatus::REHEARSAL)}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its own model, as a current party left over from the case before would
        // decide whether the next list closes one.
        ModelHarness fresh;
        auto& m = *fresh.model;
        m.HandlePartyInfo(PartyInfo(c.first));
        EXPECT_TRUE(m.HasParties().Value());
        EXPECT_FALSE(m.PartyClosedFlg().Value()); // the first list never closes a party
        // Lowered between the two lists, so that the later check proves the second list raised it
        // again.
        m.InitHasParties();
        m.HandlePartyInfo(PartyInfo(c.second));
        EXPECT_EQ(m.partyId(), c.expectedPartyId);
        EXPECT_EQ(m.PartyClosedFlg().Value(), c.expectedClosed);
        EXPECT_TRUE(m.HasParties().Value());
        // Stops the test when there is no list, since the next line dereferences it.
        ASSERT_TRUE(m.GetParties());
        EXPECT_EQ(m.GetParties()->size(), c.second.size());
    }
}

// A null list carries no news about the parties. Taking it for an empty one would drop the current
// party, so the flag stays down and party 2 remains with its list.
TEST_F(Handlers, PartyInfo_NullList_Ignored) {
    model().HandlePartyInfo(PartyInfo(std::vector{MakeParty(2, PartyStatus::STARTED)}));
    model().InitHasParties();
    model().HandlePartyInfo(PartyInfo(std::nullopt));
    EXPECT_FALSE(model().HasParties().Value());
    EXPECT_EQ(model().partyId(), 2);
    ASSERT_TRUE(model().GetParties());
    EXPECT_EQ(model().GetParties()->size(), 1U);
}

// An empty list is a real answer, that there are no parties: it replaces the stored list, closes
// party 2 and raises HasParties. GetParties then returns an empty list, which differs from having
// none.
TEST_F(Handlers, PartyInfo_EmptyList_ReplacesAndRaises) {
    model().HandlePartyInfo(PartyInfo(std::vector{MakeParty(2, PartyStatus::STARTED)}));
    model().InitHasParties();
    model().HandlePartyInfo(PartyInfo(std::vector<DataType::Party>{}));
    EXPECT_TRUE(model().HasParties().Value());
    EXPECT_TRUE(model().PartyClosedFlg().Value());
    ASSERT_TRUE(model().GetParties());
    EXPECT_TRUE(model().GetParties()->empty());
}

// Configurations follow another rule than parties: a message without them clears the stored ones
// instead of being ignored.
TEST_F(Handlers, PartyConfig_ReplacedAlsoByNull) {
    harness.SetConfigs({MakeConfig(2, {})});
    ASSERT_TRUE(model().GetPartyConfigs());
    DataType::RecievePartyConfig none;
    model().HandlePartyConfig(none);
    EXPECT_FALSE(model().GetPartyConfigs());
}

// The status is worked out anew from each message by comparing the moderator's device id with the
// model's own: a match gives LOGINED, another device's id DUPLICATE_LOGIN. The last case returns
// to LOGINED with the screen at 0, so neither the earlier status nor the screen's connection has a
// say.
TEST_F(Handlers, ApplicationInfo_ConnStatusFromModeratorEntry) {
    EXPECT_EQ(model().GetConnStatus(), ConnStatus::CLOSED_FROM_SERVER);
    struct Case {
        std::string moderatorDevice;
        int screenConn;
        ConnStatus expected;
    };
    for (const Case& c : {Case{"this-tablet", 1, ConnStatus::LOGINED},
                          Case{"other-tablet", 0, ConnStatus::DUPLICATE_LOGIN},
                          Case{"", 1, ConnStatus::CLOSED_FROM_SERVER},
                          Case{"this-tablet", 0, ConnStatus::LOGINED}}) {
        SCOPED_TRACE(c.moderatorDevice);
        // The model is shared by all cases, so the flag must be lowered or a raise from the case
        // before would satisfy the check.
        model().InitAppInfoFlg();
        model().HandleApplicationInfo(AppInfo(c.moderatorDevice, c.screenConn));
        EXPECT_EQ(model().GetConnStatus(), c.expected);
        EXPECT_EQ(model().GetScreenAppConnectionStatus(), c.screenConn);
        EXPECT_TRUE(model().AppInfoStatus().Value());
    }
}

// The store code given to InitSdk selects the entry of the master list whose address is used.
// Lists without that code leave both the address and the flag alone.
TEST_F(Handlers, StoreMaster_OnlyTheLoginStoreSetsTheAddress) {
    model().InitSdk(1, "S2", Utility::Server::ForceLogin::No);
    auto store = [](std::string code, std::string address) {
        DataType::Store s;
        s.storeCode = std::move(code);
        s.multicastAddress = std::move(address);
        return s;
    };
    DataType::RecieveStoreMaster message;
    // A message with no stores filled in must pass without effect, just like the list below that
    // knows S1 alone.
    model().HandleStoreMaster(message);
    message.stores = {store("S1", "239.0.0.1:5004")};
    model().HandleStoreMaster(message);
    EXPECT_FALSE(model().GetScreenIpAddress());
    EXPECT_FALSE(model().StoreMasterFlg().Value());

    message.stores = {store("S1", "239.0.0.1:5004"), store("S2", "239.0.0.2:5004"),
                      store("S2", "239.0.0.3:5004")};
    model().HandleStoreMaster(message);
    EXPECT_EQ(model().GetScreenIpAddress(), "239.0.0.2:5004");
    EXPECT_TRUE(model().StoreMasterFlg().Value());
}

TEST_F(Handlers, ContentsInfo_PublishedBeforeTheFlag_SummaryKept) {
    // A subscriber that reads on the flag finds the contents that raised it.
    std::optional<int> seenProgress;
    // The callback is also told false, both on subscribing and by its own reset, hence the check
    // of raised. Lowering the flag in here means it must bear being changed from within its own
    // notification.
    auto subscription = model().ContentsInfoFlg().Subscribe([&](bool raised) {
        if (raised) {
            const auto contents = model().GetContents();
            // Missing contents are recorded as nullopt, so a flag raised before the contents were
            // stored fails the comparison with 305.
            seenProgress = contents ? std::optional(contents->progress) : std::nullopt;
            model().InitContentsInfoFlg();
        }
    });
    DataType::RecieveContentsInfo message;
    message.contents.partyId = 2;
    message.contents.progress = 305;
    message.contents.status = Enum::ContentsStatus::WAIT_MODERATOR;
    message.contents.currentType = Enum::ContentsType::QUIZ;
    message.contents.operationStatus = Enum::ContentsOperationStatus::DONE;
    model().HandleContentsInfo(message);
    EXPECT_EQ(seenProgress, 305);
    // The summary outlives the flag, which the subscriber has already lowered by now.
    EXPECT_EQ(model().moderatorContentsInfoMessage(),
              "progress: 305, status: WAIT_MODERATOR, currentType: QUIZ, operationStatus: DONE");

    // A status outside the named values is written as its number, so an unknown one still leaves a
    // readable summary.
    message.contents.status = static_cast<Enum::ContentsStatus>(77);
    model().HandleContentsInfo(message);
    EXPECT_EQ(model().moderatorContentsInfoMessage(),
              "progress: 305, status: 77, currentType: QUIZ, operationStatus: DONE");
}

// Rankings are kept one per party, and a new one replaces that of its own party as a whole.
// Queries pick the entry by the current partyId.
TEST_F(Handlers, Rankings_ReplacedPerParty) {
    harness.SetParties({MakeParty(2, PartyStatus::STARTED, {MakeGuest(1), MakeGuest(2)})});
    model().HandleRankingAllInfo(RankingAll(2, 1));
    model().HandleRankingAllInfo(RankingAll(3, 9));
    // Replaces guest 1's ranking of party 2 and leaves the one of party 3, received in between, in
    // place.
    model().HandleRankingAllInfo(RankingAll(2, 2));
    EXPECT_TRUE(model().QuizRankingAllStatus().Value());
    ASSERT_EQ(model().GetQuizRankingAllDisplay().size(), 1U);
    EXPECT_EQ(model().GetQuizRankingAllDisplay()[0].guestId, 2);
    model().setPartyId(3);
    ASSERT_EQ(model().GetQuizRankingAllDisplay().size(), 1U);
    EXPECT_EQ(model().GetQuizRankingAllDisplay()[0].guestId, 9);
    // Back to party 2, because the team and group rankings below belong to it and would not be
    // found under party 3.
    model().setPartyId(2);

    DataType::RecieveRankingTeamInfo team;
    team.ranking.partyId = 2;
    team.ranking.detail = {{.questionIndex = 0, .details = {}}};
    model().HandleRankingTeamInfo(team);
    // The current number is the question index plus one, not a count of details: one detail at
    // index 3 gives 4. Had the first message at index 0 been kept instead, the answer would be 1.
    team.ranking.detail = {{.questionIndex = 3, .details = {}}};
    model().HandleRankingTeamInfo(team);
    EXPECT_EQ(model().GetCurrentTeamQuizNum(), 4);

    DataType::RecieveRankingGroupInfo group;
    group.ranking.partyId = 2;
    group.ranking.detail = {{.questionIndex = 1, .details = {}}};
    model().HandleRankingGroupInfo(group);
    // The same rule holds for groups: index 5 replaces index 1 and gives 6.
    group.ranking.detail = {{.questionIndex = 5, .details = {}}};
    model().HandleRankingGroupInfo(group);
    EXPECT_EQ(model().GetCurrentGroupQuizNum(), 6);
}

// The first list is taken as it comes, duplicates included; once the model holds entries, each new
// one displaces those of its own party.
TEST_F(Handlers, GroupQuiz_AppendedWhenEmpty_ThenReplacedPerParty) {
    harness.SetParties({MakeParty(2, PartyStatus::STARTED)});
    // Two entries of one party received while the list is empty: both are kept.
    harness.SetGroups({MakeGroupQuiz(2, {MakeGroup("a", "first")}),
                       MakeGroupQuiz(2, {MakeGroup("b", "second")})});
    EXPECT_TRUE(model().GetGroup("a"));
    EXPECT_TRUE(model().GetGroup("b"));
    // Now an entry of party 2 replaces both, and one of party 5 is appended.
    harness.SetGroups({MakeGroupQuiz(2, {MakeGroup("c", "third")}),
                       MakeGroupQuiz(5, {MakeGroup("a", "other party")})});
    // Party 5 has a group "a" as well, but party 2 is current, so the lookup must not find it.
    EXPECT_FALSE(model().GetGroup("a"));
    EXPECT_FALSE(model().GetGroup("b"));
    ASSERT_TRUE(model().GetGroup("c"));
    // Switching the party makes its group "a" visible, which proves the entry was appended and not
    // dropped.
    model().setPartyId(5);
    ASSERT_TRUE(model().GetGroup("a"));
    EXPECT_EQ(model().GetGroup("a")->name, "other party");
}

// Party 2 reports twice with party 3 in between. Its second result replaces the first and is not
// added to it, giving 1, 8 and not 1, 1, 8, and party 3 keeps its 4.
TEST_F(Handlers, BingoResult_ReplacesThePartysEntry) {
    for (auto bingo : {MakeBingo(2, {1}), MakeBingo(3, {4}), MakeBingo(2, {1, 8})}) {
        DataType::RecieveBingoResult message;
        message.bingoResult = std::move(bingo);
        model().HandleBingoResult(message);
    }
    ASSERT_TRUE(model().GetBingoResult(2));
    EXPECT_THAT(model().GetBingoResult(2)->result, ElementsAre(1, 8));
    ASSERT_TRUE(model().GetBingoResult(3));
    EXPECT_THAT(model().GetBingoResult(3)->result, ElementsAre(4));
}

// Each edit returns the id of its request and makes it the awaited one, so a second edit displaces
// the first. The server's answers are handed in by the test itself.
TEST_F(Handlers, ActiveApiResponse_OnlyTheAwaitedRequestRaises) {
    const std::string first = model().EditRankingReverse(true);
    const std::string second = model().EditRankingReverse(false);
    EXPECT_EQ(model().requestId(), second);

    // An answer to the earlier request ends the wait without raising anything.
    model().HandleActiveApiResponse(Answer(first));
    EXPECT_EQ(model().requestId(), "");
    // The stale answer has just cleared the awaited id, so the answer to the second request now
    // comes too late and is dropped as well.
    model().HandleActiveApiResponse(Answer(second));
    EXPECT_FALSE(model().LoginResultTrigger().Value());
    EXPECT_FALSE(model().EditTeamLeaderFlg().Value());
    EXPECT_FALSE(model().activeApiResponse());

    // The answer to an awaited request is stored, raises both flags and ends the wait.
    const std::string third = model().EditTeamLeader(TeamColor::RED, 4);
    model().HandleActiveApiResponse(Answer(third));
    EXPECT_TRUE(model().LoginResultTrigger().Value());
    EXPECT_TRUE(model().EditTeamLeaderFlg().Value());
    ASSERT_TRUE(model().activeApiResponse());
    EXPECT_EQ(model().activeApiResponse()->requestId, third);
    EXPECT_EQ(model().requestId(), "");

    // Takes back everything an answer leaves behind, the stored response as well as both flags, so
    // an old result is not mistaken for the next one.
    model().ActiveApiResponseFieldInit();
    EXPECT_FALSE(model().LoginResultTrigger().Value());
    EXPECT_FALSE(model().EditTeamLeaderFlg().Value());
    EXPECT_FALSE(model().activeApiResponse());
}

// With no request out, the awaited id is empty too, so a bare comparison would accept an answer
// with an empty id. It must count as no match.
TEST_F(Handlers, ActiveApiResponse_NothingAwaited_EmptyIdRaisesNothing) {
    model().HandleActiveApiResponse(Answer(""));
    EXPECT_FALSE(model().LoginResultTrigger().Value());
    EXPECT_FALSE(model().activeApiResponse());
}

// A response with ERROR or WARNING says nothing reliable about the controllers, so the stored list
// stays. A successful one replaces it even when empty, which is how controller 1 finally
// disappears.
TEST_F(Handlers, ControllersResponse_OnlySuccessReplaces) {
    harness.SetControllers({MakeController(1, 2, 3)});
    DataType::GetControllersResponse failed;
    failed.result = Enum::ApiResult::ERROR;
    model().HandleControllersResponse(failed);
    ASSERT_TRUE(model().GetController(1));
    DataType::GetControllersResponse warning;
    warning.result = Enum::ApiResult::WARNING;
    model().HandleControllersResponse(warning);
    ASSERT_TRUE(model().GetController(1));
    // The helper leaves the result at its default, which has to count as success for this empty
    // list to take effect.
    harness.SetControllers({});
    EXPECT_FALSE(model().GetController(1));
}

// Every flag: its handler raises it, its reset operation lowers it, and the next raise notifies
// the subscriber again.
TEST_F(Handlers, Flags_RaiseResetRaiseAgain) {
    // The flag is fetched by reference so that the recorder subscribes to the model's own flag and
    // not to a copy. Raise and reset go through the public operations, which ties each flag to the
    // handler that raises it.
    struct Case {
        const char* name;
        std::function<Platform::ObservableBool&(Model::ModeratorModel&)> flag;
        std::function<void(Model::ModeratorModel&)> raise;
        std::function<void(Model::ModeratorModel&)> reset;
    };
    const Case cases[] = {{"HasParties", [](auto& m) -> auto& {return m.HasParties();
}
, [](auto& m) { m.HandlePartyInfo(PartyInfo(std::vector<DataType::Party>{})); }, [](auto& m) {
    m.InitHasParties();
}
} // namespace
, {"AppInfoStatus", [](auto& m) -> auto& {return m.AppInfoStatus();
} // namespace Jovanta::Testing
, [](auto& m) { m.HandleApplicationInfo(AppInfo("x", 1)); }, [](auto& m) {
    m.InitAppInfoFlg();
}
}
, {"ContentsInfoFlg", [](auto& m) -> auto& {return m.ContentsInfoFlg();
}
, [](auto& m) { m.HandleContentsInfo(DataType::RecieveContentsInfo{}); }, [](auto& m) {
    m.InitContentsInfoFlg();
}
}
, {"QuizRankingAllStatus", [](auto& m) -> auto& {return m.QuizRankingAllStatus();
}
, [](auto& m) { m.HandleRankingAllInfo(RankingAll(2, 1)); }, [](auto& m) {
    m.InitQuizRankingAllFlg();
}
}
, {"EditTeamLeaderFlg", [](auto& m) -> auto& {return m.EditTeamLeaderFlg();
}
,
    [](auto& m) {
        // The edit runs first and makes its id the awaited one, then the answer carries that id.
        // Each raise therefore sends a new request, as the answer before it ended the wait.
        m.HandleActiveApiResponse(
            Answer(m.EditQuestion(0, std::nullopt, std::nullopt, std::nullopt)));
    },
    [](auto& m) {
        m.InitEditTeamLeaderFlg();
    }
}
, {"LoginResultTrigger", [](auto& m) -> auto& {return m.LoginResultTrigger();
}
, [](auto& m) { m.HandleActiveApiResponse(Answer(m.EditRankingReverse(true))); }, [](auto& m) {
    m.setLoginResultTrigger(false);
}
}
, {"StoreMasterFlg", [](auto& m) -> auto& {return m.StoreMasterFlg();
}
,
    [](auto& m) {
        DataType::RecieveStoreMaster message;
        message.stores.resize(1); // store code "" matches the model before any login
        m.HandleStoreMaster(message);
    },
    [](auto& m) {
        m.InitStoreMasterFlg();
    }
}
, {"PartyClosedFlg", [](auto& m) -> auto& {return m.PartyClosedFlg();
}
,
    [](auto& m) {
        // It takes two lists to close a party: one that makes party 2 current and an empty one
        // that removes it. Both are sent on each raise, since after the first raise no party is
        // current.
        m.HandlePartyInfo(PartyInfo(std::vector{MakeParty(2, PartyStatus::STARTED)}));
        m.HandlePartyInfo(PartyInfo(std::vector<DataType::Party>{}));
    },
    [](auto& m) {
        m.InitPartyClosedFlg();
    }
}
,
}
;
for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModelHarness fresh;
    auto& m = *fresh.model;
    // Subscribes before the first raise, so the starting value is recorded too. Declared after the
    // harness, it is destroyed first and its subscription ends while the model still exists.
    FlagRecorder recorder(c.flag(m));
    c.raise(m);
    c.raise(m); // already raised: no second notification
    c.reset(m);
    c.raise(m);
    // The first false is the value told on subscribing, then come the raise, the reset and the
    // last raise. The repeated raise adds nothing, because a flag notifies on a change of value.
    EXPECT_THAT(recorder.Values(), ElementsAre(false, true, false, true));
}
}

// Fills the model with one record of each kind before the reset. The party id survives, so queries
// still look for party 2 afterwards, and an empty answer means the record is gone and not merely
// out of reach.
TEST_F(Handlers, ReInitAll_ForgetsServerDataKeepsGroupsAndIds) {
    harness.SetParties({MakeParty(2, PartyStatus::STARTED, {MakeGuest(1)})});
    harness.SetConfigs({MakeConfig(2, {MakeQuestion(1)})});
    harness.SetControllers({MakeController(1, 2, 1)});
    harness.SetGroups({MakeGroupQuiz(2, {MakeGroup("g", "kept")})});
    model().HandleContentsInfo(DataType::RecieveContentsInfo{});
    model().HandleRankingAllInfo(RankingAll(2, 1));
    model().HandleApplicationInfo(AppInfo("this-tablet", 1));
    DataType::RecieveRankingGroupInfo group;
    group.ranking.partyId = 2;
    // Group and team ranking get the same index 2, so both numbers would be 3 if kept. Afterwards
    // the group's is still 3 and the team's is 0.
    group.ranking.detail = {{.questionIndex = 2, .details = {}}};
    model().HandleRankingGroupInfo(group);
    DataType::RecieveRankingTeamInfo team;
    team.ranking.partyId = 2;
    team.ranking.detail = {{.questionIndex = 2, .details = {}}};
    model().HandleRankingTeamInfo(team);
    DataType::RecieveBingoResult bingo;
    bingo.bingoResult = MakeBingo(2, {3});
    model().HandleBingoResult(bingo);
    // These marks live in the client, not in the model, yet the reset has to clear them as well.
    harness.client.setIsDuplicateConnect(true);
    harness.client.setIsPasswordError(true);

    model().ReInitAll(false, false);

    EXPECT_FALSE(model().GetParties());
    EXPECT_FALSE(model().GetPartyConfigs());
    EXPECT_FALSE(model().GetContents());
    EXPECT_FALSE(model().GetController(1));
    EXPECT_TRUE(model().GetQuizRankingAllDisplay().empty());
    EXPECT_EQ(model().GetCurrentTeamQuizNum(), 0);
    EXPECT_FALSE(model().GetBingoResult());
    EXPECT_FALSE(model().GetDuplicateConnect());
    EXPECT_FALSE(model().GetPasswordError());
    EXPECT_FALSE(model().initEnd);
    // Kept across a re-login.
    EXPECT_EQ(model().partyId(), 2);
    EXPECT_EQ(model().GetCurrentGroupQuizNum(), 3);
    EXPECT_TRUE(model().GetGroup("g"));
    EXPECT_EQ(model().GetConnStatus(), ConnStatus::LOGINED);
    EXPECT_EQ(model().GetScreenAppConnectionStatus(), 1);
}

// The password and the store code sit in different stores and go separately: initPrefs deletes the
// password, and the store code goes when initStoreCd is set as well.
TEST_F(Handlers, ReInit_DeletesStoredCredentialsOnlyWhenAsked) {
    struct Case {
        bool initPrefs;
        bool initStoreCd;
        bool passwordKept;
        bool storeCodeKept;
    };
    for (const Case& c : {Case{false, false, true, true}, Case{true, false, false, true},
                          Case{true, true, false, false}}) {
        // Both switches are traced, since neither alone tells the three cases apart in a failure
        // message.
        SCOPED_TRACE(c.initPrefs);
        SCOPED_TRACE(c.initStoreCd);
        ModelHarness fresh;
        fresh.prefs.SetString(PlayerPrefsKey::STORE_CODE, "S1");
        // The result is dropped here, but a failed write would not go unnoticed: the case that
        // keeps the password expects to read it back.
        static_cast<void>(fresh.credentials.Set(PlayerPrefsKey::PASSWORD, "secret"));
        fresh.model->ReInit(c.initPrefs, c.initStoreCd);
        EXPECT_EQ(fresh.credentials.Get(PlayerPrefsKey::PASSWORD) == "secret", c.passwordKept);
        // Looks at the persisted entry as well as the answer of Get, so a password hidden from
        // readers but left in the store fails the test.
        EXPECT_EQ(fresh.credentials.Persisted(PlayerPrefsKey::PASSWORD).has_value(),
                  c.passwordKept);
        EXPECT_EQ(fresh.prefs.HasKey(PlayerPrefsKey::STORE_CODE), c.storeCodeKept);
    }
}

// The roster lists guest 1 twice, and party 3 has a guest 1 too. The change must reach the first
// match in the current party and neither of the others.
TEST_F(Handlers, ChangeGuestTeam_EditsTheModelsCopyOnly) {
    harness.SetParties(
        {MakeParty(2, PartyStatus::STARTED, {MakeGuest(1), MakeGuest(2), MakeGuest(1)}),
         MakeParty(3, PartyStatus::BEFORE_START, {MakeGuest(1)})});
    // Taken before the change and checked at the end: the edit has to go into a new record,
    // because callers may still hold this one.
    const auto before = model().GetGuest(1);
    model().ChangeGuestTeam(1, TeamColor::GREEN);
    model().ChangeGuestTeam(2, TeamColor::RED);
    // Two changes to one guest before a reading: the later one wins, so guest 2 ends up BLUE.
    model().ChangeGuestTeam(2, TeamColor::BLUE);
    // No guest 99 exists, so this must do nothing, and in particular add nobody; the size check
    // below relies on it.
    model().ChangeGuestTeam(99, TeamColor::RED);

    const auto guests = model().GetGuests();
    ASSERT_EQ(guests.size(), 3U);
    EXPECT_EQ(guests[0]->team, TeamColor::GREEN);
    EXPECT_EQ(guests[1]->team, TeamColor::BLUE);
    EXPECT_EQ(guests[2]->team, TeamColor::NO_SETTING); // only the first guest with the id
    EXPECT_EQ(model().GetParty(3)->guests[0].team, TeamColor::NO_SETTING);
    // A record handed out earlier is never changed under its holder.
    EXPECT_EQ(before->team, TeamColor::NO_SETTING);
}

// Nothing is read between the change and the second list, so the change is still waiting when the
// list arrives and has to be applied to it. It goes by guest id and not by position: guest 2 moves
// from second to first place and is still the one turned PURPLE.
TEST_F(Handlers, ChangeGuestTeam_PartyListArrivingBeforeTheRead_KeepsTheChange) {
    harness.SetParties({MakeParty(2, PartyStatus::STARTED, {MakeGuest(1), MakeGuest(2)})});
    model().ChangeGuestTeam(2, TeamColor::PURPLE);
    harness.SetParties({MakeParty(2, PartyStatus::STARTED, {MakeGuest(2), MakeGuest(3)})});
    ASSERT_TRUE(model().GetGuest(2));
    EXPECT_EQ(model().GetGuest(2)->team, TeamColor::PURPLE);
}

// A waiting change belongs to the data that the reset forgets. If it survived, guest 1 would turn
// RED in the party list received afterwards, as party 2 is still the current one.
TEST_F(Handlers, ChangeGuestTeam_AfterReInitAll_Dropped) {
    harness.SetParties({MakeParty(2, PartyStatus::STARTED, {MakeGuest(1)})});
    model().ChangeGuestTeam(1, TeamColor::RED);
    model().ReInitAll(false, false);
    harness.SetParties({MakeParty(2, PartyStatus::STARTED, {MakeGuest(1)})});
    EXPECT_EQ(model().GetGuest(1)->team, TeamColor::NO_SETTING);
}

} // namespace
} // namespace Jovanta::Testing
