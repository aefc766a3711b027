// The leader setting laid over the main menu, against a loopback server, with the frame clock
// advanced by the test.

#include "jovanta/screens/menu/LeaderSettingCanvasPresenter.h"

#include "jovanta/util/TextContrast.h"
#include "jovanta/wire/data/EditTeamLeaderRequest.h"
#include "jovanta/wire/data/MngContentsRequest.h"
#include "support/ScreensHarness.h"

#include <gtest/gtest.h>
#include <optional>
#include <set>

namespace {

using namespace JovantaTest;
using Enum::TeamColor;
using Jovanta::Presenter::LeaderSettingCanvasPresenter;

// One guest of the test party. A member with `controller` set gets controller id 100 + guestId, so
// guest 3 holds 103.
struct Member {
    int guestId;
    const char* name;
    const char* kana;
    TeamColor team;
    bool leader;
    bool controller;
};

// RED is led by guest 1; BLUE by guest 2; YELLOW's leader 6 has no controller. Guest 5 of RED has
// no controller either, guest 8 does not take part.
constexpr Member kMembers[] = {
    {1, "赤リーダー", "あかり", TeamColor::RED, true, true},
    {2, "青リーダー", "あおい", TeamColor::BLUE, true, true},
    {3, "佐藤", "さとう", TeamColor::RED, false, true},
    {4, "伊藤", "いとう", TeamColor::BLUE, false, true},
    {5, "加藤", "かとう", TeamColor::RED, false, false},
    {6, "黄リーダー", "きいろ", TeamColor::YELLOW, true, false},
    {7, "阿部", "あべ", TeamColor::RED, false, true},
    {8, "不参加", "ふさんか", TeamColor::NO_ENTRY, false, true},
};

// The main menu is open when a test begins. A test then sends the party, hands over the
// controllers and opens the leader setting as a second view, either through Open() or step by step
// when it needs a different party.
class LeaderSetting : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(h.OpenMainMenuByAutoLogin()); }

    /// The party of kMembers with `edit` applied, sent and waited for.
    template <class Edit> void SendParty(Edit edit) {
        DataType::RecievePartyInfo info = ScreensHarness::PartyInfo();
        auto& guests = (*info.parties)[0].guests;
        guests.clear();
        for (const Member& m : kMembers) {
            DataType::Guest guest;
            guest.guestId = m.guestId;
            guest.name = m.name;
            guest.kana = m.kana;
            guest.team = m.team;
            guest.teamLeader = m.leader ? 1 : 0;
            // An id of 0 stands for no controller. GiveControllers skips the same members, so the
            // party and the controller list agree unless a test excludes someone.
            guest.controllerId = m.controller ? 100 + m.guestId : 0;
            guest.category = Enum::GuestCategory::GROOM_GUEST;
            guests.push_back(guest);
        }
        edit(guests);
        // Copied after the edit, so the wait below compares the model with exactly what was sent.
        const auto expected = guests;
        h.server.Broadcast(info);
        // The party has arrived once the model holds as many guests with the same team and leader
        // flag at each position. Other fields are not compared, so an edit that changed only a
        // name would count as arrived at once, before the new list was there.
        ASSERT_TRUE(h.EventsUntil([&] {
            const auto held = h.model->GetGuests();
            if (held.size() != expected.size()) {
                return false;
            }
            for (std::size_t i = 0; i < held.size(); ++i) {
                if (held[i]->team != expected[i].team ||
                    held[i]->teamLeader != expected[i].teamLeader) {
                    return false;
                }
            }
            return true;
        }));
    }
    void SendParty() {
        SendParty([](auto&) {});
    }
    // Hands the controller list straight to the model instead of sending it over the network. A
    // guest in `exclude` is left out of the list although the party still names a controller for
    // them, which makes that guest absent on the screen.
    void GiveControllers(const std::set<int>& exclude = {}) {
        DataType::GetControllersResponse response;
        response.result = Enum::ApiResult::SUCCESS;
        for (const Member& m : kMembers) {
            if (m.controller && exclude.count(m.guestId) == 0) {
                DataType::Controller controller;
                controller.controllerId = 100 + m.guestId;
                controller.partyId = kPartyId;
                controller.guestId = m.guestId;
                response.controllers.push_back(controller);
            }
        }
        h.model->HandleControllersResponse(response);
    }
    /// Party and controllers, then the screen over the main menu, until its first table is built.
    void Open() {
        ASSERT_TRUE(h.SendPartyData());
        SendParty();
        GiveControllers();
        // The screen comes last, so its first table is built from a party and controllers that the
        // model already holds.
        OpenScreen();
    }
    void OpenScreen() {
        h.manager->SwitchState(ViewTitle::TeamQuizSetting);
        ASSERT_TRUE(Settled());
    }
    /// Frames until no table is being built. The builds wait for a controller refresh over the
    /// network, so each frame first gives the network a moment; frame time passes slowly enough
    /// that no wait of the screen runs out meanwhile.
    bool Settled() {
        // The inner condition is never true, so that call only serves network events until its
        // time limit. The outer one needs the screen to exist, its start to be finished and no
        // table to be in the making.
        const bool settled = h.FramesUntil([&] {
            h.EventsUntil([] { return false; }, 10);
            return Screen() != nullptr && Screen()->InitEnd() && !Screen()->IsBuilding();
        });
        h.Frame();
        return settled;
    }

    // The leader setting lies on top of the main menu, so it is the last of at least two views.
    // With the menu alone, or with another kind of view on top, the result is null; tests use that
    // to see that the screen has closed.
    LeaderSettingCanvasPresenter* Screen() const {
        const auto& views = h.manager->Views();
        return views.size() < 2 ? nullptr
                                : dynamic_cast<LeaderSettingCanvasPresenter*>(views.back());
    }
    // Gives an invalid element when the screen is not open, so callers can search without checking
    // for null first.
    UiElement Find(const QString& path) const {
        return Screen() != nullptr ? Screen()->Root().Find(path) : UiElement();
    }
    std::vector<UiElement> LeaderRows() const {
        return Find("ModalPanel/LeaderSetting/LeaderPanel/LeaderTable/Content").Children();
    }

    // Rows are found by the colour name they show, not by position. An empty element comes back
    // when no row has that name.
    UiElement LeaderRow(const QString& colourName) const {
        for (const auto& row : LeaderRows()) {
            if (row.Find("TeamColor/Text").Text() == colourName) {
                return row;
            }
        }
        return {};
    }
    /// The row on screen of a member, scrolled into view.
    UiElement MemberRow(int guestId) const {
        // The data list is searched first, and the row number found there selects the element. The
        // screen must be open, as Screen() is not checked here.
        const auto& members = Screen()->Members();
        for (int row = 0; row < members.Count(); ++row) {
            if (members.Value(row, "guestId").toInt() == guestId) {
                const UiElement shown = Screen()->MemberElement(row);
                // Data and elements are separate things, so this makes sure that the element
                // really shows the guest found in the data.
                EXPECT_EQ(shown.Find("GuestId").Text().toInt(), guestId);
                return shown;
            }
        }
        return {};
    }
    static bool Highlighted(const UiElement& row) { return row.Color() == QColor(Qt::yellow); }
    // Reads the list's data in its present order. The "name" value holds the kana, so guest 1
    // appears as あかり here but as 赤リーダー in the leader table.
    QStringList MemberNames() const {
        QStringList names;
        const auto& members = Screen()->Members();
        for (int row = 0; row < members.Count(); ++row) {
            names << members.Value(row, "name").toString();
        }
        return names;
    }
    /// Opens the change panel of a team and waits for its member list.
    void OpenChange(const QString& colourName) {
        LeaderRow(colourName).Find("ButtonArea/ChangeButton").Press();
        ASSERT_TRUE(Settled());
    }
    void PressOrder() {
        Find("ModalPanel/LeaderChange/Panel/OrderButton").Press();
        ASSERT_TRUE(Settled());
    }
    std::vector<DataType::EditTeamLeaderRequest> LeaderEdits() const {
        std::vector<DataType::EditTeamLeaderRequest> edits;
        for (const auto& text : h.server.received) {
            const auto edit = DataType::Decode<DataType::EditTeamLeaderRequest>(text.toStdString());
            // A text that decodes is not enough: its action must also be the leader edit before it
            // is counted.
            if (edit.ok() && edit.value().act == Enum::ActionType::EDIT_TEAM_LEADER) {
                edits.push_back(edit.value());
            }
        }
        return edits;
    }

    // GoogleTest creates a new fixture for each test, so server, model and views are not shared
    // between tests.
    ScreensHarness h;
};

