// The team quiz screen on the frame clock: pages of lines and captions that turn by time, the
// presses that drop pending pages, the codes that keep the previous display, the ending and the
// ad-lib prompt.

#include "jovanta/screens/content/TeamQuizCanvasPresenter.h"

#include "jovanta/platform/ui/UiTemplates.h"
#include "jovanta/scripts/TeamQuizController.h"
#include "jovanta/wire/data/RecieveRankingTeamInfo.h"
#include "support/ContentHarness.h"
#include "TeamQuizWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace JovantaTest;
using Enum::ContentsOperationType;
using Enum::ContentsStatus;
using Enum::ContentsType;
using Jovanta::Presenter::TeamQuizCanvasPresenter;
using Jovanta::Testing::TeamQuizWorld;
using Kind = RowFactory::Kind;

// Message kinds that Pages counts as rows; a message of another kind adds no line to the expected
// text.
const std::vector<Kind> kKinds{Kind::AUTO_READING, Kind::MODERATOR_READING, Kind::INSTRUCTION};

// Open brings the screen up at a step, Notify moves it to another step or status and draws one
// frame, and Pages works out the expected lines from the same model, so most checks compare the
// screen with the script instead of with copied text. GoogleTest builds a new fixture object for
// each test, so no state passes between them.
class TeamQuizScreen : public testing::Test {
protected:
    /// The team world fed through the server, then the screen opened at `progress`.
    void Open(int progress, ContentsStatus status) {
        ASSERT_TRUE(h.OpenMainMenuByAutoLogin());
        DataType::RecievePartyInfo party;
        party.parties = std::vector{*team.party};
        h.server.Broadcast(party);
        DataType::RecievePartyConfig config;
        config.partyConfigs = std::vector{*team.config};
        h.server.Broadcast(config);
        DataType::RecieveRankingTeamInfo ranking;
        ranking.ranking = *team.ranking;
        h.server.Broadcast(ranking);
        // The broadcasts reach the model only as events run, so both the party and its first
        // question are awaited before the contents are sent.
        ASSERT_TRUE(h.EventsUntil([&] {
            return h.model->partyId() == TeamQuizWorld::kPartyId &&
                   h.model->GetTeamQuizQuestion(1) != nullptr;
        }));
        // The controller list is handed to the model directly as a successful answer, without a
        // request to the server.
        DataType::GetControllersResponse controllers;
        controllers.result = Enum::ApiResult::SUCCESS;
        controllers.controllers = team.controllers;
        h.model->HandleControllersResponse(controllers);
        // The contents go out before the screen opens, so its very first display is already that
        // of `progress` and `status`.
        Send(progress, status);
        ASSERT_NE(h.Open(ViewTitle::TeamQuiz), nullptr);
        h.Frame();
    }
    // Draws no frame, because Open uses it before the screen exists; the tests go through Notify,
    // which adds the frame.
    void Send(int progress, ContentsStatus status) {
        ASSERT_TRUE(h.SendContents(*team.contents, ContentsType::TEAM_QUIZ, progress, status));
    }
    void Notify(int progress, ContentsStatus status) {
        Send(progress, status);
        h.Frame();
    }

    /// The script's pages of lines for `progress` as the rows show them (as the model now holds
    /// the contents).
    std::vector<std::vector<QString>> Pages(int progress) const {
        // Starting with one empty page means that a script without a wait item gives one page, and
        // one with a single wait item gives two.
        std::vector<std::vector<QString>> pages(1);
        // The script is read from the model's present state at each call, so a result kept from
        // earlier can differ from a new one. ChoiceStep relies on this.
        for (const auto& item : Jovanta::Utility::FixedPhrases::GetContentsMessages(
                                    h.model->Facts(), ContentsType::TEAM_QUIZ, progress)
                                    .value) {
            if (std::holds_alternative<Jovanta::Utility::WaitItem>(item)) {
                pages.emplace_back();
            } else if (const auto& line = std::get<Jovanta::Utility::ContentsMessage>(item);
                       std::find(kKinds.begin(), kKinds.end(), line.contentsMessageType()) !=
                       kKinds.end()) {
                // A message without text still takes up a row, as an empty string.
                pages.back().push_back(Jovanta::Presenter::ScriptTextToStyledText(
                    line.message().value_or(std::string())));
            }
        }
        return pages;
    }
    QString NextCaption() const { return h.Find(TeamQuizCanvasPresenter::kNextContentText).Text(); }
    // Both labels are joined by a bar so that one comparison covers them; an empty first label
    // leaves the bar in front.
    QString OptionCaption() const {
        return h.Find(TeamQuizCanvasPresenter::kOptionText1).Text() + "|" +
               h.Find(TeamQuizCanvasPresenter::kOptionText2).Text();
    }
    UiElement Next() const { return h.Find(TeamQuizCanvasPresenter::kNextButton); }
    UiElement Option() const { return h.Find(TeamQuizCanvasPresenter::kOptionButton); }
    // Counts from the start of the test and not since the last call, so a second press is seen as
    // a total of 2.
    int CountSent(ContentsOperationType operation) const {
        int count = 0;
        for (const auto& request : h.SentContents()) {
            count += request.operation == operation ? 1 : 0;
        }
        return count;
    }

