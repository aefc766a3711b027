// The main menu against a loopback server, with the frame clock advanced by the test.

#include "jovanta/shell/ErrorCode.h"
#include "jovanta/shell/MainMenuOpening.h"
#include "jovanta/wire/data/EditPartyRequest.h"
#include "jovanta/wire/data/RecievePartyConfig.h"
#include "support/ScreensHarness.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <QFont>
#include <QRegularExpression>
#include <QTextLayout>

namespace {

using namespace JovantaTest;

// The main menu is open after automatic login but has no party data yet. Each test sends the data
// it needs, works the menu through its buttons, and checks the result in dialogs, in the screen
// selected by the manager and in the messages that reached the server.
class MainMenu : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(h.OpenMainMenuByAutoLogin()); }

    UiElement Button(const char* path) const { return h.Base().Find(path); }
    // Buttons are matched by the content type stored on the item, so their order in the menu does
    // not matter. An unknown type gives an empty element.
    UiElement ContentButton(Enum::ContentsType type) const {
        for (const auto& child :
             h.Base().Find("UI/ContentPanel/MenuScroll/Viewport/MenuContent").Children()) {
            if (child.Item()->property("contentsType").toInt() == static_cast<int>(type)) {
                return child;
            }
        }
        return {};
    }
    /// Chooses a content in the menu and presses the dialog's start button.
    void Start(Enum::ContentsType type) {
        // Choosing the content opens the confirmation dialog that holds the start button. The
        // checks behind that button take some frames, so callers wait for the outcome.
        ContentButton(type).Press();
        Button("ConfirmationModal/UI/ModalPanel/StartButton").Press();
    }
    // Searches the raw JSON. The comma after the number belongs to the search: without it, type 1
    // would also be found in "type":14.
    bool SentStart(Enum::ContentsType type) const {
        for (const auto& text : h.server.received) {
            if (text.contains(QStringLiteral("\"type\":%1,").arg(static_cast<int>(type))) &&
                text.contains("\"operation\":1,")) {
                return true;
            }
        }
        return false;
    }

    /// The party's guests 1 and 2 lead RED and BLUE; guests 3 to 8 have no team yet. Eight, so
    /// that the team quiz's minimum of players is no question.
    static DataType::RecievePartyInfo TeamParty() {
        auto info = ScreensHarness::PartyInfo();
        auto& guests = (*info.parties)[0].guests;
        guests[0].teamLeader = 1;
        guests[1].teamLeader = 1;
        guests[1].team = Enum::TeamColor::BLUE;
        guests[2].team = Enum::TeamColor::NO_SETTING;
        for (int id = 4; id <= 8; ++id) {
            // Guest 3 serves as the template for guests 4 to 8. It is copied into a local before
            // push_back, which may move the vector's elements.
            DataType::Guest other = guests[2];
            other.guestId = id;
            other.name = "ゲスト" + std::to_string(id);
            guests.push_back(other);
        }
        return info;
    }
    static DataType::RecievePartyConfig TeamQuizConfig(int questions) {
        DataType::PartyConfig config;
        config.partyId = kPartyId;
        // The questions are left at their defaults, since the tests vary only their number. 0
        // gives a team quiz that exists but has nothing to play.
        config.teamQuiz.questions.resize(static_cast<std::size_t>(questions));
        DataType::RecievePartyConfig message;
        message.partyConfigs = std::vector<DataType::PartyConfig>{config};
        return message;
    }
    /// Sends a team party and its team quiz, then gives the guests `withController` a controller.
    void SendTeamQuizData(const DataType::RecievePartyInfo& party, int questions,
                          const std::vector<int>& withController = {1, 2, 3, 4, 5, 6, 7, 8}) {
        h.server.Broadcast(party);
        h.server.Broadcast(ScreensHarness::ContentsInfo(Enum::ContentsType::PROGRAM,
                                                        Enum::ContentsOperationType::DONE));
        h.server.Broadcast(TeamQuizConfig(questions));
        const auto& sent = (*party.parties)[0].guests;
        // Checks the values that differ between test cases, so when several parties are sent in a
        // row, the previous one is not mistaken for the new one. The size is compared first
        // because guests 1 and 2 are then read by index.
        ASSERT_TRUE(h.EventsUntil([&] {
            const auto guests = h.model->GetGuests();
            return guests.size() == sent.size() && guests[1]->teamLeader == sent[1].teamLeader &&
                   guests[2]->team == sent[2].team && h.model->GetContents() != nullptr &&
                   h.model->GetTeamQuiz() != nullptr &&
                   h.model->GetTeamQuiz()->questions.size() == static_cast<std::size_t>(questions);
        }));
        h.RunFor(0.2);
        // The list goes directly into the model, without the HTTP API. Controller and guest ids
        // are the same here, so guest 4 holds controller 4.
        DataType::GetControllersResponse response;
        response.result = Enum::ApiResult::SUCCESS;
        for (const int guestId : withController) {
            DataType::Controller controller;
            controller.controllerId = guestId;
            controller.partyId = kPartyId;
            controller.guestId = guestId;
            response.controllers.push_back(controller);
        }
        h.model->HandleControllersResponse(response);
    }
    /// Chooses the team quiz, waits until its dialog shows `players` team guests, and starts it.
    void StartTeamQuiz(int players) {
        // Waiting for the count line makes sure that the dialog has taken in the present
        // controller list before the start is pressed.
        ContentButton(Enum::ContentsType::TEAM_QUIZ).Press();
        const QString count = QStringLiteral("登録人数：%1人").arg(players);
        ASSERT_TRUE(h.FramesUntil([&] {
            return Button("ConfirmationModal/UI/ModalPanel/Limitation/ControllerText").Text() ==
                   count;
        }));
        Button("ConfirmationModal/UI/ModalPanel/StartButton").Press();
    }
    /// The guests of the last party edit sent, none when no edit was sent.
    std::optional<std::vector<DataType::Guest>> SentPartyEdit() const {
        // Later edits overwrite earlier ones, so the last one sent remains. An empty optional
        // means no edit at all, which is different from an edit with an empty guest list.
        std::optional<std::vector<DataType::Guest>> guests;
        for (const auto& text : h.server.received) {
            const auto edit = DataType::Decode<DataType::EditPartyRequest>(text.toStdString());
            if (edit.ok() && edit.value().act == Enum::ActionType::EDIT_PARTY) {
                guests = edit.value().party.guests;
            }
        }
        return guests;
    }

    ScreensHarness h;
};