TEST_F(LeaderSetting, Leaders_ColoursNamesAndAbsence_ShownInColourOrder) {
    Open();
    const auto rows = LeaderRows();
    ASSERT_EQ(rows.size(), 3U);
    struct Expected {
        const char* colour;
        QColor fill;
        QColor text;
        const char* name;
        QColor nameColour;
    };
    const Expected expected[] = {
        {"赤", QColor::fromRgbF(1, 0, 0), Qt::white, "赤リーダー", Qt::white},
        {"青", QColor::fromRgbF(0, 0, 1), Qt::white, "青リーダー", Qt::white},
        {"黄", QColor::fromRgbF(1, 0.92156863F, 0.015686275F), Qt::black, "欠席", Qt::red},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].colour);
        EXPECT_EQ(rows[i].Find("TeamColor/Text").Text(), expected[i].colour);
        // Both colours are compared with 8 bits per channel, so small differences in the
        // floating-point values do not matter: 0.92156863 becomes 235 and 0.015686275 becomes 4.
        EXPECT_EQ(rows[i].Find("TeamColor").Color().rgb(), expected[i].fill.rgb());
        EXPECT_EQ(rows[i].Find("TeamColor/Text").Color(), expected[i].text);
        EXPECT_EQ(rows[i].Find("LeaderName").Text(), expected[i].name);
        EXPECT_EQ(rows[i].Find("LeaderName").Color(), expected[i].nameColour);
    }
    // YELLOW has a leader but guest 6 holds no controller, and one absent leader is enough to
    // block the start. The stop panel is then shown in place of the one with the OK button.
    EXPECT_FALSE(Screen()->EnableProceed());
    EXPECT_FALSE(Find("ModalPanel/LeaderSetting/Operation").IsActiveInHierarchy());
    EXPECT_TRUE(Find("ModalPanel/LeaderSetting/OperationStop").IsActiveInHierarchy());
    EXPECT_FALSE(h.model->sendedApi) << "the build gives the controller refresh back";
}