    ContentHarness h;
    TeamQuizWorld team = TeamQuizWorld::Full();
};

TEST_F(TeamQuizScreen, WaitItemWhilePlaying_FirstPageAtOnce_RestAfterTheWait) {
    // Opens at a different step, so that the notification for 20 is a change of step on a screen
    // already shown.
    Open(940, ContentsStatus::WAIT_MODERATOR);
    Notify(20, ContentsStatus::STARTED);
    const auto pages = Pages(20);
    ASSERT_EQ(pages.size(), 2U);
    EXPECT_EQ(h.ShownTexts(),
              Styled({"では早速、チーム毎に\n集合していただきます！\n\n"
                      "コントローラーアプリを使用しますのでお手元にご用意ください！",
                      "（つづく）"}));
    // The literal above fixes the wording, and this line shows that Pages agrees with it, which
    // the other tests depend on.
    EXPECT_EQ(h.ShownTexts(), pages[0]);
    EXPECT_EQ(NextCaption(), "チーム分け準備");
    EXPECT_FALSE(Next().IsInteractable());

    // The turn is bracketed: after 10.9 seconds the first page still stands, and after 10.9 + 0.2
    // = 11.1 seconds the second is there, so the wait has to end in between.
    h.RunFor(10.9);
    EXPECT_EQ(h.ShownTexts(), pages[0]);
    h.RunFor(0.2);
    EXPECT_EQ(h.ShownTexts(), pages[1]) << "the first page's rows are gone";
    EXPECT_EQ(
        h.ShownTexts(),
        Styled({"チーム分けの方法は２ステップ！\n\n①コントローラーアプリの光る色で、\n"
                "　自分のチームを確認！\n②リーダー中心に、\n　１チームずつ集合！\n\n"
                "実際にチーム分けを開始します！",
                "（赤色フキダシ＝司会者セリフ例↓）",
                "リーダーは移動したらコントローラーを掲げて、チームのメンバーを誘導して下さい！",
                "<color=#BE4B4B>【次へ】</color>ボタンをタッチ"}));
    EXPECT_EQ(NextCaption(), "各自チーム確認");
    EXPECT_FALSE(Next().IsInteractable()) << "a page turn does not make the button usable";

    // The same progress with WAIT_MODERATOR is the second stage of the step: the lines stay, while
    // the dimming and the next button change.
    Notify(20, ContentsStatus::WAIT_MODERATOR);
    EXPECT_EQ(h.ShownTexts(), pages[1]);
    EXPECT_TRUE(Next().IsInteractable());
    EXPECT_EQ(h.Dimmed(), (std::vector<bool>{true, false, false, false}))
        << "the second stage dims the announcement played and lights the moderator's lines";
}

TEST_F(TeamQuizScreen, SecondStageBeforeThePageTurns_FirstPageSwitched_LaterPageShownAsItComes) {
    Open(1000, ContentsStatus::STARTED);
    const auto playing = Pages(1000);
    ASSERT_EQ(playing.size(), 2U);
    EXPECT_EQ(h.ShownTexts(), playing[0]);
    h.RunFor(2);
    Notify(1000, ContentsStatus::WAIT_MODERATOR);
    EXPECT_TRUE(Next().IsInteractable());
    EXPECT_EQ(h.ShownTexts(), playing[0]) << "the second stage switches, it does not rebuild";
    // The pending wait runs on from the first display: 2 + 6.1 = 8.1 seconds have passed since
    // then, but only 6.1 since the second notification.
    h.RunFor(6.1);
    EXPECT_EQ(h.ShownTexts(), playing[1]) << "the pending page still turns";
    EXPECT_EQ(NextCaption(), "クイズ開始");
    EXPECT_EQ(OptionCaption(), "|・メンバーリスト");
}