TEST_F(MainMenu, NoPartyData_TenSeconds_MO10001RepeatedUntilDataArrives) {
    h.Frame();
    // The loading dialog is the last child of the UI, which Qt Quick draws above the children
    // before it.
    EXPECT_TRUE(h.Base().Find("UI").Children().back().Name() == "DataCheckLoadingModal");
    EXPECT_FALSE(Button("UI/ProgramShowButton").IsInteractable());
    h.RunFor(9.8);
    EXPECT_FALSE(h.Dialog("ErrorModal").IsValid());
    h.RunFor(0.3);
    ASSERT_TRUE(h.Dialog("ErrorModal").IsValid());
    EXPECT_EQ(h.DialogText("ErrorModal"), "パーティーデータがありません");
    // The menu stops updating while the error is open and goes on after its button. The ten
    // seconds then count from the start again, so another 10.1 seconds bring the next dialog.
    EXPECT_FALSE(h.Menu()->UpdateEnabled());
    h.Dialog("ErrorModal").Find("ModalPanel/NoButton").Press();
    h.Frame();
    EXPECT_TRUE(h.Menu()->UpdateEnabled());
    h.RunFor(10.1);
    EXPECT_EQ(h.CountDialogs("ErrorModal"), 1) << "the wait starts again after the button";
    h.Dialog("ErrorModal").Find("ModalPanel/NoButton").Press();

    ASSERT_TRUE(h.SendPartyData());
    h.RunFor(0.2);
    EXPECT_FALSE(h.Base().Find("UI/DataCheckLoadingModal").IsValid());
    EXPECT_TRUE(Button("UI/ProgramShowButton").IsInteractable());
    EXPECT_TRUE(ContentButton(Enum::ContentsType::BINGO).IsInteractable());
    // Longer than the whole wait, which shows that the arrival of the data ended it instead of
    // only putting it off.
    h.RunFor(10.1);
    EXPECT_FALSE(h.Dialog("ErrorModal").IsValid());
}

