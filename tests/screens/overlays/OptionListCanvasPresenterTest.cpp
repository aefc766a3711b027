// The option list laid over the main menu in each of its modes, against a loopback server, with
// the frame clock advanced by the test.

#include "jovanta/screens/overlays/OptionListCanvasPresenter.h"

#include "jovanta/scripts/OptionModalInfo.h"
#include "jovanta/util/JovantaUtility.h"
#include "jovanta/util/TextContrast.h"
#include "jovanta/wire/data/EditQuestionRequest.h"
#include "jovanta/wire/data/MngContentsRequest.h"
#include "jovanta/wire/data/RecievePartyConfig.h"
#include "jovanta/wire/data/RecieveRankingAllInfo.h"
#include "support/Finger.h"
#include "support/ScreensHarness.h"

#include <gtest/gtest.h>

namespace {

using namespace JovantaTest;
using Enum::Button;
using Enum::TeamColor;
using Jovanta::Presenter::OptionListCanvasPresenter;
using Jovanta::Utility::OptionModalInfo;
using Jovanta::Utility::Enum::OptionMenuType;

using Jovanta::Utility::JovantaUtility;

/// The table's text of a button or team.
template <class Value> QString Cell(Value value) {
    // Expected button and team texts come from the utility, so expectations built with this check
    // which value a row holds and not how it is worded.
    return JovantaUtility::FixCategoryText(value);
}

// SendData subtracts the guest id from this, so the newest time it gives a controller of this
// party is guest 1's, 1767225599. The controller list test therefore expects kLastUpdate - 1.
constexpr std::int64_t kLastUpdate = 1767225600; // the latest update of this party's controllers

// One guest of the test party, which SendData turns into a guest and, if controller is set, a
// controller numbered 100 + guestId. Without a controller the button is not used, as with guest 5.
struct Member {
    int guestId;
    const char* kana;
    TeamColor team;
    bool controller;
    Button button;
};

// Guest 2 ranks first and guest 1 second; guest 3 has points without a display rank, guest 4 no
// result. Guest 5 has no controller; guest 6 does not take part in the teams.
constexpr Member kMembers[] = {
    {1, "あべ", TeamColor::RED, true, Button::C_BUTTON},
    {2, "いとう", TeamColor::BLUE, true, Button::NEUTRAL},
    {3, "うえだ", TeamColor::RED, true, Button::A_BUTTON},
    {4, "えもと", TeamColor::NO_SETTING, true, Button::B_BUTTON},
    {5, "おの", TeamColor::BLUE, false, Button::NEUTRAL},
    {6, "かとう", TeamColor::NO_ENTRY, true, Button::A_BUTTON},
};

// GoogleTest builds a new fixture for each test, so every test logs in and loads its data again
// and may change them freely.
class OptionList : public testing::Test {
protected:
    // The order matters: the harness must have the main menu open and the party loaded before the
    // table's guests replace the harness's own. A fatal failure here, also one inside SendData,
    // keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(h.OpenMainMenuByAutoLogin());
        ASSERT_TRUE(h.SendPartyData());
        SendData();
    }