// The first page of the winners' step plays on after the server waits: its option record names
// no menu, and the page after it comes when the second stage has passed.
TEST_F(TeamQuizScreen, WinnersWaitingBeforeThePageTurns_NoEmptyMenuThenTheLaterPageSwitched) {
    Open(200015, ContentsStatus::WAIT_MODERATOR);
    Notify(200020, ContentsStatus::STARTED);
    const auto pages = Pages(200020);
    ASSERT_EQ(pages.size(), 2U);
    h.RunFor(2);
    Notify(200020, ContentsStatus::WAIT_MODERATOR);
    EXPECT_TRUE(Next().IsInteractable());
    EXPECT_FALSE(Option().IsInteractable()) << "an option record of type NONE opens no menu";
    // Goes straight to the screen's own handler instead of through the button, so the check does
    // not rest on the button being disabled.
    h.Screen()->ButtonControl(TeamQuizCanvasPresenter::kOptionLabel);
    h.Frame();
    // One view is the quiz screen alone; an opened menu would make it two, as in the ad-lib test.
    EXPECT_EQ(h.manager->Views().size(), 1U) << "no empty menu";

    // Counted from the start of the step this is 2 + 13.1 = 15.1 seconds. The lines are asserted
    // first because the flags below take their number from pages[1].
    h.RunFor(13.1);
    ASSERT_EQ(h.ShownTexts(), pages[1]);
    // Only the first row is expected dim: a page of three rows would give true, false, false.
    std::vector<bool> switched(pages[1].size(), false);
    switched.front() = true;
    EXPECT_EQ(h.Dimmed(), switched)
        << "the announcement played, the winner line and the next instruction lit, as 次へ is";
    EXPECT_TRUE(Option().IsInteractable()) << "the prizes or ranking menu of the later page";
}

TEST_F(TeamQuizScreen, OpenedWhileServerWaits_SecondPageAtOnce_SwitchedAndUsable) {
    Open(1000, ContentsStatus::WAIT_MODERATOR);
    const auto pages = Pages(1000);
    // Under STARTED the same step gives two pages, as SecondStageBeforeThePageTurns asserts; the
    // status decides what the script returns.
    ASSERT_EQ(pages.size(), 1U) << "the script leaves the first page out";
    EXPECT_EQ(h.ShownTexts(), pages[0]);
    EXPECT_TRUE(Next().IsInteractable());
    EXPECT_FALSE(Option().IsInteractable()) << "the first page's option record names no menu";
    EXPECT_EQ(Next().ImageSource(), Jovanta::Platform::UiTemplates::ImageUrl(
                                        Jovanta::Presenter::ContentButton::kImportantImage));
    // The option and next lists still page at phase 0, whatever the status.
    EXPECT_EQ(NextCaption(), "挑戦者発表");
    // Captions and lines page separately: after 8.1 seconds the captions have turned, while the
    // lines, with their single page, stay as they were.
    h.RunFor(8.1);
    EXPECT_EQ(NextCaption(), "クイズ開始");
    EXPECT_EQ(OptionCaption(), "|・メンバーリスト");
    EXPECT_TRUE(Option().IsInteractable()) << "the member list's page comes while the server waits";
    EXPECT_EQ(h.ShownTexts(), pages[0]);
}

// The leader chooses just before the choice step, and only a controller refresh brings the
// choice: lines built from the list held at the notification are built again once a refresh
// asked for after it has answered.
TEST_F(TeamQuizScreen, Rebuild_GivesTheModelsCallMarkBackAsTheScriptAsks) {
    Open(100, ContentsStatus::STARTED);
    // The script reads team data at a team's gathering step and asks for the mark back.
    h.model->sendedApi = true;
    // The mark is set after Open, so the first display cannot be what clears it; that has to
    // follow from this notification.
    Notify(200, ContentsStatus::STARTED);
    ASSERT_EQ(h.ShownTexts(), Pages(200)[0]);
    EXPECT_FALSE(h.model->sendedApi);
}