TEST_F(MainMenu, RunningContentAfterLogin_ResumeOffer_OpensItsScreen) {
    // A quiz in the NEXT state counts as running, so the menu reached by login offers to return to
    // it.
    ASSERT_TRUE(h.SendPartyData(Enum::ContentsType::QUIZ, Enum::ContentsOperationType::NEXT));
    h.RunFor(0.2);
    const UiElement dialog = h.Dialog("ContentsReturnModal");
    ASSERT_TRUE(dialog.IsValid());
    EXPECT_EQ(dialog.Find("ModalPanel/ContentsTitle/Title").Text(), "全員参加　クイズ王決定戦！");
    dialog.Find("ModalPanel/Selection/OKButton").Press();
    EXPECT_EQ(h.manager->GetSelectSceneName(0), ViewTitle::Quiz);
}

TEST_F(MainMenu, FinishedOrNonContentState_AfterLogin_NoResumeOffer) {
    const std::pair<Enum::ContentsType, Enum::ContentsOperationType> cases[] = {
        {Enum::ContentsType::QUIZ, Enum::ContentsOperationType::END},
        {Enum::ContentsType::BINGO, Enum::ContentsOperationType::KILL},
        {Enum::ContentsType::PROGRAM, Enum::ContentsOperationType::NEXT},
    };
    // Each case opens the menu anew with followRunningContents set, the setting under which a
    // running content is offered. A missing offer is then due to the content's state and not to
    // the way the menu was opened.
    for (const auto& [type, operation] : cases) {
        h.manager->SwitchState(ViewTitle::MainMenu, Jovanta::ScreenTransition::MainMenuOpening{
                                                        .followRunningContents = true});
        h.server.Broadcast(ScreensHarness::PartyInfo());
        h.server.Broadcast(ScreensHarness::ContentsInfo(type, operation));
        // clang before 16 cannot capture a structured binding itself.
        ASSERT_TRUE(h.EventsUntil([&, &type = type, &operation = operation] {
            // The state of the case before may still be in the model, so type and operation are
            // both awaited.
            const auto contents = h.model->GetContents();
            return contents && contents->currentType == type &&
                   contents->operationType == operation;
        }));
        h.RunFor(0.2);
        EXPECT_FALSE(h.Dialog("ContentsReturnModal").IsValid()) << static_cast<int>(type);
    }
}

TEST_F(MainMenu, BackFromContentScreen_RunningContent_NoResumeOffer) {
    ASSERT_TRUE(h.SendPartyData(Enum::ContentsType::QUIZ, Enum::ContentsOperationType::NEXT));
    // Switching without opening options leaves the following of running contents off. The same
    // quiz state that leads to an offer after login is ignored here.
    h.manager->SwitchState(ViewTitle::MainMenu);
    h.RunFor(0.2);
    EXPECT_TRUE(h.Menu()->IgnoresContentsReturn());
    EXPECT_FALSE(h.Dialog("ContentsReturnModal").IsValid());
}

TEST_F(MainMenu, StartChecks_PlayersAndContent_RefuseOrStart) {
    ASSERT_TRUE(h.SendPartyData());
    // This is a known list without controllers, which refuses the start for too few players. A
    // list that was never received ends in a connection error instead.
    h.SetControllers(0);
    h.RunFor(0.2);

    // A controller check needs one controller of the party.
    Start(Enum::ContentsType::CONTROLLER_CHECK);
    ASSERT_TRUE(h.FramesUntil([&] { return h.Dialog("ErrorModal").IsValid(); }));
    EXPECT_EQ(h.DialogText("ErrorModal"), "登録人数がプレイ可能人数未満です");
    EXPECT_FALSE(h.model->sendedApi) << "a refused start must not suppress later refreshes";
    h.Dialog("ErrorModal").Find("ModalPanel/NoButton").Press();

    // Enough players, but the quiz has no questions: the content's own refusal.
    h.SetControllers(3);
    Start(Enum::ContentsType::QUIZ);
    ASSERT_TRUE(h.FramesUntil([&] { return h.Dialog("ErrorModal").IsValid(); }));
    EXPECT_EQ(h.DialogText("ErrorModal"), "コンテンツの設定データがありません。");
    // The flag has to be cleared after this refusal too, not only after the one for too few
    // players.
    EXPECT_FALSE(h.model->sendedApi);
    h.Dialog("ErrorModal").Find("ModalPanel/NoButton").Press();

    // Bingo has a minimum of 0: it starts with the start command and opens its screen.
    h.SetControllers(0);
    Start(Enum::ContentsType::BINGO);
    ASSERT_TRUE(
        h.FramesUntil([&] { return h.manager->GetSelectSceneName(0) == ViewTitle::Bingo; }));
    EXPECT_TRUE(h.EventsUntil([&] { return SentStart(Enum::ContentsType::BINGO); }));
}