TEST_F(LeaderSetting, TeamsNotAssigned_WaitsWithLoadingUntilEveryAttendingGuestHasATeam) {
    ASSERT_TRUE(h.SendPartyData());
    // Index 6 is guest 7, who has a controller and would take part. NO_SETTING means a team is
    // still to come, unlike NO_ENTRY of guest 8, which does not hold the screen up.
    SendParty([](auto& guests) { guests[6].team = TeamColor::NO_SETTING; });
    GiveControllers();
    OpenScreen();
    h.RunFor(3);
    const UiElement loading = Screen()->Root().Find("DataCheckLoadingModal");
    ASSERT_TRUE(loading.IsValid());
    EXPECT_TRUE(loading.Find("Background").IsActiveInHierarchy());
    EXPECT_TRUE(h.model->sendedApi) << "no controller refresh while the teams are dealt";

    SendParty([](auto& guests) { guests[6].team = TeamColor::BLUE; });
    h.Frame();
    h.Frame();
    EXPECT_FALSE(Screen()->Root().Find("DataCheckLoadingModal").IsValid());
    EXPECT_FALSE(h.model->sendedApi);
    // Ten more seconds would bring up the error if the wait for the teams were still running.
    h.RunFor(10);
    EXPECT_FALSE(Screen()->Root().Find("ErrorModal").IsValid());
}