    // Broadcasts the guests, the ranking and the quiz configuration, waits until the model shows
    // all three, and only then hands over the controllers. The controllers go straight to the
    // model instead of through the server.
    void SendData() {
        auto info = ScreensHarness::PartyInfo();
        auto& guests = (*info.parties)[0].guests;
        // The harness's own guests must go, because the wait below compares the model's guest
        // count with the size of kMembers.
        guests.clear();
        DataType::GetControllersResponse controllers;
        controllers.result = Enum::ApiResult::SUCCESS;
        for (const Member& m : kMembers) {
            DataType::Guest guest;
            guest.guestId = m.guestId;
            guest.kana = m.kana;
            guest.team = m.team;
            guest.gender = Enum::Gender::WOMAN;
            // An id of 0 marks a guest without a controller: guest 5 gets 0, guest 3 gets 103.
            guest.controllerId = m.controller ? 100 + m.guestId : 0;
            guests.push_back(guest);
            if (m.controller) {
                DataType::Controller controller;
                controller.controllerId = 100 + m.guestId;
                controller.partyId = kPartyId;
                controller.guestId = m.guestId;
                controller.button = m.button;
                controller.userLastUpdateTime = kLastUpdate - m.guestId;
                controllers.controllers.push_back(controller);
            }
        }
        // A controller of another party with a newer time than all the others. If the list did not
        // filter by party, the last update shown in the controller list would be this one.
        DataType::Controller elsewhere;
        elsewhere.controllerId = 300;
        elsewhere.partyId = kPartyId + 1;
        elsewhere.userLastUpdateTime = kLastUpdate + 1000;
        controllers.controllers.push_back(elsewhere);
        h.server.Broadcast(info);

        DataType::RecieveRankingAllInfo ranking;
        ranking.ranking.partyId = kPartyId;
        ranking.ranking.display = {{.rank = 1, .guestId = 2, .point = 30, .time = 1.5F},
                                   {.rank = 2, .guestId = 1, .point = 20, .time = 2.25F}};
        // Guest 3 appears here but not in display, which gives the row with 10 points and "---" as
        // its number. Guests 4 and 6 are in neither and show dashes throughout.
        ranking.ranking.total = {{.guestId = 2, .point = 30, .time = 1.5F},
                                 {.guestId = 1, .point = 20, .time = 2.25F},
                                 {.guestId = 3, .point = 10, .time = 3.0F}};
        // Three entries, with indexes 0 to 2, make the model's current question number 3. The wait
        // below and the ranking's supplement text both depend on it.
        for (int question = 0; question < 3; ++question) {
            ranking.ranking.detail.push_back({.questionIndex = question, .details = {}});
        }
        h.server.Broadcast(ranking);

        DataType::PartyConfig config;
        config.partyId = kPartyId;
        config.quiz.questions.resize(2);
        DataType::RecievePartyConfig configs;
        configs.partyConfigs = std::vector<DataType::PartyConfig>{config};
        h.server.Broadcast(configs);
        // Each condition stands for one broadcast: the guest count for the party, the question
        // number for the ranking, the question for the configuration. On a time-out the assertion
        // leaves SendData before the controllers are handed over.
        ASSERT_TRUE(h.EventsUntil([&] {
            return h.model->GetGuests().size() == std::size(kMembers) &&
                   h.model->GetCurrentQuizNum() == 3 && h.model->GetQuestion(1) != nullptr;
        }));
        h.model->HandleControllersResponse(controllers);
    }
    // Puts the quiz at the given progress and status and returns once the model shows both. A
    // time-out is a fatal failure but returns only from this helper, so the calling test carries
    // on.
    void SendContents(int progress, Enum::ContentsStatus status) {
        auto info = ScreensHarness::ContentsInfo(Enum::ContentsType::QUIZ,
                                                 Enum::ContentsOperationType::NEXT);
        info.contents.progress = progress;
        info.contents.status = status;
        h.server.Broadcast(info);
        ASSERT_TRUE(h.EventsUntil([&] {
            const auto contents = h.model->GetContents();
            return contents != nullptr && contents->progress == progress &&
                   contents->status == status;
        }));
    }