TEST_F(MainMenu, StartPressedThreeTimes_OneStartCommand) {
    ASSERT_TRUE(h.SendPartyData());
    h.RunFor(0.2);
    h.SetControllers(0);
    ContentButton(Enum::ContentsType::BINGO).Press();
    const UiElement start = Button("ConfirmationModal/UI/ModalPanel/StartButton");
    // All three presses happen without a frame between them, before the checks of the first one
    // can finish.
    for (int press = 0; press < 3; ++press) {
        start.Press();
    }
    ASSERT_TRUE(
        h.FramesUntil([&] { return h.manager->GetSelectSceneName(0) == ViewTitle::Bingo; }));
    ASSERT_TRUE(h.EventsUntil([&] { return SentStart(Enum::ContentsType::BINGO); }));
    // Leaves time for a second or third command to arrive before the commands are counted.
    h.RunFor(0.5);
    // Uses the same search as SentStart but counts the matches, because SentStart stops at the
    // first one.
    const auto starts =
        std::count_if(h.server.received.begin(), h.server.received.end(), [](const QString& text) {
            return text.contains("\"type\":14,") && text.contains("\"operation\":1,");
        });
    EXPECT_EQ(starts, 1);
}

TEST_F(MainMenu, TeamQuizWithContentsState_Start_SendsNoStartCommand) {
    SendTeamQuizData(TeamParty(), 1);
    StartTeamQuiz(8);
    ASSERT_TRUE(h.FramesUntil(
        [&] { return h.manager->GetSelectSceneName(0) == ViewTitle::TeamQuizSetting; }));
    // The condition is never true, so this only gives the network time. A start command sent by
    // mistake would arrive before the check below.
    h.EventsUntil([] { return false; }, 200);
    EXPECT_FALSE(SentStart(Enum::ContentsType::TEAM_QUIZ));
    EXPECT_FALSE(Button("ConfirmationModal").IsActiveInHierarchy());
}

TEST_F(MainMenu, TeamQuizCheckFails_Start_ShowsItsCodeAndStaysOnMenu) {
    // One refused start. The size of `withController` is also the number of players the dialog
    // must show before the start is pressed.
    struct Case {
        const char* name;
        int questions;
        bool blueLeader;
        Enum::TeamColor othersTeam; // of guests 3 to 8
        std::vector<int> withController;
        ErrorCode code;
    };
    // The first case fails for lack of questions. In the second, guest 2 is no longer a leader, so
    // RED is the only team with one. The third has questions and two leaders, but all guests
    // without a team were moved to RED.
    const Case cases[] = {
        {"NoQuestions",
         0,
         true,
         Enum::TeamColor::NO_SETTING,
         {1, 2, 3, 4, 5, 6, 7, 8},
         ErrorCode::MO_10012},
        {"OneTeamOnly",
         1,
         false,
         Enum::TeamColor::NO_SETTING,
         {1, 2, 3, 4, 5, 6, 7, 8},
         ErrorCode::MO_10008},
        // Enough players, but BLUE's only member, its leader, has no controller and nobody
        // without a team is there to fill BLUE.
        {"TeamWithoutAttendingMember",
         1,
         true,
         Enum::TeamColor::RED,
         {1, 3, 4, 5, 6, 7, 8},
         ErrorCode::MO_10005},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto party = TeamParty();
        auto& guests = (*party.parties)[0].guests;
        guests[1].teamLeader = c.blueLeader ? 1 : 0;
        for (std::size_t i = 2; i < guests.size(); ++i) {
            guests[i].team = c.othersTeam;
        }
        SendTeamQuizData(party, c.questions, c.withController);
        // Guests who still wait for a team are counted as players too, so the cases expect 8, 8
        // and 7.
        StartTeamQuiz(static_cast<int>(c.withController.size()));
        ASSERT_TRUE(h.FramesUntil([&] { return h.Dialog("ErrorModal").IsValid(); }));
        EXPECT_EQ(h.DialogText("ErrorModal"), ScreensHarness::Message(c.code));
        EXPECT_FALSE(h.model->sendedApi);
        EXPECT_EQ(h.manager->GetSelectSceneName(0), ViewTitle::MainMenu);
        EXPECT_FALSE(SentPartyEdit()) << "a refused start builds no teams";
        h.Dialog("ErrorModal").Find("ModalPanel/NoButton").Press();
        h.Frame();
    }
}