TEST_F(LeaderSetting, TeamsNotAssignedForTenSeconds_MO10011AndItsButtonClosesTheScreen) {
    ASSERT_TRUE(h.SendPartyData());
    SendParty([](auto& guests) { guests[6].team = TeamColor::NO_SETTING; });
    GiveControllers();
    // Switches directly instead of calling OpenScreen, whose frames would add to the time measured
    // below.
    h.manager->SwitchState(ViewTitle::TeamQuizSetting);
    h.RunFor(9.8);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_FALSE(Screen()->Root().Find("ErrorModal").IsValid());
    // 9.8 seconds passed without an error; this brings the total to 10.1, so the dialog has to
    // appear around the ten-second mark.
    h.RunFor(0.3);
    const UiElement error = Screen()->Root().Find("ErrorModal");
    ASSERT_TRUE(error.IsValid());
    EXPECT_EQ(error.Find("ModalPanel/Explanation").Text(),
              ScreensHarness::Message(ErrorCode::MO_10011));
    error.Find("ModalPanel/NoButton").Press();
    h.Frame();
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_EQ(h.manager->Views().size(), 1U) << "the main menu stays";
    EXPECT_FALSE(h.model->sendedApi) << "a closed screen gives the controller refresh back";
}

TEST_F(LeaderSetting, ChangePanel_ListsAttendingMembersWithTheLeaderSelected) {
    Open();
    OpenChange("赤");
    EXPECT_FALSE(Find("ModalPanel/LeaderSetting").IsActiveInHierarchy());
    EXPECT_TRUE(Find("ModalPanel/LeaderChange").IsActiveInHierarchy());
    EXPECT_EQ(Find("ModalPanel/LeaderChange/ExplanationArea/CurrentLeaderName").Text(),
              "赤リーダー");
    // Controllers 101, 103 and 107 put guests 1, 3 and 7 in this order.
    EXPECT_EQ(MemberNames(), (QStringList{"あかり", "さとう", "あべ"}))
        << "by controller, guest 5 without a controller left out";
    const UiElement leader = MemberRow(1);
    EXPECT_TRUE(Highlighted(leader));
    EXPECT_EQ(leader.Find("ControllerColumn/Text").Text(), "101");
    EXPECT_EQ(leader.Find("ControllerColumn/Text").Color(), QColor(Qt::black));
    EXPECT_FALSE(Highlighted(MemberRow(3)));
    EXPECT_EQ(MemberRow(3).Find("GuestCategoryColumn/Text").Color().rgb(),
              QColor::fromRgb(63, 169, 245).rgb())
        << "a coloured category keeps its colour on black";
    // The present leader is already chosen when the panel opens, before a row is pressed.
    EXPECT_EQ(Screen()->NewLeaderGuestId(), 1);
}

// Yellow on a yellow row could not be read: every text of the selected row reads on it, white
// texts black and coloured ones darker shades of their colour.
TEST_F(LeaderSetting, SelectedRow_EveryTextReadsOnTheYellow) {
    Open();
    OpenChange("赤");
    const auto& members = Screen()->Members();
    for (int row = 0; row < members.Count(); ++row) {
        const int guestId = members.Value(row, "guestId").toInt();
        SCOPED_TRACE(guestId);
        // The colour has to be read before the press, because selecting the row changes it.
        const QColor unselected = MemberRow(guestId).Find("GuestCategoryColumn/Text").Color();
        MemberRow(guestId).Press();
        const UiElement selected = MemberRow(guestId);
        ASSERT_TRUE(Highlighted(selected));
        for (const char* text :
             {"ControllerColumn/Text", "GuestCategoryColumn/Text", "NameColumn/Text"}) {
            EXPECT_GE(Jovanta::Utility::TextContrast::Ratio(selected.Find(text).Color(),
                                                            selected.Color()),
                      7.0)
                << text;
        }
        const QColor category = selected.Find("GuestCategoryColumn/Text").Color();
        // White has no hue to compare, so it is checked against black instead. For other colours
        // the hue may differ by 2 degrees, which leaves room for rounding when the shade is
        // darkened.
        if (unselected != QColor(Qt::white)) {
            EXPECT_NEAR(category.hue(), unselected.hue(), 2) << "a shade of its own colour";
        } else {
            EXPECT_EQ(category, QColor(Qt::black));
        }
    }
}