    /// Opens the list and waits for its rows; each frame first gives the network a moment, as
    /// the list waits for a controller refresh.
    void Open(OptionMenuType mode) {
        h.manager->SwitchState(ViewTitle::OptionList, OptionModalInfo{mode, {}});
        ASSERT_TRUE(h.FramesUntil([&] {
            // The predicate is never true, so this call processes events until its limit of 10
            // runs out. Its result does not matter.
            h.EventsUntil([] { return false; }, 10);
            return List() != nullptr && List()->IsOpen();
        }));
        h.Frame();
    }
    // Looks only at the topmost view, afresh on every call. It gives null while the main menu
    // stands alone or another kind of view is on top, which the tests read as "the list is
    // closed". A pointer from an earlier call must not be kept once the list may have closed.
    OptionListCanvasPresenter* List() const {
        const auto& views = h.manager->Views();
        return views.size() < 2 ? nullptr : dynamic_cast<OptionListCanvasPresenter*>(views.back());
    }
    // Gives an empty element while the list is closed, so a test that needs the list to be open
    // should check List() itself.
    UiElement Find(const QString& path) const {
        return List() != nullptr ? List()->Root().Find(path) : UiElement();
    }
    /// One value of every shown row, top to bottom, by the row template's property name.
    QStringList Column(const QString& role) const {
        // Reads the list's row data and not the items on screen, so rows scrolled out of view are
        // included.
        QStringList texts;
        const auto* rows = List()->Rows();
        for (int row = 0; row < rows->Count(); ++row) {
            texts << rows->Value(row, role).toString();
        }
        return texts;
    }
    QColor ValueColour(int row, const QString& role) const {
        return List()->Rows()->Value(row, role).value<QColor>();
    }
    // Rows are found by name because each re-sort moves them. A name that is not listed gives -1,
    // which the callers pass on unchecked, so use only names the open mode shows: "おの", for
    // instance, is in the team list but not in the ranking.
    int RowOf(const QString& kana) const {
        const auto* rows = List()->Rows();
        for (int row = 0; row < rows->Count(); ++row) {
            if (rows->Value(row, "name").toString() == kana) {
                return row;
            }
        }
        return -1;
    }
    /// Taps the row on screen, scrolled into view first.
    void Tap(const QString& kana) {
        List()->RowElement(RowOf(kana)).Press();
        h.Frame();
    }
    // One press moves to the mode's next order; the frame lets the list show it before anything is
    // read.
    void PressOrder() {
        Find("ModalPanel/Panel/OrderButton").Press();
        h.Frame();
    }
    QString OrderLabel() const { return Find("ModalPanel/Panel/OrderButton/Text").Text(); }
    // Checks as well as answers: if the row on screen and the row data differ in colour, the test
    // fails whatever is returned. The answer itself comes from the row data.
    bool Highlighted(const QString& kana) const {
        const UiElement shown = List()->RowElement(RowOf(kana));
        EXPECT_EQ(shown.Color(), ValueColour(RowOf(kana), "color")) << "the row on screen";
        return ValueColour(RowOf(kana), "color") == QColor(Qt::yellow);
    }
    // Returns the requests with the given action in the order the server received them, so back()
    // is the latest. Messages that do not decode as Request are skipped. It does not wait, so a
    // test that expects a request first runs events until one has arrived.
    template <class Request> std::vector<Request> Sent(Enum::ActionType act) const {
        std::vector<Request> found;
        for (const auto& text : h.server.received) {
            const auto request = DataType::Decode<Request>(text.toStdString());
            if (request.ok() && request.value().act == act) {
                found.push_back(request.value());
            }
        }
        return found;
    }

    ScreensHarness h;
};

TEST_F(OptionList, Ranking_RankedFirstThenPointsThenNone_WithDashes) {
    Open(OptionMenuType::LIST_RANKING);
    EXPECT_EQ(Find("ModalPanel/TitlePanel/Title").Text(), "順位確認");
    const UiElement supplement = Find("ModalPanel/TitlePanel/Supplement");
    EXPECT_TRUE(supplement.IsActiveInHierarchy());
    // The number in the text is the count of ranking details sent by SendData, 3.
    EXPECT_EQ(supplement.Text(), "第3問終了時");
    EXPECT_EQ(supplement.FontSize(), 32);
    EXPECT_FALSE(Find("ModalPanel/Explanation").IsActiveInHierarchy());
    EXPECT_FALSE(Find("ModalPanel/EnterButton").IsActiveInHierarchy());
    EXPECT_EQ(OrderLabel(), "順位順");

    EXPECT_EQ(Column("name"), (QStringList{"いとう", "あべ", "うえだ", "えもと", "かとう"}))
        << "guests without a controller are not listed";
    EXPECT_EQ(Column("number"), (QStringList{"001", "002", "---", "---", "---"}));
    EXPECT_EQ(Column("point"), (QStringList{"30", "20", "10", "---", "---"}));
    // Times are shown with two decimals, so 1.5 reads "1.50" and 3.0 reads "3.00".
    EXPECT_EQ(Column("time"), (QStringList{"1.50", "2.25", "3.00", "--.--", "--.--"}));
    EXPECT_EQ(Column("last"),
              (QStringList{Cell(Button::NEUTRAL), Cell(Button::C_BUTTON), Cell(Button::A_BUTTON),
                           Cell(Button::B_BUTTON), Cell(Button::A_BUTTON)}));
    EXPECT_EQ(Column("controllerId"), (QStringList{"102", "101", "103", "104", "106"}));
    // Comparing rgb() leaves out alpha and the way the colour is stored, both of which QColor's
    // own comparison takes into account.
    EXPECT_EQ(ValueColour(RowOf("あべ"), "nameColor").rgb(), QColor(Qt::magenta).rgb());
    EXPECT_EQ(ValueColour(RowOf("あべ"), "lastColor").rgb(), QColor::fromRgb(0, 255, 0).rgb())
        << "the button's colour";
    // The row on screen shows the list's values.
    const UiElement shown = List()->RowElement(RowOf("あべ"));
    EXPECT_EQ(shown.Find("NameColumn").Text(), "あべ");
    EXPECT_EQ(shown.Find("NumberColumn").Text(), "002");
    EXPECT_EQ(shown.Find("PointColumn").Text(), "20");
    EXPECT_EQ(shown.Find("TimeColumn").Text(), "2.25");
    EXPECT_EQ(shown.Find("LastColumn").Text(), Cell(Button::C_BUTTON));
    EXPECT_EQ(shown.Find("LastColumn").Color().rgb(), QColor::fromRgb(0, 255, 0).rgb());
    EXPECT_EQ(shown.Find("NameColumn").Color().rgb(), QColor(Qt::magenta).rgb());
    EXPECT_FALSE(shown.IsInteractable()) << "the ranking is only read";
}