TEST_F(MainMenu, TeamQuizStart_GuestsWithoutTeam_PartyEditSentWithThemDealt) {
    SendTeamQuizData(TeamParty(), 1);
    StartTeamQuiz(8);
    ASSERT_TRUE(h.FramesUntil([&] { return SentPartyEdit().has_value(); }));
    const auto sent = SentPartyEdit();
    // Keyed by guest id, so the comparison does not depend on the order of the guests in the edit.
    std::map<int, Enum::TeamColor> teams;
    for (const auto& guest : *sent) {
        teams[guest.guestId] = guest.team;
    }
    // Each one goes to the smaller team, RED first when they are even.
    const auto red = Enum::TeamColor::RED;
    const auto blue = Enum::TeamColor::BLUE;
    // The teams begin at one each. Guest 3 goes to RED because they are even, guest 4 to the now
    // smaller BLUE, and so on until both have four members.
    const std::map<int, Enum::TeamColor> expected = {{1, red}, {2, blue}, {3, red}, {4, blue},
                                                     {5, red}, {6, blue}, {7, red}, {8, blue}};
    EXPECT_EQ(teams, expected);
    ASSERT_TRUE(h.FramesUntil(
        [&] { return h.manager->GetSelectSceneName(0) == ViewTitle::TeamQuizSetting; }));
}

// With the HTTP API unreachable and no controller list ever received, the count is unknown: the
// dialog claims none, and the start says the connection failed instead of "too few players".
TEST_F(MainMenu, ControllerListNeverFetched_LaunchAndStart_ConnectionErrorAndNoCount) {
    // SetControllers is left out on purpose here: calling it, even with 0, would give the model a
    // known list.
    ASSERT_TRUE(h.SendPartyData());
    h.RunFor(0.2);
    const UiElement count = Button("ConfirmationModal/UI/ModalPanel/Limitation/ControllerText");

    ContentButton(Enum::ContentsType::QUIZ).Press();
    ASSERT_TRUE(h.FramesUntil([&] { return h.Dialog("ErrorModal").IsValid(); }));
    EXPECT_EQ(h.DialogText("ErrorModal"), "通信エラーが発生しました。");
    // Every count the dialog shows contains 人, as in 登録人数：4人, so its absence means that no number
    // is claimed.
    EXPECT_FALSE(count.Text().contains(QStringLiteral("人"))) << count.Text().toStdString();
    h.Dialog("ErrorModal").Find("ModalPanel/NoButton").Press();
    ASSERT_TRUE(h.FramesUntil([&] { return !h.Dialog("ErrorModal").IsValid(); }));

    // The confirmation dialog is still there below the closed error. Starting from it tries the
    // list again, fails the same way and sends nothing.
    Button("ConfirmationModal/UI/ModalPanel/StartButton").Press();
    ASSERT_TRUE(h.FramesUntil([&] { return h.Dialog("ErrorModal").IsValid(); }));
    EXPECT_EQ(h.DialogText("ErrorModal"), "通信エラーが発生しました。");
    EXPECT_FALSE(SentStart(Enum::ContentsType::QUIZ));
    EXPECT_FALSE(h.model->sendedApi);
}