TEST_F(TeamQuizScreen, ChoiceStep_ListNewerThanTheNotification_LinesShowTheNewChoice) {
    Open(105160, ContentsStatus::STARTED);
    Notify(105162, ContentsStatus::STARTED);
    // Has to be taken before the new controller list arrives, since a later call would already
    // give the new lines.
    const auto held = Pages(105162);
    ASSERT_EQ(held.size(), 1U);
    ASSERT_EQ(h.ShownTexts(), held[0]);
    DataType::GetControllersResponse answer;
    answer.result = Enum::ApiResult::SUCCESS;
    answer.controllers = team.controllers;
    // Changes the choice of the first respondent and leaves the other controllers alone, so a
    // difference in the lines comes from this choice.
    for (auto& controller : answer.controllers) {
        if (controller.guestId == team.contents->teamQuizRespondents.front()) {
            controller.button = Enum::Button::B_BUTTON;
        }
    }
    h.model->HandleControllersResponse(answer);
    const auto chosen = Pages(105162);
    // If both were equal, the wait below would be met by the old lines and prove nothing.
    ASSERT_NE(chosen, held) << "the choice does not show in the lines";
    EXPECT_TRUE(h.FramesUntil([&] { return h.ShownTexts() == chosen[0]; }))
        << h.ShownTexts().front().toStdString();
    // No notification came between the old and the new lines, so the screen found the newer list
    // by itself. The second stage must now keep the rebuilt lines and not bring back the held
    // ones.
    Notify(105162, ContentsStatus::WAIT_MODERATOR);
    EXPECT_EQ(h.ShownTexts(), chosen[0]);
    EXPECT_TRUE(Next().IsInteractable());
}

TEST_F(TeamQuizScreen, NextAtWaitModerator_DropsPendingPages_EveryPressSends) {
    Open(940, ContentsStatus::WAIT_MODERATOR);
    Notify(20, ContentsStatus::STARTED);
    Notify(20, ContentsStatus::WAIT_MODERATOR);
    // The second page of step 20 is still pending here, as only single frames have been drawn
    // since STARTED.
    const auto firstPage = h.ShownTexts();
    Next().Press();
    // Pressed again once the server has answered the first: a press waiting for its answer holds
    // the next one back, so that it is not sent twice.
    ASSERT_TRUE(h.EventsUntil([&] { return CountSent(ContentsOperationType::NEXT) == 1; }));
    ASSERT_TRUE(h.FramesUntil([&] { return !h.Screen()->Watch().IsWaiting(); }));
    Next().Press();
    ASSERT_TRUE(h.EventsUntil([&] { return CountSent(ContentsOperationType::NEXT) == 2; }))
        << "no guard: both presses send";
    // A next request names no step: progress and type are both -1, whereas a quit request carries
    // the content type and progress 0.
    const auto next = h.SentContents().back();
    EXPECT_EQ(next.progress, -1);
    EXPECT_EQ(static_cast<int>(next.type), -1);
    // Step 20 turns its page within 11.1 seconds in the first test, so 12 seconds would show the
    // second page if the wait were still running.
    h.RunFor(12);
    EXPECT_EQ(h.ShownTexts(), firstPage) << "the page wait was dropped";
}

TEST_F(TeamQuizScreen, NextOutsideWaiting_NothingOrTheQuitConfirmationAtTheEnding) {
    struct Case {
        int progress;
        ContentsStatus status;
        bool confirmation;
    };
    // DONE alone is not enough: at step 30 it opens nothing. The confirming case has to stay last,
    // because the loop does not close its dialog and a later case would still find it.
    const Case cases[] = {
        {30, ContentsStatus::STARTED, false},
        {30, ContentsStatus::DONE, false},
        {200050, ContentsStatus::DONE, true},
    };
    Open(940, ContentsStatus::WAIT_MODERATOR);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        Notify(c.progress, c.status);
        // Makes the button usable by force, so that the handler is tested and not the disabled
        // state.
        Next().SetInteractable(true);
        Next().Press();
        h.Frame();
        EXPECT_EQ(h.Dialog("QuitConfirmModal").IsValid(), c.confirmation);
    }
    h.Settle();
    // Counted once after the loop, so a NEXT sent by any of the three cases would fail here.
    EXPECT_EQ(CountSent(ContentsOperationType::NEXT), 0);
}