TEST_F(OptionList, OrderButton_CyclesThroughTheModesOrders) {
    // Each pair is the label and the row order expected after one more press of the order button.
    // The last pair of each mode is the order the list opens with, so the third press also proves
    // that the cycle closes.
    struct Step {
        OptionMenuType mode;
        std::vector<std::pair<QString, QStringList>> labelsAndNames;
    };
    // The button order is none, A, B, C: guest 2, then 3 and 6 on A, then 4, then 1. The team
    // order is no setting, red, blue: guest 4, then 1 and 3, then 2 and 5. In the controller order
    // a guest without one comes first, so guest 5 precedes 101 to 104.
    const Step steps[] = {
        {OptionMenuType::LIST_RANKING,
         {{"氏名順", {"あべ", "いとう", "うえだ", "えもと", "かとう"}},
          {"ボタン順", {"いとう", "うえだ", "かとう", "えもと", "あべ"}},
          {"順位順", {"いとう", "あべ", "うえだ", "えもと", "かとう"}}}},
        {OptionMenuType::LIST_TEAM_MEMBER,
         {{"氏名順", {"あべ", "いとう", "うえだ", "えもと", "おの"}},
          {"チーム順", {"えもと", "あべ", "うえだ", "いとう", "おの"}},
          {"コントローラー順", {"おの", "あべ", "いとう", "うえだ", "えもと"}}}},
        {OptionMenuType::LIST_CONTROLLER_DETAILS,
         {{"氏名順", {"あべ", "いとう", "うえだ", "えもと", "かとう"}},
          {"コントローラー順", {"あべ", "いとう", "うえだ", "えもと", "かとう"}},
          {"ボタン順", {"いとう", "うえだ", "かとう", "えもと", "あべ"}}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(static_cast<int>(step.mode));
        Open(step.mode);
        for (const auto& [label, names] : step.labelsAndNames) {
            SCOPED_TRACE(label.toStdString());
            PressOrder();
            EXPECT_EQ(OrderLabel(), label);
            // The longest label, with eight characters, gets the smaller font; the others have
            // three or four.
            EXPECT_EQ(Find("ModalPanel/Panel/OrderButton/Text").FontSize(),
                      label == "コントローラー順" ? 17 : 28);
            EXPECT_EQ(Column("name"), names);
        }
        // The list must be gone before the next mode opens. Open waits for any open list on top,
        // so one left over would satisfy it at once and the old mode would be tested again.
        Find("ModalPanel/CloseButton").Press();
        h.Frame();
        ASSERT_EQ(List(), nullptr);
    }
}

TEST_F(OptionList, TeamMembers_NoEntryLeftOut_NoControllerShownAsNotYetReceived) {
    Open(OptionMenuType::LIST_TEAM_MEMBER);
    EXPECT_EQ(Find("ModalPanel/TitlePanel/Title").Text(), "リスト");
    EXPECT_FALSE(Find("ModalPanel/TitlePanel/Supplement").IsActiveInHierarchy());
    EXPECT_EQ(OrderLabel(), "コントローラー順");
    EXPECT_EQ(Column("name"), (QStringList{"おの", "あべ", "いとう", "うえだ", "えもと"}));
    // Guest 5, left out of the ranking for want of a controller, is listed here with "未" in place
    // of a number. Guest 6 has a controller but is left out as NO_ENTRY.
    EXPECT_EQ(Column("number"), (QStringList{"未", "101", "102", "103", "104"}));
    EXPECT_EQ(Column("status"), (QStringList{"受付前", "使用中", "使用中", "使用中", "使用中"}));
    // In this mode the last column holds the team and not the button.
    EXPECT_EQ(Column("last"), (QStringList{"青", "赤", "青", "赤", Cell(TeamColor::NO_SETTING)}));
    EXPECT_EQ(ValueColour(RowOf("おの"), "numberColor").rgb(), QColor(Qt::magenta).rgb());
    const UiElement shown = List()->RowElement(RowOf("おの"));
    EXPECT_EQ(shown.Find("StatusColumn").Text(), "受付前");
    EXPECT_EQ(shown.Find("NumberColumn").Color().rgb(), QColor(Qt::magenta).rgb());
}

TEST_F(OptionList, ControllerList_PressedNothingFirstThenAToD_WithLastUpdate) {
    Open(OptionMenuType::LIST_CONTROLLER_DETAILS);
    EXPECT_EQ(OrderLabel(), "ボタン順");
    EXPECT_EQ(Column("name"), (QStringList{"いとう", "うえだ", "かとう", "えもと", "あべ"}));
    EXPECT_EQ(Column("number"), (QStringList{"102", "103", "106", "104", "101"}));
    const UiElement supplement = Find("ModalPanel/TitlePanel/Supplement");
    EXPECT_EQ(supplement.Text(),
              "最終更新日\r\n" + JovantaUtility::StringTimeFromUnixTime(
                                     kLastUpdate - 1, QStringLiteral("M/d H:mm:ss")))
        << "the latest of this party's controllers";
    EXPECT_EQ(supplement.FontSize(), 28);
    ASSERT_NE(List(), nullptr);
    bool headerFound = false;
    // The flag stays false when no child bears the name, so a missing table fails the test just as
    // a wrong heading does.
    for (const auto& child : Find("ModalPanel").Children()) {
        if (child.Name() == "NameListTableSmall") {
            headerFound = child.Find("Header/HeaderLabelArea/Last/Text").Text() == "ボタン";
        }
    }
    EXPECT_TRUE(headerFound);
}

TEST_F(OptionList, FeaturedGuest_ConfirmWithoutSelection_StaysAndSendsNothing) {
    SendContents(101, Enum::ContentsStatus::WAIT_MODERATOR);
    Open(OptionMenuType::LIST_FEATURED_GUEST);
    EXPECT_EQ(Find("ModalPanel/TitlePanel/Title").Text(), "注目ゲスト変更");
    EXPECT_EQ(Find("ModalPanel/EnterButton/Text").Text(), "決定");
    // The text is matched together with its markup, so a change to the colour tag fails here too.
    EXPECT_TRUE(Find("ModalPanel/Explanation")
                    .Text()
                    .contains("ゲストを選択して<font color=\"#FF0000\">「決定」</font>"));
    Find("ModalPanel/EnterButton").Press();
    h.Frame();
    EXPECT_NE(List(), nullptr);
    EXPECT_TRUE(Sent<DataType::EditQuestionRequest>(Enum::ActionType::EDIT_QUESTION).empty());
}

TEST_F(OptionList, FeaturedGuest_TapsKeepOneHighlight_ConfirmEditsQuestionAndOpensConfirmation) {
    SendContents(101, Enum::ContentsStatus::WAIT_MODERATOR);
    Open(OptionMenuType::LIST_FEATURED_GUEST);
    Tap("うえだ");
    Tap("うえだ");
    EXPECT_TRUE(Highlighted("うえだ")) << "a second tap keeps it";
    EXPECT_EQ(List()->RowElement(RowOf("うえだ")).Find("NumberColumn").Color(), QColor(Qt::black));
    Tap("いとう");
    EXPECT_TRUE(Highlighted("いとう"));
    EXPECT_FALSE(Highlighted("うえだ"));
    EXPECT_EQ(List()->RowElement(RowOf("うえだ")).Find("NumberColumn").Color(), QColor(Qt::white));
    // "いとう" is guest 2 in kMembers. The selection is held as a guest id and not as a row number,
    // which is why it survives the re-sort below and reaches the request unchanged.
    EXPECT_EQ(List()->FeaturedGuestId(), 2);
    PressOrder();
    EXPECT_TRUE(Highlighted("いとう")) << "a re-sort keeps the selection visible";

    Find("ModalPanel/EnterButton").Press();
    h.Frame();
    EXPECT_EQ(List(), nullptr);
    EXPECT_EQ(h.manager->GetSelectSceneName(0), ViewTitle::OptionMenu);
    // The request travels to the loopback server, so it may arrive some time after the list has
    // closed.
    ASSERT_TRUE(h.EventsUntil([&] {
        return !Sent<DataType::EditQuestionRequest>(Enum::ActionType::EDIT_QUESTION).empty();
    }));
    const auto edit = Sent<DataType::EditQuestionRequest>(Enum::ActionType::EDIT_QUESTION).back();
    EXPECT_EQ(edit.featuredGuestId, 2);
}

// The tapped row is yellow: its number texts turn black and every other text reads on the yellow
// (white ones black, coloured ones a darker shade of their colour); the other rows keep theirs.
TEST_F(OptionList, FeaturedGuest_TappedRowEveryTextReadsOnTheYellow_OtherRowsKeepTheirColours) {
    using Jovanta::Utility::TextContrast;
    SendContents(101, Enum::ContentsStatus::WAIT_MODERATOR);
    Open(OptionMenuType::LIST_FEATURED_GUEST);
    const QStringList roles = {"numberColor", "categoryColor", "nameColor", "lastColor"};
    const auto colours = [&](int row) {
        std::vector<QColor> shown;
        for (const QString& role : roles) {
            shown.push_back(ValueColour(row, role));
        }
        return shown;
    };
    const int count = List()->Rows()->Count();
    // The colours of every row before the first tap. They are the baseline for all later
    // comparisons, so nothing may be tapped before this loop has run.
    std::vector<std::vector<QColor>> unselected;
    for (int row = 0; row < count; ++row) {
        unselected.push_back(colours(row));
    }
    // Each tap also takes the highlight from the row tapped before, so tapping row 1 checks that
    // row 0 has its old colours back. Rows are compared by index, which holds because a tap does
    // not re-sort the list.
    for (int tapped = 0; tapped < count; ++tapped) {
        const QString kana = List()->Rows()->Value(tapped, "name").toString();
        SCOPED_TRACE(kana.toStdString());
        Tap(kana);
        ASSERT_TRUE(Highlighted(kana));
        const UiElement shown = List()->RowElement(tapped);
        for (qsizetype i = 0; i < roles.size(); ++i) {
            SCOPED_TRACE(roles[i].toStdString());
            const QColor before = unselected[tapped][i];
            const QColor selected = ValueColour(tapped, roles[i]);
            EXPECT_GE(TextContrast::Ratio(selected, QColor(Qt::yellow)),
                      TextContrast::kSelectedRow);
            if (before == QColor(Qt::white) || roles[i] == "numberColor") {
                EXPECT_EQ(selected, QColor(Qt::black));
            } else {
                // Only the hue must stay, within 2 degrees to allow for rounding. How dark the
                // shade is gets settled by the contrast check above.
                EXPECT_NEAR(selected.hue(), before.hue(), 2) << "a shade of its colour";
            }
        }
        EXPECT_EQ(shown.Find("NameColumn").Color(), ValueColour(tapped, "nameColor"))
            << "the row on screen";
        for (int other = 0; other < count; ++other) {
            if (other != tapped) {
                EXPECT_EQ(colours(other), unselected[other]) << other;
            }
        }
    }
}

TEST_F(OptionList, IndividualAward_ShowUsableOnlyWhileWaiting_SendsTheGuestAndCloses) {
    // The button depends on the contents' status: STARTED leaves it unusable, and the later change
    // to WAIT_MODERATOR enables it while the list stays open.
    SendContents(10017, Enum::ContentsStatus::STARTED);
    Open(OptionMenuType::INDIVIDUAL_AWARD);
    EXPECT_EQ(Find("ModalPanel/TitlePanel/Title").Text(), "個人発表");
    const UiElement enter = Find("ModalPanel/EnterButton");
    EXPECT_EQ(Find("ModalPanel/EnterButton/Text").Text(), "表示");
    EXPECT_FALSE(enter.IsInteractable());
    // The row can be selected while the button is unusable. There is no second tap, so the guest
    // id 1 sent at the end comes from this one.
    Tap("あべ");
    enter.Press();
    h.Frame();
    ASSERT_NE(List(), nullptr) << "an unusable button does nothing";

    SendContents(10017, Enum::ContentsStatus::WAIT_MODERATOR);
    h.Frame();
    EXPECT_TRUE(enter.IsInteractable());
    enter.Press();
    h.Frame();
    EXPECT_EQ(List(), nullptr);
    ASSERT_TRUE(h.EventsUntil([&] {
        return !Sent<DataType::MngContentsRequest>(Enum::ActionType::MNG_CONTENTS).empty();
    }));
    const auto sent = Sent<DataType::MngContentsRequest>(Enum::ActionType::MNG_CONTENTS).back();
    // Type and operation are compared as plain numbers, so renumbering the enums fails here even
    // if their names stay.
    EXPECT_EQ(static_cast<int>(sent.type), 9);
    EXPECT_EQ(static_cast<int>(sent.operation), -1);
    EXPECT_EQ(sent.progress, -1);
    EXPECT_EQ(sent.guestId, 1);
    EXPECT_EQ(sent.rewardNo, -1);
}

TEST_F(OptionList, LongList_OnlyRowsInViewAreMade_ResortOrdersEveryRow) {
    constexpr int kGuests = 100;
    // This party replaces the six guests from SetUp. As there, the model must hold the new guests
    // before it is given their controllers.
    auto info = ScreensHarness::PartyInfo();
    auto& guests = (*info.parties)[0].guests;
    guests.clear();
    DataType::GetControllersResponse controllers;
    controllers.result = Enum::ApiResult::SUCCESS;
    for (int id = 1; id <= kGuests; ++id) {
        DataType::Guest guest;
        guest.guestId = id;
        // Names run against the ids: guest 1 is "g099" and guest 100 is "g000". Sorting by name
        // thus reverses the order by id, and a re-sort that did nothing would show.
        guest.kana = QStringLiteral("g%1").arg(kGuests - id, 3, 10, QLatin1Char('0')).toStdString();
        guest.controllerId = id;
        guests.push_back(guest);
        DataType::Controller controller;
        controller.controllerId = id;
        controller.partyId = kPartyId;
        controller.guestId = id;
        controllers.controllers.push_back(controller);
    }
    h.server.Broadcast(info);
    ASSERT_TRUE(h.EventsUntil([&] { return h.model->GetGuests().size() == kGuests; }));
    h.model->HandleControllersResponse(controllers);

    Open(OptionMenuType::LIST_CONTROLLER_DETAILS);
    ASSERT_EQ(List()->Rows()->Count(), kGuests);
    // The rows that have been made share one parent item, so its children tell how many exist.
    // That item's own parent is the list view, which the drag below uses.
    const UiElement rows = List()->RowElement(0).Item() != nullptr
                               ? UiElement(List()->RowElement(0).Item()->parentItem())
                               : UiElement();
    EXPECT_LT(rows.Children().size(), static_cast<std::size_t>(kGuests / 2))
        << "a screenful of rows and a margin are made, not every row";
    // The list opens in button order, and the next order in this mode is by name, so one press is
    // enough.
    PressOrder();
    QStringList byName;
    for (int i = 0; i < kGuests; ++i) {
        // Padding to three digits makes the order of the texts the same as that of the numbers.
        byName << QStringLiteral("g%1").arg(i, 3, 10, QLatin1Char('0'));
    }
    EXPECT_EQ(OrderLabel(), "氏名順");
    EXPECT_EQ(Column("name"), byName);
    // Row 99 by name is "g099", which is guest 1 with controller 1, shown as "001".
    const UiElement last = List()->RowElement(kGuests - 1);
    EXPECT_EQ(last.Find("NameColumn").Text(), "g099") << "the last row scrolls in with its values";
    EXPECT_EQ(last.Find("NumberColumn").Text(), "001");

    // A finger drags the list: it scrolls under the finger.
    h.window->show();
    QQuickItem* list = rows.Item()->parentItem();
    ASSERT_TRUE(list != nullptr && list->inherits("QQuickListView"));
    // Asking for the last row scrolled the list to its end. Back at the top, an upward drag has
    // room to move the rows.
    list->setProperty("contentY", 0);
    const qreal top = list->property("contentY").toReal();
    Finger finger(h.window.get());
    finger.Down(Finger::Centre(list));
    // Moving the finger up by 200 raises contentY. The check asks for just over 40, which leaves
    // room for the distance Qt Quick lets a finger travel before it treats the movement as a drag.
    finger.MoveTo(Finger::Centre(list, {0, -200}), 30);
    EXPECT_GT(list->property("contentY").toReal(), top + 40) << "the rows follow the finger";
    finger.Up();
    h.RunFor(1.0);
}

} // namespace