TEST_F(MainMenu, LaunchDialog_ContentChosen_FilledWithItsPhrasesAndCount) {
    ASSERT_TRUE(h.SendPartyData());
    h.SetControllers(4);
    h.RunFor(0.2);
    const UiElement modal = Button("ConfirmationModal");
    const UiElement count = modal.Find("UI/ModalPanel/Limitation/ControllerText");
    const UiElement limit = modal.Find("UI/ModalPanel/Limitation/LimitationText");
    const UiElement close = Button("ConfirmationModal/UI/ModalPanel/CloseButton");

    ContentButton(Enum::ContentsType::QUIZ).Press();
    EXPECT_TRUE(modal.IsActiveInHierarchy());
    EXPECT_EQ(h.Menu()->GetContentsType(), Enum::ContentsType::QUIZ);
    EXPECT_EQ(limit.Text(), "［ プレイ可能人数：1人～ ］");
    // The limit is there right after the press, while the count is awaited, as it may need frames
    // to appear.
    EXPECT_TRUE(h.FramesUntil([&] { return count.Text() == "登録人数：4人"; }))
        << count.Text().toStdString();
    EXPECT_TRUE(modal.Find("UI/ModalPanel/Image").ImageSource().endsWith("menu_quiz.svg"));
    EXPECT_FALSE(modal.Find("UI/ModalPanel/TitlePanel/Title").Text().isEmpty());

    close.Press();
    ContentButton(Enum::ContentsType::BINGO).Press();
    EXPECT_EQ(limit.Text(), "［ プレイ可能人数：0人～ ］");
    EXPECT_TRUE(limit.IsActiveInHierarchy());
    close.Press();
    // Bingo still shows its limit although the minimum is 0. The parade hides the line altogether.
    ContentButton(Enum::ContentsType::PARADE).Press();
    EXPECT_FALSE(limit.IsActiveInHierarchy());

    // The team quiz counts the team players with a controller, the others every controller.
    close.Press();
    ContentButton(Enum::ContentsType::TEAM_QUIZ).Press();
    // Four controllers are registered, but only two belong to guests in a team, so the same list
    // gives 4 for the quiz and 2 here.
    EXPECT_TRUE(h.FramesUntil([&] { return count.Text() == "登録人数：2人"; }))
        << count.Text().toStdString();
}

// Positioners place their items when the window is drawn; the test's window is never drawn.
void LayOut(QQuickItem* item) {
    // Children are laid out before their parent, so a positioner works with inner sizes that are
    // already up to date.
    for (QQuickItem* child : item->childItems()) {
        LayOut(child);
    }
    if (item->inherits("QQuickBasePositioner")) {
        QMetaObject::invokeMethod(item, "forceLayout");
    }
}

// Converts the element's own rectangle to scene coordinates, so that elements with different
// parents can be compared.
QRectF SceneRect(const UiElement& element) {
    return element.Item()->mapRectToScene(QRectF(QPointF(), element.Size()));
}

TEST_F(MainMenu, LaunchDialog_EveryContent_NoTextOverlapsAnotherAndAllInsideTheCard) {
    ASSERT_TRUE(h.SendPartyData());
    h.SetControllers(0);
    h.RunFor(0.2);
    const UiElement panel = Button("ConfirmationModal/UI/ModalPanel");
    const UiElement canvas = h.Base();
    const char* const parts[] = {"TitlePanel/Title",
                                 "TitlePanel/Explanation",
                                 "Supplement",
                                 "Limitation/LimitationText",
                                 "Limitation/ControllerText",
                                 "CloseButton",
                                 "StartButton"};
    for (auto type :
         {Enum::ContentsType::CONTROLLER_CHECK, Enum::ContentsType::PARADE,
          Enum::ContentsType::QUIZ, Enum::ContentsType::TEAM_QUIZ, Enum::ContentsType::GROUP_QUIZ,
          Enum::ContentsType::COUNT_SHOW, Enum::ContentsType::BINGO}) {
        ContentButton(type).Press();
        h.Frame();
        // Laying out may change sizes that other positioners depend on; the second pass takes
        // those changes in.
        LayOut(canvas.Item());
        LayOut(canvas.Item());
        const QRectF card = SceneRect(panel);
        EXPECT_TRUE(SceneRect(canvas).contains(card)) << static_cast<int>(type);
        std::vector<std::pair<const char*, QRectF>> shown;
        // Hidden parts and empty texts take no visible room and are left out. Buttons count even
        // when they have no text of their own.
        for (const char* part : parts) {
            const UiElement element = panel.Find(part);
            if (element.IsActiveInHierarchy() &&
                (element.IsButton() || !element.Text().isEmpty())) {
                shown.emplace_back(part, SceneRect(element));
            }
        }
        // Keeps the test from passing on a dialog that shows next to nothing.
        ASSERT_GE(shown.size(), 4U) << static_cast<int>(type);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_TRUE(card.contains(shown[i].second))
                << static_cast<int>(type) << ": " << shown[i].first << " leaves the card";
            // Starting at i + 1 compares each pair once and no part with itself; five parts give
            // ten pairs. Rectangles that only touch at an edge do not count as overlapping.
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                EXPECT_FALSE(shown[i].second.intersects(shown[j].second))
                    << static_cast<int>(type) << ": " << shown[i].first << " overlaps "
                    << shown[j].first;
            }
        }
        Button("ConfirmationModal/UI/ModalPanel/CloseButton").Press();
    }
}