TEST_F(LeaderSetting, OrderButton_SwitchesOrderAndLabelAndKeepsTheSelection) {
    Open();
    OpenChange("赤");
    // Guest 7 is not the present leader, so a selection that fell back to the leader after sorting
    // would be noticed.
    MemberRow(7).Press();
    const UiElement label = Find("ModalPanel/LeaderChange/Panel/OrderButton/Text");
    struct Step {
        const char* label;
        qreal fontSize;
        QStringList names;
    };
    // The label names the order now shown. The panel opens sorted by controller, so the first
    // press sorts by kana, where あべ comes before さとう, and the second returns to controllers 101,
    // 103, 107.
    const Step steps[] = {
        {"氏名順", 28, {"あかり", "あべ", "さとう"}},
        {"コントローラー順", 17, {"あかり", "さとう", "あべ"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        PressOrder();
        EXPECT_EQ(label.Text(), step.label);
        EXPECT_EQ(label.FontSize(), step.fontSize);
        EXPECT_EQ(MemberNames(), step.names);
        EXPECT_TRUE(Highlighted(MemberRow(7)));
        EXPECT_FALSE(Highlighted(MemberRow(1)));
        EXPECT_EQ(Screen()->NewLeaderGuestId(), 7);
    }
}

TEST_F(LeaderSetting, SelectingRows_OnlyTheLastPressedStaysHighlighted) {
    Open();
    OpenChange("赤");
    MemberRow(3).Press();
    MemberRow(3).Press();
    EXPECT_TRUE(Highlighted(MemberRow(3))) << "a second press keeps it";
    EXPECT_FALSE(Highlighted(MemberRow(1)));
    // The former leader's row was black on yellow while selected and must get its white text back.
    EXPECT_EQ(MemberRow(1).Find("ControllerColumn/Text").Color(), QColor(Qt::white));
    MemberRow(7).Press();
    EXPECT_TRUE(Highlighted(MemberRow(7)));
    EXPECT_FALSE(Highlighted(MemberRow(3)));
    EXPECT_EQ(Screen()->NewLeaderGuestId(), 7);
}

TEST_F(LeaderSetting, ConfirmWithoutSelection_BackToLeaderPanelWithoutRequest) {
    Open();
    // Guest 6 is YELLOW's only member and has no controller, so the list is empty and the chosen
    // id is 0. Confirming then has nothing to send and simply rebuilds the leader table.
    OpenChange("黄");
    EXPECT_EQ(Find("ModalPanel/LeaderChange/ExplanationArea/CurrentLeaderName").Text(), "欠席");
    EXPECT_EQ(Screen()->Members().Count(), 0);
    EXPECT_EQ(Screen()->NewLeaderGuestId(), 0);
    Find("ModalPanel/LeaderChange/EnterButton").Press();
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(Find("ModalPanel/LeaderSetting").IsActiveInHierarchy());
    EXPECT_FALSE(Find("ModalPanel/LeaderChange").IsActiveInHierarchy());
    EXPECT_EQ(LeaderRows().size(), 3U);
    EXPECT_TRUE(LeaderEdits().empty());
}

TEST_F(LeaderSetting, LeaderChange_ConfirmedByAnswerAndPartyList_NewLeaderShownAndMayStart) {
    // Without the absent yellow leader every team could start once its leader attends.
    ASSERT_TRUE(h.SendPartyData());
    SendParty([](auto& guests) { guests[5].teamLeader = 0; });
    // Guest 1 still leads RED in the party but is missing from the controller list, so RED counts
    // as led by an absent guest. With YELLOW's leader removed, this is the only thing that blocks
    // the start.
    GiveControllers({1});
    OpenScreen();
    EXPECT_EQ(LeaderRow("赤").Find("LeaderName").Text(), "欠席");
    EXPECT_FALSE(Screen()->EnableProceed());

    OpenChange("赤");
    EXPECT_EQ(MemberNames(), (QStringList{"さとう", "あべ"}));
    MemberRow(3).Press();
    Find("ModalPanel/LeaderChange/EnterButton").Press();
    h.Frame();
    ASSERT_TRUE(h.EventsUntil([&] { return !LeaderEdits().empty(); }));
    const auto edit = LeaderEdits().back();
    EXPECT_EQ(edit.teamId, static_cast<int>(TeamColor::RED));
    EXPECT_EQ(edit.guestId, 3);
    EXPECT_TRUE(Screen()->Root().Find("DataCheckLoadingModal").IsValid());

    DataType::RecieveActiveApiResponse answer;
    // The answer carries the id of the request that was really sent, so the model can match the
    // two.
    answer.requestId = edit.rid;
    answer.result = Enum::ApiResult::SUCCESS;
    h.server.Broadcast(answer);
    ASSERT_TRUE(h.EventsUntil([&] { return h.model->EditTeamLeaderFlg().Value(); }));
    h.RunFor(1);
    EXPECT_TRUE(Find("ModalPanel/LeaderChange").IsActiveInHierarchy())
        << "waits for the party list that shows the change";

    // SendParty begins from kMembers each time, so removing YELLOW's leader has to be repeated
    // here next to moving RED's lead from guest 1 to guest 3.
    SendParty([](auto& guests) {
        guests[0].teamLeader = 0;
        guests[2].teamLeader = 1;
        guests[5].teamLeader = 0;
    });
    h.Frame();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(LeaderRow("赤").Find("LeaderName").Text(), "佐藤");
    EXPECT_TRUE(Find("ModalPanel/LeaderSetting").IsActiveInHierarchy());
    EXPECT_FALSE(Screen()->Root().Find("DataCheckLoadingModal").IsValid());
    // RED is now led by guest 3 and BLUE by guest 2, both with a controller, so no leader is
    // absent and the OK panel replaces the stop panel.
    EXPECT_TRUE(Screen()->EnableProceed());
    EXPECT_TRUE(Find("ModalPanel/LeaderSetting/Operation").IsActiveInHierarchy());
    EXPECT_FALSE(Find("ModalPanel/LeaderSetting/OperationStop").IsActiveInHierarchy());
}

TEST_F(LeaderSetting, LeaderChangeNotConfirmed_MO10011AfterTenSeconds) {
    Open();
    OpenChange("赤");
    MemberRow(3).Press();
    Find("ModalPanel/LeaderChange/EnterButton").Press();
    // Neither an answer nor a new party list is sent, so the wait for the change runs past its ten
    // seconds.
    h.RunFor(10.1);
    EXPECT_TRUE(Screen()->Root().Find("ErrorModal").IsValid());
}

TEST_F(LeaderSetting, Ok_StartsTheTeamQuizAndOpensItsScreen) {
    ASSERT_TRUE(h.SendPartyData());
    // YELLOW's absent leader would hide the panel with the OK button, so the flag is taken away
    // first.
    SendParty([](auto& guests) { guests[5].teamLeader = 0; });
    GiveControllers();
    OpenScreen();
    Find("ModalPanel/LeaderSetting/Operation/OKButton").Press();
    ASSERT_TRUE(h.EventsUntil([&] {
        for (const auto& text : h.server.received) {
            // Action, type, operation and progress must all match, so that another content command
            // is not taken for the start of the team quiz.
            const auto start = DataType::Decode<DataType::MngContentsRequest>(text.toStdString());
            if (start.ok() && start.value().act == Enum::ActionType::MNG_CONTENTS &&
                start.value().type == Enum::ContentsType::TEAM_QUIZ &&
                start.value().operation == Enum::ContentsOperationType::START &&
                start.value().progress == 0) {
                return true;
            }
        }
        return false;
    }));
    EXPECT_EQ(h.manager->GetSelectSceneName(0), ViewTitle::TeamQuiz);
}

} // namespace