TEST_F(TeamQuizScreen, KeptCode_PreviousLinesAndCaptionsStay) {
    Open(100, ContentsStatus::WAIT_MODERATOR);
    const auto rows = h.ShownTexts();
    const QString next = NextCaption();
    const QString option = OptionCaption();
    // With no rows to begin with, the comparison below would pass without showing that anything
    // was kept.
    ASSERT_FALSE(rows.empty());
    ASSERT_TRUE(View::TeamQuizController::StopUpdateContents(101));
    Notify(101, ContentsStatus::STARTED);
    EXPECT_EQ(h.ShownTexts(), rows);
    EXPECT_EQ(NextCaption(), next);
    EXPECT_EQ(OptionCaption(), option);
}

TEST_F(TeamQuizScreen, QuitYes_EndWithProgressZeroAtTheEnding_KillOtherwise) {
    struct Case {
        int progress;
        ContentsStatus status;
        ContentsOperationType operation;
    };
    // END needs the ending step and DONE together: the second case changes only the status, the
    // third only the step, and both give KILL.
    const Case cases[] = {
        {200050, ContentsStatus::DONE, ContentsOperationType::END},
        {200050, ContentsStatus::WAIT_MODERATOR, ContentsOperationType::KILL},
        {3000, ContentsStatus::DONE, ContentsOperationType::KILL},
    };
    Open(940, ContentsStatus::WAIT_MODERATOR);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        // Each quit leads back to the main menu, so from the second case on the quiz has to be
        // opened again.
        if (h.BaseName() != "TeamQuizCanvas") {
            ASSERT_NE(h.Open(ViewTitle::TeamQuiz), nullptr);
        }
        Notify(c.progress, c.status);
        h.Find("UI/QuitButton").Press();
        const UiElement dialog = h.Dialog("QuitConfirmModal");
        ASSERT_TRUE(dialog.IsValid());
        EXPECT_EQ(dialog.Find("ModalPanel/ContentsTitle/Title").Text(),
                  "チーム対抗　クイズNo.1決定戦！");
        // Requests of earlier cases stay in the list, so the size is noted just before the press;
        // once it has grown, back() is the request of this case.
        const std::size_t before = h.SentContents().size();
        dialog.Find("ModalPanel/Selection/YesButton").Press();
        ASSERT_TRUE(h.EventsUntil([&] { return h.SentContents().size() > before; }));
        const auto sent = h.SentContents().back();
        EXPECT_EQ(sent.type, ContentsType::TEAM_QUIZ);
        EXPECT_EQ(sent.operation, c.operation);
        EXPECT_EQ(sent.progress, 0);
        h.Frame();
        EXPECT_EQ(h.BaseName(), "MainMenuCanvas");
    }
}

TEST_F(TeamQuizScreen, AdLibQuestion_PromptOpensOnceForTheStep) {
    // Question 6 has no fixed answer; its phase 60 asks the moderator for it.
    Open(6000, ContentsStatus::WAIT_MODERATOR);
    // Checks the test data first: if 6060 were no ad-lib step, a missing prompt would say nothing
    // about the screen.
    ASSERT_TRUE(View::TeamQuizController::IsAdlibQuiz(h.model->Facts(), 6060));
    Notify(6060, ContentsStatus::STARTED);
    EXPECT_EQ(h.LastRequested(), ViewTitle::OptionMenu);
    ASSERT_TRUE(h.LastOptionData().has_value());
    EXPECT_EQ(h.LastOptionData()->optionMenuType, Jovanta::Utility::Enum::OptionMenuType::AD_LIB);
    EXPECT_TRUE(h.adLibMarks->IsOpen(ContentsType::TEAM_QUIZ));
    ASSERT_EQ(h.manager->Views().size(), 2U);
    // With the mark cleared, it cannot be what keeps the prompt from opening again at the second
    // stage. The menu itself is not closed, so the number of views stays 2 and a second prompt
    // would show as 3.
    h.adLibMarks->Clear(ContentsType::TEAM_QUIZ); // the option menu confirms the answer
    Notify(6060, ContentsStatus::WAIT_MODERATOR);
    EXPECT_EQ(h.manager->Views().size(), 2U) << "not opened again during the step";
}

} // namespace