// The lines a wrapped text element breaks into at its width and font, as Qt Quick lays it out.
QStringList Lines(const UiElement& text) {
    QStringList lines;
    const auto font = text.Item()->property("font").value<QFont>();
    // Messages use both \r\n and \n as line breaks, so the carriage return is optional.
    static const QRegularExpression kBreak(QStringLiteral("\\r?\\n"));
    for (const QString& paragraph : text.Text().split(kBreak)) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        // The width must be set before the next line is created, because it decides how many
        // characters this line takes. An invalid line means that the paragraph is used up.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(text.Size().width());
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
        // An empty entry closes each paragraph. EndsInOrphan uses it to tell where a paragraph's
        // last line is.
        lines << QString();
    }
    return lines;
}

// A paragraph that wraps and leaves two characters or fewer on its last line ("す。").
bool EndsInOrphan(const QStringList& lines) {
    // Starts at 1 because an orphan needs a line before it. For {"…しま", "す。", ""} the entry at 1
    // is last, follows a filled line and has two characters, so it is found. A short paragraph on
    // its own follows an empty entry and is accepted.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const bool last = i + 1 == lines.size() || lines[i + 1].isEmpty();
        if (!lines[i].isEmpty() && !lines[i - 1].isEmpty() && last &&
            lines[i].trimmed().size() <= 2) {
            return true;
        }
    }
    return false;
}

TEST_F(MainMenu, DialogTexts_EveryMessage_NoLineLeftWithOneWord) {
    ASSERT_TRUE(h.SendPartyData());
    h.RunFor(0.2);
    const UiElement panel = Button("ConfirmationModal/UI/ModalPanel");
    for (auto type :
         {Enum::ContentsType::CONTROLLER_CHECK, Enum::ContentsType::PARADE,
          Enum::ContentsType::QUIZ, Enum::ContentsType::TEAM_QUIZ, Enum::ContentsType::GROUP_QUIZ,
          Enum::ContentsType::COUNT_SHOW, Enum::ContentsType::BINGO}) {
        ContentButton(type).Press();
        for (const char* part : {"TitlePanel/Explanation", "Supplement"}) {
            const QStringList lines = Lines(panel.Find(part));
            EXPECT_FALSE(EndsInOrphan(lines))
                << static_cast<int>(type) << " " << part << ": " << lines.join(" / ").toStdString();
        }
        Button("ConfirmationModal/UI/ModalPanel/CloseButton").Press();
    }
    // Every error message in the error dialogs, and the texts of the menu's own dialogs.
    for (const char* modal : {"Prefabs/UI/Modal/ErrorModal", "Prefabs/UI/Modal/ErrorSelectModal"}) {
        // The dialog is created directly from its template, so each message can be tried without
        // causing the error it belongs to.
        UiElement dialog = h.templates->Instantiate(modal, h.Base());
        const UiElement explanation = dialog.Find("ModalPanel/Explanation");
        for (const auto& entry : jovantaCodeTable(Jovanta::Error::ErrorCode{})) {
            // The length is passed along, so the description does not need a terminating zero.
            explanation.SetText(QString::fromUtf8(
                entry.description.data(), static_cast<qsizetype>(entry.description.size())));
            const QStringList lines = Lines(explanation);
            EXPECT_FALSE(EndsInOrphan(lines)) << modal << ": " << lines.join(" / ").toStdString();
        }
        dialog.Destroy();
    }
    for (const char* modal :
         {"Prefabs/UI/Modal/LogoutModal", "Prefabs/UI/Modal/QuitAppConfirmModal",
          "Prefabs/UI/Modal/ContentsReturnModal"}) {
        UiElement dialog = h.templates->Instantiate(modal, h.Base());
        std::vector<UiElement> texts{dialog};
        // The vector is list and work queue in one: children are appended while the index moves
        // on, until the whole tree has been visited. An index is used because push_back may move
        // the elements and make iterators invalid.
        for (std::size_t i = 0; i < texts.size(); ++i) {
            for (const UiElement& child : texts[i].Children()) {
                texts.push_back(child);
            }
        }
        for (const UiElement& text : texts) {
            // Only texts that wrap can leave an orphan, and a wrapMode of 0 is Qt Quick's NoWrap.
            if (text.Item()->inherits("QQuickText") && !text.Text().isEmpty() &&
                text.Item()->property("wrapMode").toInt() != 0) {
                const QStringList lines = Lines(text);
                EXPECT_FALSE(EndsInOrphan(lines))
                    << modal << ": " << lines.join(" / ").toStdString();
            }
        }
        dialog.Destroy();
    }
}

TEST_F(MainMenu, ContentButtons_Menu_EveryOneShownWhole) {
    ASSERT_TRUE(h.SendPartyData());
    h.RunFor(0.2);
    // Without a drawn window the buttons have not been placed yet, and their positions would say
    // nothing.
    LayOut(h.Base().Item());
    const UiElement viewport = Button("UI/ContentPanel/MenuScroll/Viewport");
    const auto buttons = Button("UI/ContentPanel/MenuScroll/Viewport/MenuContent").Children();
    ASSERT_EQ(buttons.size(), 7U);
    for (const UiElement& button : buttons) {
        // A button that lies wholly inside the viewport can be seen without scrolling the menu.
        EXPECT_TRUE(SceneRect(viewport).contains(SceneRect(button)))
            << button.Label().toStdString();
    }
}

TEST_F(MainMenu, LiveStatus_StoreAndParty_ShownWithTheConnection) {
    const UiElement party = Button("UI/LiveStatus/PartyText");
    h.Frame();
    // The store is known from the login, while the party name has to wait for the party data.
    EXPECT_EQ(party.Text(), "店舗 S001 ｜ 開催中のパーティーはありません");
    ASSERT_TRUE(h.SendPartyData());
    ASSERT_TRUE(h.FramesUntil([&] { return party.Text() == "店舗 S001 ｜ 披露宴"; }))
        << party.Text().toStdString();
    EXPECT_TRUE(Button("UI/LiveStatus/ConnectedText").IsActiveInHierarchy());
    EXPECT_FALSE(Button("UI/LiveStatus/DisconnectedText").IsActiveInHierarchy());

    // The server goes away: the line says so, also under the error dialog that follows.
    h.server.GoDown();
    ASSERT_TRUE(h.FramesUntil(
        [&] { return Button("UI/LiveStatus/DisconnectedText").IsActiveInHierarchy(); }));
    EXPECT_FALSE(Button("UI/LiveStatus/ConnectedText").IsActiveInHierarchy());
}

TEST_F(MainMenu, PartyChanged_UnderTheMenu_MO10007AndResumesAfterButton) {
    ASSERT_TRUE(h.SendPartyData());
    h.RunFor(0.2);
    // The same party is sent again with its status set to END, which the menu has to notice while
    // it is open.
    h.server.Broadcast(ScreensHarness::PartyInfo(Enum::PartyStatus::END));
    ASSERT_TRUE(h.FramesUntil([&] { return h.Dialog("ErrorModal").IsValid(); }));
    EXPECT_EQ(h.DialogText("ErrorModal"), "パーティステータスが変更されました。");
    EXPECT_FALSE(h.Menu()->UpdateEnabled());
    h.Dialog("ErrorModal").Find("ModalPanel/NoButton").Press();
    // No frame runs between the press and this check, so the button itself must switch the updates
    // back on.
    EXPECT_TRUE(h.Menu()->UpdateEnabled());
}

TEST_F(MainMenu, Logout_Confirmed_ForgetsCredentialsAndShowsLogin) {
    ASSERT_TRUE(h.SendPartyData());
    h.RunFor(0.2);
    Button("UI/LogoutButton").Press();
    // Opening the logout dialog already pauses the menu, before an answer is given.
    EXPECT_FALSE(h.Menu()->UpdateEnabled());
    h.Dialog("LogoutModal").Find("ModalPanel/YesButton").Press();
    h.Frame();
    EXPECT_EQ(h.BaseName(), "TopCanvas");
    // Logging out deletes the store code together with the password. After a lost connection the
    // login screen still shows the store code.
    EXPECT_EQ(h.prefs.GetString(PlayerPrefsKey::STORE_CODE), "");
    EXPECT_EQ(h.credentials.Get(PlayerPrefsKey::PASSWORD), "");
}

} // namespace
