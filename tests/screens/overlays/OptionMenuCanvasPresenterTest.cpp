// The option menu over a content screen: what each menu shows for the model's state, and what its
// buttons send to the server.

#include "jovanta/util/JovantaUtility.h"
#include "jovanta/wire/data/EditAnswerRequest.h"
#include "jovanta/wire/data/EditCountShowRequest.h"
#include "jovanta/wire/data/EditQuestionRequest.h"
#include "jovanta/wire/data/EditRankingReverseRequest.h"
#include "jovanta/wire/data/EditTeamQuestionRequest.h"
#include "jovanta/wire/data/MngContentsRequest.h"
#include "OptionMenuFixture.h"
#include "support/Finger.h"

#include <functional>

namespace {

using namespace JovantaTest;
using Enum::ContentsType;
using Enum::QuestionType;

// Opens option menus over a stub screen, reads the resulting element tree by path and taps its
// buttons, then checks the requests that reach the server side. Each test first fills the model
// through the OptionMenuTest fixture with the content, its progress, the configuration and the
// results, because the menu takes its texts and buttons from them. Requests accumulate during a
// test and Await is given the number expected so far, so loops keep a running count. Closing is
// checked after h.Frame(), and a loop closes its menu before it opens the next. The path constants
// are shared, so a moved element is corrected in one place.
const QString kB1 = QStringLiteral("ModalPanel/ButtonMenu/Menu1/OptionButton1");
const QString kB2 = QStringLiteral("ModalPanel/ButtonMenu/Menu1/OptionButton2");
const QString kB3 = QStringLiteral("ModalPanel/ButtonMenu/Menu2/OptionButton1");
const QString kB4 = QStringLiteral("ModalPanel/ButtonMenu/Menu2/OptionButton2");
const QString kExplanation = QStringLiteral("ModalPanel/ButtonMenu/Menu1/Explanation");
const QString kHeading = QStringLiteral("ModalPanel/Operation/MenuTitle/Explanation");
const QString kOperationText = QStringLiteral("ModalPanel/Operation/Menu/Text");
const QString kYes = QStringLiteral("ModalPanel/Operation/Menu/YesButton");
const QString kNo = QStringLiteral("ModalPanel/Operation/Menu/NoButton");
const QString kPoint = QStringLiteral("ModalPanel/Operation/Setting/Point/Num");
const QString kUp = QStringLiteral("ModalPanel/Operation/Setting/UpButton");
const QString kDown = QStringLiteral("ModalPanel/Operation/Setting/DownButton");
const QString kBoard = QStringLiteral("ModalPanel/ButtonList/MenuScroll/Viewport/BoardContent");

// ---- Button menu layouts ------------------------------------------------------------------

// What one option button shows: hidden, or its title and (when shown) its caption.
struct Face {
    QString title;
    QString text;
    bool textShown = true;
};
// An empty optional stands for a button that must not be shown, which is different from a Face
// whose caption is hidden.
const std::optional<Face> kHidden;
Face F(const char* title, const char* text) {
    return {QString::fromUtf8(title), QString::fromUtf8(text)};
}
// With textShown false the test checks that the caption is hidden and never compares its text.
Face NoCaption(const char* title) {
    return {QString::fromUtf8(title), {}, false};
}

// One state of the model and the menu it must give. The expected faces are in the order of kB1 to
// kB4, so the first two belong to Menu1 and the last two to Menu2.
struct LayoutCase {
    const char* name;
    ContentsType contents;
    ShowOptionButtonType layout;
    // Runs on the fixture before the menu opens. The lambdas of the table are outside the class,
    // so the setters they call have to be public.
    std::function<void(OptionMenuTest&)> given;
    std::array<std::optional<Face>, 4> expected;
    bool menu2Shown;
    // nullopt means that the caption is not checked, whereas an empty string means that it must be
    // empty.
    std::optional<QString> explanation;
    friend void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }
};

// WithParamInterface adds only the parameter. OptionMenuTest is already a test fixture, and
// TestWithParam would bring in a second testing::Test base.
class OptionMenuLayout : public OptionMenuTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(OptionMenuLayout, ButtonMenu_ModelState_ShowsTheLayoutsButtons) {
    const LayoutCase& c = GetParam();
    SetContents(c.contents, 1000);
    // The state has to be complete before Open, since nothing updates the model between opening
    // the menu and reading it.
    c.given(*this);
    ASSERT_NE(Open(OptionMenuType::BUTTON, c.layout), nullptr);
    EXPECT_EQ(ShownPanel(), "ButtonMenu");
    EXPECT_EQ(Text("ModalPanel/OptionTitle"), "オプション");
    const QString paths[] = {kB1, kB2, kB3, kB4};
    for (int i = 0; i < 4; ++i) {
        const auto& expected = c.expected[static_cast<std::size_t>(i)];
        SCOPED_TRACE("B" + std::to_string(i + 1));
        // An assertion rather than an expectation: a wrong visibility ends the case here, before
        // the title of a button that should not be there is compared.
        ASSERT_EQ(Shown(paths[i]), expected.has_value());
        if (expected) {
            EXPECT_EQ(Text(paths[i] + "/Title"), expected->title);
            EXPECT_EQ(Shown(paths[i] + "/Text"), expected->textShown);
            if (expected->textShown) {
                EXPECT_EQ(Text(paths[i] + "/Text"), expected->text);
            }
        }
    }
    // Menu2 is the parent of B3 and B4. It stays shown while at least one of them is used and goes
    // away as a whole when both are hidden.
    EXPECT_EQ(Shown("ModalPanel/ButtonMenu/Menu2"), c.menu2Shown);
    if (c.explanation) {
        EXPECT_EQ(Text(kExplanation), *c.explanation);
    }
}

const Face kRanking = F("順位確認", "（このタブレットにのみ表示）");
const Face kInterim = F("中間発表", "（スクリーンに表示）");
// The bonus and the final question share the third button. The bonus is offered while the next
// question is not the last one, the final question when it is.
const Face kBonus = F("ボーナス問題", "（次の問題の得点２倍）");
const Face kChance = F("最終問題", "（逆転チャンスの設定）");
const Face kSkip = NoCaption("最終問題にスキップ");
const Face kPrize = F("賞品紹介", "（賞品をスクリーンで紹介）");

// The quiz cases differ mainly in how far the quiz has come. With 10 questions, 4 answered gives
// the bonus as the third button, 9 answered gives the final question, since question 10 is next,
// and 10 answered gives no third button. The interim ranking needs a ranking row and, as the case
// with 3 questions shows, a long enough quiz.
INSTANTIATE_TEST_SUITE_P(
    Layouts, OptionMenuLayout,
    testing::Values(
        LayoutCase{"quiz after question 4 of 10 with a ranking",
                   ContentsType::QUIZ,
                   ShowOptionButtonType::FOUR,
                   [](OptionMenuTest& t) {
                       t.SetConfig(Questions(10));
                       t.SetQuizResults(4);
                   },
                   {kRanking, kInterim, kBonus, kSkip},
                   true,
                   std::nullopt},
        LayoutCase{"quiz after question 9 of 10: the next is the last",
                   ContentsType::QUIZ,
                   ShowOptionButtonType::FOUR,
                   [](OptionMenuTest& t) {
                       t.SetConfig(Questions(10));
                       t.SetQuizResults(9);
                   },
                   {kRanking, kInterim, kChance, kSkip},
                   true,
                   std::nullopt},
        LayoutCase{"quiz after the last question",
                   ContentsType::QUIZ,
                   ShowOptionButtonType::FOUR,
                   [](OptionMenuTest& t) {
                       t.SetConfig(Questions(10));
                       // Question 10 of 10 is answered, so no next question is left to set up. The
                       // skip button stays all the same.
                       t.SetQuizResults(10);
                   },
                   {kRanking, kInterim, kHidden, kSkip},
                   true,
                   std::nullopt},
        LayoutCase{"quiz of 3 questions: no interim ranking",
                   ContentsType::QUIZ,
                   ShowOptionButtonType::FOUR,
                   [](OptionMenuTest& t) {
                       // The ranking is there, as in the first case, but a quiz of 3 questions is
                       // too short for an interim ranking; the list on the tablet is still
                       // offered.
                       t.SetConfig(Questions(3));
                       t.SetQuizResults(1);
                   },
                   {kRanking, kHidden, kBonus, kSkip},
                   true,
                   std::nullopt},
        LayoutCase{"quiz without a ranking row: no interim ranking",
                   ContentsType::QUIZ,
                   ShowOptionButtonType::FOUR,
                   [](OptionMenuTest& t) {
                       t.SetConfig(Questions(10));
                       // The second argument 0 leaves the result without ranking rows, which takes
                       // away the interim ranking only.
                       t.SetQuizResults(4, 0);
                   },
                   {kRanking, kHidden, kBonus, kSkip},
                   true,
                   std::nullopt},
        LayoutCase{"group quiz with a ranking: no ranking list, the caption names the interim",
                   ContentsType::GROUP_QUIZ,
                   ShowOptionButtonType::FOUR,
                   [](OptionMenuTest& t) {
                       t.SetConfig(Questions(10));
                       // The group quiz has no ranking list, so its first button is hidden and the
                       // caption beside the buttons names the interim ranking instead.
                       t.SetGroupResults(4);
                   },
                   {kHidden, kInterim, kBonus, kSkip},
                   true,
                   QStringLiteral("中間発表")},
        LayoutCase{"group quiz without a ranking: an empty caption",
                   ContentsType::GROUP_QUIZ,
                   ShowOptionButtonType::FOUR,
                   [](OptionMenuTest& t) {
                       t.SetConfig(Questions(10));
                       // Without ranking rows both buttons of Menu1 are hidden, and the caption
                       // has to be emptied too or it would name a button that is not there.
                       t.SetGroupResults(4, 0);
                   },
                   {kHidden, kHidden, kBonus, kSkip},
                   true,
                   QString()},
        LayoutCase{"team quiz, next question not the last: no question setting",
                   ContentsType::TEAM_QUIZ,
                   ShowOptionButtonType::FOUR,
                   [](OptionMenuTest& t) {
                       // The team quiz has its own questions, the third argument of SetConfig. The
                       // quiz's questions and prizes are left empty so that reading the wrong list
                       // would show.
                       t.SetConfig({}, {}, Questions(6));
                       // After question 2 of 6 a quiz would offer the bonus here; the team quiz
                       // offers nothing.
                       t.SetTeamResults(2);
                   },
                   {F("チーム順位確認", "（このタブレットにのみ表示）"), kHidden, kHidden, kSkip},
                   true,
                   std::nullopt},
        LayoutCase{"team quiz before its last question",
                   ContentsType::TEAM_QUIZ,
                   ShowOptionButtonType::FOUR,
                   [](OptionMenuTest& t) {
                       t.SetConfig({}, {}, Questions(6));
                       // Question 6 of 6 is next, so the team quiz now offers the final question
                       // in the third place.
                       t.SetTeamResults(5);
                   },
                   {F("チーム順位確認", "（このタブレットにのみ表示）"), kHidden, kChance, kSkip},
                   true,
                   std::nullopt},
        LayoutCase{"quiz, three buttons",
                   ContentsType::QUIZ,
                   ShowOptionButtonType::THREE,
                   [](OptionMenuTest& t) {
                       t.SetConfig(Questions(10));
                       // The same kind of state gives the interim ranking with FOUR buttons, so
                       // its absence here comes from the layout THREE alone.
                       t.SetQuizResults(5);
                   },
                   {kRanking, kHidden, kBonus, kSkip},
                   true,
                   std::nullopt},
        LayoutCase{"quiz results with prizes",
                   ContentsType::QUIZ,
                   ShowOptionButtonType::TWO,
                   [](OptionMenuTest& t) {
                       // One configured prize is enough for the prize button, and TWO leaves Menu2
                       // out.
                       t.SetConfig(Questions(4), {PrizePicture(Qt::red)});
                       t.SetQuizResults(4);
                   },
                   {kRanking, kPrize, kHidden, kHidden},
                   false,
                   std::nullopt},
        LayoutCase{"quiz results without prizes",
                   ContentsType::QUIZ,
                   ShowOptionButtonType::TWO,
                   [](OptionMenuTest& t) {
                       // The same results without prizes leave the ranking as the only button.
                       t.SetConfig(Questions(4));
                       t.SetQuizResults(4);
                   },
                   {kRanking, kHidden, kHidden, kHidden},
                   false,
                   std::nullopt},
        LayoutCase{"team quiz results: the team quiz's own prizes",
                   ContentsType::TEAM_QUIZ,
                   ShowOptionButtonType::TWO,
                   [](OptionMenuTest& t) {
                       // Only the fourth argument, the team quiz's prizes, is filled, so the prize
                       // button cannot come from the quiz's list.
                       t.SetConfig(Questions(4), {}, Questions(4), {PrizePicture(Qt::blue)});
                       t.SetTeamResults(4);
                   },
                   {F("チーム順位確認", "（このタブレットにのみ表示）"), kPrize, kHidden, kHidden},
                   false,
                   std::nullopt},
        LayoutCase{
            "quiz, individual award",
            ContentsType::QUIZ,
            ShowOptionButtonType::TWO_INDIV,
            [](OptionMenuTest& t) { t.SetConfig(Questions(4)); },
            {F("個人発表／順位確認", "（ゲストをスクリーンで紹介）"), kPrize, kHidden, kHidden},
            false,
            std::nullopt},
        LayoutCase{"quiz, second place",
                   ContentsType::QUIZ,
                   ShowOptionButtonType::TWO_REVERSE,
                   [](OptionMenuTest& t) { t.SetConfig(Questions(4)); },
                   {F("個人発表", "（ゲストをスクリーンで紹介）"),
                    F("発表順入替", "（1位と2位の発表順を入れ替える）"), kHidden, kHidden},
                   false,
                   std::nullopt}),
    [](const testing::TestParamInfo<LayoutCase>& info) {
        // GoogleTest allows only letters, digits and underscores in a parameterised test's name,
        // so the readable titles cannot be used here. The index names the case and PrintTo
        // supplies the title in a failure.
        return "Case" + std::to_string(info.index);
    });

// ---- Presses of the button menu -------------------------------------------------------------

TEST_F(OptionMenuTest, ButtonMenuPress_SubMenuTable_SameOverlayShowsTheMenu) {
    struct Case {
        const char* title;
        OptionMenuType menu;
        const char* panel;
        const char* heading;
    };
    const Case cases[] = {
        {"中間発表", OptionMenuType::RANKING_DISPLAY, "Operation", "中間発表"},
        {"ボーナス問題", OptionMenuType::BONUS, "Operation", "ボーナス問題"},
        {"最終問題にスキップ", OptionMenuType::SKIP, "Operation", "最終問題にスキップ"},
    };
    SetContents(ContentsType::QUIZ, 400);
    SetConfig(Questions(10));
    // After question 4 of 10 with a ranking all four buttons are shown, so one state serves the
    // three sub-menus.
    SetQuizResults(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        auto* menu = Open(OptionMenuType::BUTTON, ShowOptionButtonType::FOUR);
        ASSERT_NE(menu, nullptr);
        // The button is found by its title, not its place. The loop goes on after the tap and
        // therefore relies on each title being on one button only; a title that is not found taps
        // nothing, and the checks below fail.
        for (const QString& path : {kB1, kB2, kB3, kB4}) {
            if (Text(path + "/Title") == QString::fromUtf8(c.title)) {
                Tap(El(path));
            }
        }
        EXPECT_EQ(Menu(), menu) << "a sub-menu is shown on the same overlay";
        EXPECT_EQ(menu->CurrentMenuType(), c.menu);
        EXPECT_EQ(ShownPanel(), c.panel);
        EXPECT_EQ(Text(kHeading), QString::fromUtf8(c.heading));
        // "No" closes these three menus, which leaves no overlay when the next pass opens the
        // button menu again.
        Tap(El(kNo));
        h.Frame();
        EXPECT_EQ(Menu(), nullptr);
    }
}

TEST_F(OptionMenuTest, ButtonMenuPress_ListsAndTeamRanking_CloseThisOverlayAndOpenTheNext) {
    SetContents(ContentsType::QUIZ, 10016);
    SetConfig(Questions(4));
    auto* first = Open(OptionMenuType::BUTTON, ShowOptionButtonType::TWO_REVERSE);
    ASSERT_NE(first, nullptr);
    Tap(El(kB1));
    h.Frame();
    EXPECT_EQ(Menu(), nullptr);
    // History().front() is the entry just opened. The check for an empty history must come first,
    // since front() of an empty container is undefined.
    ASSERT_FALSE(h.manager->History().empty());
    EXPECT_EQ(h.manager->History().front().GetSceneName(), ViewTitle::OptionList);
    // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
    // payload fails the next assertion cleanly.
    const auto* info =
        std::any_cast<OptionModalInfo>(&h.manager->History().front().GetSceneAdditionData());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->optionMenuType, OptionMenuType::INDIVIDUAL_AWARD);
    // The option list it opened is closed again, so that only the next menu is laid over.
    h.manager->AllAddViewDelete();
    h.Frame();

    SetContents(ContentsType::TEAM_QUIZ, 3000);
    SetConfig({}, {}, Questions(6));
    auto* teamMenu = Open(OptionMenuType::BUTTON, ShowOptionButtonType::FOUR);
    ASSERT_NE(teamMenu, nullptr);
    Tap(El(kB1));
    h.Frame();
    ASSERT_NE(Menu(), nullptr);
    // The first overlay is closed by now, so its pointer serves only for comparison and must not
    // be read.
    EXPECT_NE(Menu(), teamMenu);
    EXPECT_EQ(Menu()->CurrentMenuType(), OptionMenuType::TEAM_RANKING);
    // Two views are the screen below and the new overlay. A first overlay left open would make it
    // three.
    EXPECT_EQ(h.manager->Views().size(), 2U) << "the first overlay is gone";
}

// ---- Operation menus and their commands -----------------------------------------------------

TEST_F(OptionMenuTest, Bonus_YesAndNo_EditTheNextQuestion) {
    SetContents(ContentsType::QUIZ, 350);
    // Three questions are answered, so the fourth entry is next. It is already a bonus worth 2,
    // which is why the text gives the setting as enabled with ２ points.
    SetConfig({MakeQuestion(), MakeQuestion(), MakeQuestion(), MakeQuestion(2, QuestionType::BONUS),
               MakeQuestion(1, QuestionType::NORMAL, true)});
    SetQuizResults(3);
    Open(OptionMenuType::BONUS);
    EXPECT_EQ(ShownPanel(), "Operation");
    EXPECT_EQ(Text(kOperationText),
              "次の問題をボーナス問題に\r\n設定しますか？\r\n\r\n・・・　現在設定　・・・\r\n"
              "［ボーナス問題：有効］\r\n［得点：２ポイント］");
    EXPECT_EQ(El("ModalPanel/Operation/Menu").Size().height(), 730);
    Tap(El(kYes));
    auto yes = Await<DataType::EditQuestionRequest>();
    ASSERT_TRUE(yes);
    EXPECT_EQ(yes->partyId, kPartyId);
    EXPECT_EQ(yes->questionIndex, 3) << "the 0-based index of question 4";
    EXPECT_EQ(yes->point, 2);
    EXPECT_EQ(yes->featuredGuestId, -1);
    EXPECT_FALSE(yes->isChangeLastQuestion);
    EXPECT_EQ(yes->kind, QuestionType::BONUS);
    h.Frame();
    EXPECT_EQ(Menu(), nullptr);

    // "いいえ" switches the bonus off; it is not a plain cancel.
    Open(OptionMenuType::BONUS);
    Tap(El(kNo));
    // The second request of this type in the test, so Await has to look past the one that "Yes"
    // sent.
    auto no = Await<DataType::EditQuestionRequest>(2);
    ASSERT_TRUE(no);
    EXPECT_EQ(no->questionIndex, 3);
    // Switching off sends the same question index with point 1 and kind NORMAL, which puts the
    // question back to a plain one.
    EXPECT_EQ(no->point, 1);
    EXPECT_EQ(no->kind, QuestionType::NORMAL);
}

TEST_F(OptionMenuTest, RunButtons_WhilePlaying_RefuseUntilTheServerWaits) {
    struct Case {
        OptionMenuType menu;
        QString button;
        Enum::ContentsOperationType operation;
    };
    const QString enter = QStringLiteral("ModalPanel/ButtonList/EnterButton");
    const Case cases[] = {
        {OptionMenuType::RANKING_DISPLAY, kYes, Enum::ContentsOperationType::RANKING_DISPLAY},
        {OptionMenuType::SKIP, kYes, Enum::ContentsOperationType::SKIP_LAST_QUESTION},
        {OptionMenuType::INTRO_PRIZE, enter, Enum::ContentsOperationType::PRIZE_DISPLAY},
    };
    SetConfig(Questions(10), {PrizePicture(Qt::red), PrizePicture(Qt::green)});
    SetQuizResults(5);
    // Requests of earlier cases stay in the list, so the count runs on through the loop instead of
    // starting again at 1.
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.menu));
        SetContents(ContentsType::QUIZ, 5000, Enum::ContentsStatus::STARTED);
        Open(c.menu);
        // The element is looked up once and read again after the state changes, which also shows
        // that the button is updated in place and not built anew.
        const UiElement run = El(c.button);
        EXPECT_FALSE(run.IsInteractable());
        EXPECT_TRUE(run.ImageSource().endsWith("texture_button_disabled.svg"))
            << run.ImageSource().toStdString();
        Tap(run);
        // The predicate is never true, so this lets events run up to the time limit. Without it a
        // request sent by mistake might not have arrived when the next line counts.
        h.EventsUntil([] { return false; }, 50);
        EXPECT_EQ(Sent<DataType::MngContentsRequest>().size(), sent);

        // The next contents notification is applied in the next frame.
        SetContents(ContentsType::QUIZ, 5000);
        h.Frame();
        EXPECT_TRUE(run.IsInteractable());
        EXPECT_TRUE(run.ImageSource().endsWith("texture_button_normal.svg"));
        Tap(run);
        auto request = Await<DataType::MngContentsRequest>(++sent);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->type, ContentsType::QUIZ);
        EXPECT_EQ(request->operation, c.operation);
        EXPECT_EQ(request->progress, -1);
        EXPECT_EQ(request->guestId, -1);
        // The prize menu opens with its first prize selected, so prize 1 is sent without a choice.
        // The other two commands carry -1, as for progress and guest.
        EXPECT_EQ(request->rewardNo, c.menu == OptionMenuType::INTRO_PRIZE ? 1 : -1);
        h.Frame();
        EXPECT_EQ(Menu(), nullptr);
    }
}

TEST_F(OptionMenuTest, RunButton_ServerWaitsBeforeTheMenusFirstFrame_UsableOnThatFrame) {
    SetConfig(Questions(10));
    SetContents(ContentsType::QUIZ, 5000, Enum::ContentsStatus::STARTED);
    // The menu is opened through SwitchState directly so that the test itself decides when the
    // first frame runs.
    h.manager->SwitchState(ViewTitle::OptionMenu,
                           OptionModalInfo{OptionMenuType::RANKING_DISPLAY, {}});
    ASSERT_FALSE(El(kYes).IsInteractable());
    // The screen below takes the notification's flag before the menu has subscribed.
    SetContents(ContentsType::QUIZ, 5000);
    // Clears the flag as the screen below would. If the menu relied on the flag alone, its button
    // would stay disabled although the server is waiting again.
    h.model->InitContentsInfoFlg();
    h.Frame();
    // On its first frame the menu has to look at the status that the model holds and not only at a
    // new notification.
    EXPECT_TRUE(El(kYes).IsInteractable());
}

TEST_F(OptionMenuTest, RankingDisplay_OtherContent_ClosesWithoutSending) {
    // The running content is a team quiz, for which this interim ranking command does not apply:
    // "Yes" closes the menu and sends nothing.
    SetContents(ContentsType::TEAM_QUIZ, 3000);
    Open(OptionMenuType::RANKING_DISPLAY);
    Tap(El(kYes));
    h.Frame();
    EXPECT_EQ(Menu(), nullptr);
    // Gives a request time to arrive, so that the empty list below means that none was sent.
    h.EventsUntil([] { return false; }, 50);
    EXPECT_TRUE(Sent<DataType::MngContentsRequest>().empty());
}

TEST_F(OptionMenuTest, RankingReverse_EitherOrder_ShowsItAndSendsTheOther) {
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        // The last argument is the order the server holds now. The other order is what the menu
        // offers as the change.
        SetContents(ContentsType::QUIZ, 10016, Enum::ContentsStatus::WAIT_MODERATOR, reversed);
        Open(OptionMenuType::RANKING_REVERSE);
        EXPECT_EQ(Text(kHeading), "発表順入替");
        // The lower line is the upper one turned round. With reversed set, the present order is
        // 1st then 2nd place, and the change would announce the 2nd place first.
        const QString order = reversed ? "［現在設定］　1位　→　2位\r\n［変更後］　　2位　→　1位"
                                       : "［現在設定］　2位　→　1位\r\n［変更後］　　1位　→　2位";
        EXPECT_EQ(Text(kOperationText),
                  "1位と2位の発表順を\r\n入れ替えますか？\r\n\r\n・・・　発表順　・・・\r\n" +
                      order);
        Tap(El(kYes));
        auto request = Await<DataType::EditRankingReverseRequest>(reversed ? 2 : 1);
        ASSERT_TRUE(request);
        // The request carries the wanted order, not a command to toggle, so it must be the
        // opposite of the present one.
        EXPECT_EQ(request->rankingReverse, !reversed);
        h.Frame();
    }
}

// ---- Reversal chance and its point stepper ---------------------------------------------------

struct StepperCase {
    // A stepper run in one content: the number shown on opening, then each press with the number
    // expected after it. The presses build on each other, so their order matters.
    const char* name;
    ContentsType contents;
    std::vector<DataType::Question> questions;
    QString startShown;
    std::vector<std::pair<const char*, const char*>> presses;
};

// The step depends on the content and on the present value. The quiz starts at 5, goes up by 5 to
// at most 40 and below 5 goes down by 1 to at least 2. The group quiz works with ten times these
// values: 50 to 100 and back, then 40, 30, 20, where it stops. The team quiz also starts at 50 and
// stops at 20. Pressing on at a bound leaves the number as it is.
TEST_F(OptionMenuTest, ChanceStepper_TapTable_StepsWithinTheContentsBounds) {
    // Question 2 of 3 answered in every case; question 3 is next and last.
    auto plain = [] {
        return Questions(3);
    };
    // The last question is already a chance with a stored point of 15. The group quiz shows that
    // as 150, so its stepper starts there and not at the 50 of a plain question.
    auto chance15 = [] {
        auto questions = Questions(3);
        questions[2].kind = QuestionType::CHANCE;
        questions[2].point = 15;
        return questions;
    };
    const StepperCase cases[] = {
        {"quiz",
         ContentsType::QUIZ,
         plain(),
         "５",
         {{"up", "１０"},
          {"down", "５"},
          {"down", "４"},
          {"down", "３"},
          {"down", "２"},
          {"down", "２"}}},
        {"quiz at the top",
         ContentsType::QUIZ,
         plain(),
         "５",
         {{"up", "１０"},
          {"up", "１５"},
          {"up", "２０"},
          {"up", "２５"},
          {"up", "３０"},
          {"up", "３５"},
          {"up", "４０"},
          {"up", "４０"}}},
        {"group quiz",
         ContentsType::GROUP_QUIZ,
         plain(),
         "５０",
         {{"up", "１００"},
          {"down", "５０"},
          {"down", "４０"},
          {"down", "３０"},
          {"down", "２０"},
          {"down", "２０"},
          {"up", "３０"}}},
        {"group quiz, next question already a chance of 15",
         ContentsType::GROUP_QUIZ,
         chance15(),
         "１５０",
         {{"up", "２００"}, {"down", "１５０"}}},
        {"team quiz",
         ContentsType::TEAM_QUIZ,
         plain(),
         "５０",
         {{"down", "４０"}, {"down", "３０"}, {"down", "２０"}, {"down", "２０"}, {"up", "３０"}}},
    };
    for (const StepperCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetContents(c.contents, 2500);
        if (c.contents == ContentsType::TEAM_QUIZ) {
            SetConfig({}, {}, c.questions);
            SetTeamResults(2);
        } else {
            SetConfig(c.questions);
            // This branch serves both the quiz and the group quiz, which share the questions, so
            // the results of both are set and question 3 is next in either.
            SetQuizResults(2);
            SetGroupResults(2);
        }
        Open(OptionMenuType::CHANCE);
        EXPECT_TRUE(Shown("ModalPanel/Operation/Setting"));
        EXPECT_EQ(Text(kPoint), c.startShown);
        for (const auto& [button, shown] : c.presses) {
            El(QString::fromLatin1(button) == "up" ? kUp : kDown).Press();
            // The number is shown in full-width digits, so the expected strings are full-width
            // too; ASCII digits would not match.
            EXPECT_EQ(Text(kPoint), QString::fromUtf8(shown)) << "after " << button;
        }
        // Closes the menu so that the next case starts its stepper from the model and not from the
        // last number.
        Tap(El(kNo));
        h.Frame();
    }
}

TEST_F(OptionMenuTest, Chance_Confirmed_SendsThePointTheContentStores) {
    struct Case {
        const char* name;
        ContentsType contents;
        // Presses of the up button before the answer. They count only with "Yes": the group quiz
        // case with two presses and "No" still sends the plain point 1.
        int ups;
        bool yes;
        int expectedPoint;
        QuestionType expectedKind;
    };
    // Two presses take the group quiz from 50 over 100 to 150 and the team quiz from 50 over 60 to
    // 70. The quiz and the team quiz send the number as shown. "No" sends a plain question, worth
    // 1 in the quiz and the group quiz and 10 in the team quiz.
    const Case cases[] = {
        // The group quiz stores a tenth: 150 on the stepper is 15 in the question.
        {"group quiz at 150", ContentsType::GROUP_QUIZ, 2, true, 15, QuestionType::CHANCE},
        {"group quiz, no", ContentsType::GROUP_QUIZ, 2, false, 1, QuestionType::NORMAL},
        {"quiz at 10", ContentsType::QUIZ, 1, true, 10, QuestionType::CHANCE},
        {"quiz, no", ContentsType::QUIZ, 0, false, 1, QuestionType::NORMAL},
        {"team quiz at 70", ContentsType::TEAM_QUIZ, 2, true, 70, QuestionType::CHANCE},
        {"team quiz, no", ContentsType::TEAM_QUIZ, 0, false, 10, QuestionType::NORMAL},
    };
    // The team quiz sends a request type of its own, so the two types are counted apart.
    std::size_t questionEdits = 0;
    std::size_t teamEdits = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetContents(c.contents, 2500);
        SetConfig(Questions(3), {}, Questions(3));
        SetQuizResults(2);
        SetGroupResults(2);
        SetTeamResults(2);
        Open(OptionMenuType::CHANCE);
        for (int i = 0; i < c.ups; ++i) {
            El(kUp).Press();
        }
        Tap(El(c.yes ? kYes : kNo));
        // The two request types are unrelated, so their values are copied out for one common
        // check. The index starts at -1, which cannot pass for question 3.
        int point = 0;
        int index = -1;
        QuestionType kind{};
        if (c.contents == ContentsType::TEAM_QUIZ) {
            auto request = Await<DataType::EditTeamQuestionRequest>(++teamEdits);
            ASSERT_TRUE(request);
            point = request->point;
            index = request->questionIndex;
            kind = request->kind;
            EXPECT_FALSE(request->isChangeLastQuestion);
        } else {
            auto request = Await<DataType::EditQuestionRequest>(++questionEdits);
            ASSERT_TRUE(request);
            point = request->point;
            index = request->questionIndex;
            kind = request->kind;
        }
        EXPECT_EQ(index, 2) << "the 0-based index of question 3";
        EXPECT_EQ(point, c.expectedPoint);
        EXPECT_EQ(kind, c.expectedKind);
        h.Frame();
    }
}

TEST_F(OptionMenuTest, ChanceText_GroupQuizChance_ShowsTenTimesTheStoredPoint) {
    auto questions = Questions(3);
    questions[2].kind = QuestionType::CHANCE;
    // The counterpart of sending a tenth: a stored 15 has to read as １５０ in the text, or the
    // moderator would see a different number from the one on the stepper.
    questions[2].point = 15;
    SetContents(ContentsType::GROUP_QUIZ, 2500);
    SetConfig(questions);
    SetGroupResults(2);
    Open(OptionMenuType::CHANCE);
    EXPECT_EQ(Text(kHeading), "最終問題");
    EXPECT_EQ(
        Text(kOperationText),
        "次が最終問題です。\r\n逆転チャンスに設定しますか？\r\n\r\n・・・　現在設定　・・・\r\n"
        "［逆転チャンス：有効］\r\n［得点：１５０ポイント］");
}

TEST_F(OptionMenuTest, StepperHold_RealFinger_RepeatsOnlyAfterASecondAndNotAgainAtRelease) {
    // The length of a press and whether it counts as a hold. The limit is one second, so the cases
    // lie on both sides of it.
    struct Case {
        const char* name;
        double seconds;
        bool repeats;
    };
    const Case cases[] = {
        {"tap", 0.1, false},
        {"released at 0.9 s", 0.9, false},
        {"held 1.2 s", 1.2, true},
    };
    SetConfig({}, {}, Questions(3));
    SetTeamResults(1);
    SetContents(ContentsType::TEAM_QUIZ, 2000);
    h.window->show();
    Finger finger(h.window.get());
    // A mouse, and the tablet's touch screen.
    for (const bool touch : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(touch ? "touch" : "mouse");
            auto* menu = Open(OptionMenuType::CHANCE);
            ASSERT_NE(menu, nullptr);
            // Every pass opens the menu anew and must find 50 again, because the checks below
            // count steps from there.
            ASSERT_EQ(menu->ChanceQuestionPoint(), 50);
            if (touch) {
                // The finger touches a position on the window, so the layout has to be settled
                // before the centre of the button is taken. The mouse events go to the element
                // itself and need no position.
                Layout();
                finger.Down(Finger::Centre(El(kUp).Item()));
            } else {
                Mouse(El(kUp), QEvent::MouseButtonPress);
            }
            h.RunFor(c.seconds);
            // Read before the release, to tell a repeat during the hold from the single step of a
            // tap.
            const int held = menu->ChanceQuestionPoint();
            if (touch) {
                finger.Up();
            } else {
                Mouse(El(kUp), QEvent::MouseButtonRelease);
            }
            // Lets the release be handled before the value is read a second time.
            Pump();
            const int released = menu->ChanceQuestionPoint();
            if (c.repeats) {
                // One step from 50 gives 60, so more than 60 proves a repeat of at least two steps
                // in the 0.2 s after the limit. The upper bound of 200 catches a repeat that runs
                // far too fast.
                EXPECT_GT(held, 60) << "repeated while held";
                EXPECT_LT(held, 200);
                EXPECT_EQ(released, held) << "the release of a hold is not one more step";
            } else {
                // A short press acts on release and only once, from 50 to 60. That holds for 0.9 s
                // as well as for a quick tap.
                EXPECT_EQ(held, 50) << "nothing while held";
                EXPECT_EQ(released, 60) << "the tap's single step";
            }
            // Time goes on after the release to show that the repeat has stopped; a timer left
            // running would change the value here.
            h.RunFor(0.5);
            EXPECT_EQ(menu->ChanceQuestionPoint(), released) << "nothing after the release";
            // The label has to agree with the value inside the menu, not only with the last tap.
            EXPECT_EQ(Text(kPoint), Jovanta::Utility::JovantaUtility::ChangeNumToFullWidth(
                                        QString::number(released)));
            Tap(El(kNo));
            h.Frame();
        }
    }
}

// ---- Ad-lib answer ---------------------------------------------------------------------------

TEST_F(OptionMenuTest, AdLib_ChoiceCount_LettersAndInstruction) {
    struct Case {
        int choices;
        QString instruction;
    };
    const Case cases[] = {
        {2, "この問題の正解をＡ、Ｂ\r\nから選択して、【決定】をタッチ\r\nしてください。"},
        {4, "この問題の正解をＡ、Ｂ、Ｃ、Ｄ\r\nから選択して、【決定】をタッチ\r\nしてください。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choices);
        auto question = MakeQuestion(1, QuestionType::NORMAL, false, c.choices);
        // Choice B loses its text, so its button must still be there but without the detail line.
        question.choices[1].text.clear();
        SetConfig({MakeQuestion(), question});
        // Code 206 is the ad-lib step of question 2, so the question with the varied number of
        // choices has to be second in the configuration.
        SetContents(ContentsType::QUIZ, 206);
        Open(OptionMenuType::AD_LIB);
        EXPECT_EQ(ShownPanel(), "AdLibMenu");
        EXPECT_EQ(Text("ModalPanel/OptionTitle"), "アドリブ問題・正解選択");
        EXPECT_EQ(Text("ModalPanel/AdLibMenu/Text"), c.instruction);
        const auto buttons = El("ModalPanel/AdLibMenu/Menu").Children();
        // Stops here on a wrong count, since the loop below indexes the buttons up to the number
        // of choices.
        ASSERT_EQ(static_cast<int>(buttons.size()), c.choices);
        for (int i = 0; i < c.choices; ++i) {
            const UiElement& button = buttons[static_cast<std::size_t>(i)];
            // 0xFF21 is the full-width letter Ａ and the letters follow each other: i = 2 gives Ｃ
            // on the button and the plain C in the hidden text.
            EXPECT_EQ(button.Find("Button/Text").Text(), QString(QChar(0xFF21 + i)));
            EXPECT_EQ(button.Find("HiddenText").Text(), QString(QChar('A' + i)));
            EXPECT_EQ(button.Find("Button/AnswerDetail").IsActiveInHierarchy(), i != 1)
                << "an empty choice text is not shown";
            // The first choice is selected on opening, so there is always an answer to confirm.
            EXPECT_EQ(button.Find("SelectedLine").IsActiveInHierarchy(), i == 0);
        }
        // The overlay is closed directly, because the decide button would send an answer.
        Menu()->CloseCanvas(Menu());
        h.Frame();
    }
}

TEST_F(OptionMenuTest, AdLib_ChooseAndDecide_SendsTheAnswerAndClearsTheScreensMark) {
    struct Case {
        ContentsType contents;
        int progress;
    };
    // The team quiz's repeated-hits question 5 is code 105162.
    const Case cases[] = {
        {ContentsType::QUIZ, 306},
        {ContentsType::GROUP_QUIZ, 306},
        {ContentsType::TEAM_QUIZ, 105162},
    };
    // The three contents send the same request type, so one count runs through all of them.
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.contents));
        SetConfig(Questions(3), {}, Questions(5));
        SetContents(c.contents, c.progress);
        // The prompts of all three contents are marked as open again on each pass, so that a mark
        // cleared for the wrong content is noticed. The case table doubles as the list of
        // contents.
        for (const Case& marked : cases) {
            h.adLibMarks->Open(marked.contents);
        }
        Open(OptionMenuType::AD_LIB);
        const auto buttons = El("ModalPanel/AdLibMenu/Menu").Children();
        ASSERT_EQ(buttons.size(), 4U);
        // The third button is C. Choosing it has to move the selection away from the first one,
        // which was set on opening.
        Tap(buttons[2].Find("Button"));
        EXPECT_FALSE(buttons[0].Find("SelectedLine").IsActiveInHierarchy());
        EXPECT_TRUE(buttons[2].Find("SelectedLine").IsActiveInHierarchy());
        Tap(El("ModalPanel/AdLibMenu/DecideButton"));
        auto request = Await<DataType::EditAnswerRequest>(++sent);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->answerButton, Enum::Button::C_BUTTON);
        for (const Case& marked : cases) {
            EXPECT_EQ(h.adLibMarks->IsOpen(marked.contents), marked.contents != c.contents)
                << "only the running content's mark is cleared, content "
                << static_cast<int>(marked.contents);
        }
        h.Frame();
        EXPECT_EQ(Menu(), nullptr);
    }
}

TEST_F(OptionMenuTest, AdLib_DecideInOneWindow_AnotherWindowsPromptStaysMarked) {
    // GIVEN a second window whose quiz screen has its ad-lib prompt open
    ScreensHarness other;
    other.adLibMarks->Open(ContentsType::QUIZ);
    // WHEN the moderator of this window confirms the answer of its own quiz
    SetConfig(Questions(3));
    SetContents(ContentsType::QUIZ, 306);
    h.adLibMarks->Open(ContentsType::QUIZ);
    Open(OptionMenuType::AD_LIB);
    // Decided without a tap on a choice, so the preselected first answer goes out.
    Tap(El("ModalPanel/AdLibMenu/DecideButton"));
    ASSERT_TRUE(Await<DataType::EditAnswerRequest>());
    // THEN only this window's prompt counts as answered
    EXPECT_FALSE(h.adLibMarks->IsOpen(ContentsType::QUIZ));
    EXPECT_TRUE(other.adLibMarks->IsOpen(ContentsType::QUIZ));
}

TEST_F(OptionMenuTest, AdLib_QuestionNotKnown_DecideClosesWithoutSendingAnAnswer) {
    // GIVEN an ad-lib step whose question the party's configuration does not hold
    SetConfig(Questions(2));
    // Code 906 asks for question 9 while the configuration has 2 questions, so there are no
    // choices to show.
    SetContents(ContentsType::QUIZ, 906);
    h.adLibMarks->Open(ContentsType::QUIZ);
    Open(OptionMenuType::AD_LIB);
    EXPECT_TRUE(El("ModalPanel/AdLibMenu/Menu").Children().empty());
    EXPECT_EQ(Text("ModalPanel/AdLibMenu/Text"), "この問題の選択肢が見つかりません。\r\n【決定】を"
                                                 "タッチすると、正解を送らずに\r\n閉じます。");
    // WHEN the moderator confirms
    Tap(El("ModalPanel/AdLibMenu/DecideButton"));
    // THEN no answer goes out (a later request arrives first), the prompt may open again at the
    // next ad-lib step, and the menu is gone
    h.model->EditCountShow(true);
    ASSERT_TRUE(Await<DataType::EditCountShowRequest>());
    EXPECT_TRUE(Sent<DataType::EditAnswerRequest>().empty());
    EXPECT_FALSE(h.adLibMarks->IsOpen(ContentsType::QUIZ));
    h.Frame();
    EXPECT_EQ(Menu(), nullptr);
}

// ---- Prizes ----------------------------------------------------------------------------------

TEST_F(OptionMenuTest, Prizes_PickTheSecond_ShowsItOnTheBigScreen) {
    SetContents(ContentsType::QUIZ, 10000);
    SetConfig(Questions(4),
              {PrizePicture(Qt::red), PrizePicture(Qt::green), PrizePicture(Qt::blue)});
    Open(OptionMenuType::INTRO_PRIZE);
    EXPECT_EQ(ShownPanel(), "ButtonList");
    EXPECT_EQ(Text("ModalPanel/OptionTitle"), "賞品紹介");
    // The prize buttons and the text board live in the same ButtonList panel, so the board has to
    // be hidden for prizes.
    EXPECT_FALSE(Shown(kBoard));
    const auto prizes = El("ModalPanel/ButtonList/MenuScroll/Viewport/MenuContent").Children();
    ASSERT_EQ(prizes.size(), 3U);
    for (std::size_t i = 0; i < prizes.size(); ++i) {
        EXPECT_EQ(prizes[i].Find("NumberText").Text(), QString::number(i + 1));
        EXPECT_FALSE(prizes[i].Find("Button/Image").ImageSource().isEmpty());
        EXPECT_EQ(prizes[i].Find("SelectedLine").IsActiveInHierarchy(), i == 0);
    }
    Tap(prizes[1].Find("Button"));
    EXPECT_FALSE(prizes[0].Find("SelectedLine").IsActiveInHierarchy());
    EXPECT_TRUE(prizes[1].Find("SelectedLine").IsActiveInHierarchy());
    // Prize numbers count from 1, as on the labels, so the button at index 1 is prize 2, and that
    // number goes into the request.
    EXPECT_EQ(Menu()->RewardNo(), 2);
    Tap(El("ModalPanel/ButtonList/EnterButton"));
    auto request = Await<DataType::MngContentsRequest>();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->operation, Enum::ContentsOperationType::PRIZE_DISPLAY);
    EXPECT_EQ(request->rewardNo, 2);
    EXPECT_EQ(request->progress, -1);
}

// ---- Boards ----------------------------------------------------------------------------------

TEST_F(OptionMenuTest, TeamRanking_AttendingLeaders_BoardByPlace) {
    // Both guests become team leaders in a copy of the harness's party, the second one for the
    // blue team, before the model receives it.
    auto party = ScreensHarness::PartyInfo();
    auto& guests = (*party.parties)[0].guests;
    guests[0].teamLeader = 1;
    guests[1].teamLeader = 1;
    guests[1].team = Enum::TeamColor::BLUE;
    h.model->HandlePartyInfo(party);
    h.SetControllers(2);
    SetContents(ContentsType::TEAM_QUIZ, 3100);
    // The second place is given first, so the board has to order by place. The entry {1, 1, 120}
    // becomes １位, 青チーム and [0120], with the points filled up to four digits.
    SetTeamResults(3, {{2, 0, 80}, {1, 1, 120}});
    Open(OptionMenuType::TEAM_RANKING);
    EXPECT_EQ(ShownPanel(), "ButtonList");
    EXPECT_TRUE(Shown(kBoard));
    // The board is only for reading, so the button that would send a command and the instruction
    // text are hidden.
    EXPECT_FALSE(Shown("ModalPanel/ButtonList/EnterButton"));
    EXPECT_FALSE(Shown("ModalPanel/ButtonList/Text"));
    EXPECT_EQ(Text(kBoard + "/Title"), "【順位確認】　　　　　第3問目終了時\r\n\r\n");
    EXPECT_EQ(Text(kBoard + "/TextContent/Text1"), "【順位】\r\n１位\r\n２位\r\n");
    EXPECT_EQ(Text(kBoard + "/TextContent/Text2"), "【チーム】\r\n青チーム\r\n赤チーム\r\n");
    EXPECT_EQ(Text(kBoard + "/TextContent/Text3"), "【得点】\r\n[0120] \r\n[0080] \r\n");
}

TEST_F(OptionMenuTest, BingoHistory_BothOrders_NumberedFromTheirEnd) {
    DataType::RecieveBingoResult bingo;
    // The draws are in the order in which they were made: 12 first, 7 last.
    bingo.bingoResult = {kPartyId, {12, 45, 7}};
    h.model->HandleBingoResult(bingo);
    SetContents(ContentsType::BINGO, 30);
    Open(OptionMenuType::BINGO_HISTORY);
    EXPECT_EQ(Text("ModalPanel/OptionTitle"), "履歴確認");
    EXPECT_TRUE(Shown("ModalPanel/ButtonList/SortPanel"));
    EXPECT_TRUE(Shown(kBoard));
    EXPECT_FALSE(Shown("ModalPanel/ButtonList/EnterButton"));
    const QString order = QStringLiteral("ModalPanel/ButtonList/SortPanel/OrderButton");
    struct Step {
        const char* buttonText;
        const char* numbers;
        const char* draws;
    };
    // The button names the order on show. Descending puts the latest draw on top and numbers it
    // from the end, so 7 has number 3; ascending starts with 12 as number 1. The third step shows
    // that a second tap leads back to the first state.
    const Step steps[] = {
        {"降順", "【抽選順】\r\n３.\r\n２.\r\n１.\r\n",
         "【抽選された数字】\r\n「7」\r\n「45」\r\n「12」\r\n"},
        {"昇順", "【抽選順】\r\n１.\r\n２.\r\n３.\r\n",
         "【抽選された数字】\r\n「12」\r\n「45」\r\n「7」\r\n"},
        {"降順", "【抽選順】\r\n３.\r\n２.\r\n１.\r\n",
         "【抽選された数字】\r\n「7」\r\n「45」\r\n「12」\r\n"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.buttonText);
        EXPECT_EQ(El(order).Label(), QString::fromUtf8(step.buttonText));
        EXPECT_EQ(Text(kBoard + "/Title"), "【抽選回数】　3回\r\n\r\n");
        EXPECT_EQ(Text(kBoard + "/TextContent/Text1"), QString::fromUtf8(step.numbers));
        EXPECT_EQ(Text(kBoard + "/TextContent/Text2"), QString::fromUtf8(step.draws));
        EXPECT_EQ(Text(kBoard + "/TextContent/Text3"), "");
        // Prepares the next step, so the tap has to come after the checks. The one after the last
        // step is not checked.
        Tap(El(order));
    }
}

TEST_F(OptionMenuTest, BingoHistory_NoDraws_CountZeroAndHeadersOnly) {
    // No bingo result has reached the model, so the board must cope without one and show a count
    // of 0 with only the headers.
    SetContents(ContentsType::BINGO, 10);
    Open(OptionMenuType::BINGO_HISTORY);
    EXPECT_EQ(Text(kBoard + "/Title"), "【抽選回数】　0回\r\n\r\n");
    EXPECT_EQ(Text(kBoard + "/TextContent/Text1"), "【抽選順】\r\n");
}

// ---- Featured guest, participants ------------------------------------------------------------

TEST_F(OptionMenuTest, FeaturedGuest_WithAndWithoutRelation_NameReading) {
    auto party = ScreensHarness::PartyInfo();
    auto& guests = (*party.parties)[0].guests;
    guests[0].kana = "やまだ たろう";
    guests[0].relation = "新郎友人";
    // This guest keeps no relation, and the expected text is then the name alone, without an empty
    // line above it.
    guests[1].kana = "すずき はなこ";
    h.model->HandlePartyInfo(party);
    SetContents(ContentsType::QUIZ, 203);
    const std::pair<int, const char*> cases[] = {{1, "新郎友人\nやまだ たろう"},
                                                 {2, "すずき はなこ"}};
    for (const auto& [guestId, expected] : cases) {
        // For this menu the second argument is the guest's number, where the button menu takes its
        // layout.
        Open(OptionMenuType::FEATURED_GUEST_CFM, guestId);
        EXPECT_EQ(ShownPanel(), "Confirmation");
        EXPECT_EQ(Text("ModalPanel/OptionTitle"), "注目ゲスト変更");
        EXPECT_EQ(Text("ModalPanel/Confirmation/Image/Exxplanation"), QString::fromUtf8(expected));
        Tap(El("ModalPanel/Confirmation/OKButton"));
        h.Frame();
        EXPECT_EQ(Menu(), nullptr);
    }
}

TEST_F(OptionMenuTest, Participants_Picture_ShowsTheContentsCountElseThePartysGuests) {
    const QString number = QStringLiteral("ModalPanel/Operation/CountShowImage/Number");
    DataType::RecieveContentsInfo info;
    info.contents.partyId = kPartyId;
    info.contents.currentType = ContentsType::COUNT_SHOW;
    info.contents.progress = 20;
    info.contents.status = Enum::ContentsStatus::WAIT_MODERATOR;
    // 38 guests have joined, a number the party's guest list does not give, so the picture must be
    // using the content's own count.
    for (int id = 1; id <= 38; ++id) {
        info.contents.joinedGuests.push_back(id);
    }
    h.model->HandleContentsInfo(info);
    Open(OptionMenuType::SHOW_PARTICIPANTS_NUM);
    EXPECT_EQ(Text(number), "38");
    Tap(El("ModalPanel/Operation/CloseButton"));
    h.Frame();

    // A new notification without joined guests replaces the first one, and the picture falls back
    // to the number of guests in the party.
    SetContents(ContentsType::COUNT_SHOW, 20);
    Open(OptionMenuType::SHOW_PARTICIPANTS_NUM);
    EXPECT_EQ(Text(number), QString::number(h.model->GetGuests().size()));
}

TEST_F(OptionMenuTest, Participants_ShowAndHide_SendAndMoveTheMarkWhileTheMenuStays) {
    const QString show = QStringLiteral("ModalPanel/Operation/Menu/ShowButton");
    const QString hide = QStringLiteral("ModalPanel/Operation/Menu/HideButton");
    SetContents(ContentsType::COUNT_SHOW, 20);
    // The last argument says that the count is being shown at present, which is why the mark
    // starts on the show button.
    SetConfig({}, {}, {}, {}, true);
    Open(OptionMenuType::SHOW_PARTICIPANTS_NUM);
    EXPECT_EQ(Text(kHeading), "参加ゲスト数表示");
    EXPECT_FALSE(Shown(kYes));
    EXPECT_FALSE(Shown(kNo));
    EXPECT_EQ(El("ModalPanel/Operation/CountShowImage").Opacity(), 1.0);
    EXPECT_TRUE(Shown(show + "/SelectedLine"));
    EXPECT_FALSE(Shown(hide + "/SelectedLine"));

    Tap(El(hide));
    auto off = Await<DataType::EditCountShowRequest>();
    ASSERT_TRUE(off);
    EXPECT_FALSE(off->isTotalDisplay);
    // The mark moves with the tap itself; the configuration in the model is not changed by this
    // test.
    EXPECT_FALSE(Shown(show + "/SelectedLine"));
    EXPECT_TRUE(Shown(hide + "/SelectedLine"));
    Tap(El(show));
    auto on = Await<DataType::EditCountShowRequest>(2);
    ASSERT_TRUE(on);
    EXPECT_TRUE(on->isTotalDisplay);
    // Closing takes effect in a frame, so one has to run before the check that the menu is still
    // there means anything.
    h.Frame();
    ASSERT_NE(Menu(), nullptr) << "the menu stays for another change";

    Tap(El("ModalPanel/Operation/CloseButton"));
    h.Frame();
    EXPECT_EQ(Menu(), nullptr);
    ASSERT_EQ(h.manager->Views().size(), 1U);
    // The one view left must be the stub screen itself, not an overlay that stayed while the
    // screen was removed.
    EXPECT_NE(dynamic_cast<StubView*>(h.manager->Views().front()), nullptr)
        << "the screen below stays";
}

TEST_F(OptionMenuTest, CommonPreparation_OperationMenus_OnlyTheirOwnParts) {
    struct Case {
        OptionMenuType menu;
        qreal height;
        bool setting;
    };
    // The height belongs to the menu's text area and differs by menu, and only the chance menu has
    // the stepper. The overlay elements are shared, so parts of another menu must not remain
    // visible.
    const Case cases[] = {
        {OptionMenuType::RANKING_DISPLAY, 522, false}, {OptionMenuType::SKIP, 412, false},
        {OptionMenuType::BONUS, 730, false},           {OptionMenuType::CHANCE, 730, true},
        {OptionMenuType::RANKING_REVERSE, 730, false},
    };
    SetContents(ContentsType::QUIZ, 350);
    SetConfig(Questions(5));
    SetQuizResults(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.menu));
        Open(c.menu);
        EXPECT_EQ(ShownPanel(), "Operation");
        EXPECT_EQ(Text("ModalPanel/OptionTitle"), "オプション");
        EXPECT_EQ(El("ModalPanel/Operation/Menu").Size().height(), c.height);
        EXPECT_EQ(Shown("ModalPanel/Operation/Setting"), c.setting);
        EXPECT_FALSE(Shown("ModalPanel/Operation/CloseButton"));
        // The participants' picture is switched by its opacity, 1.0 in its own menu and 0.0 here,
        // so Shown would not be the right check.
        EXPECT_EQ(El("ModalPanel/Operation/CountShowImage").Opacity(), 0.0);
        EXPECT_TRUE(Shown(kYes));
        EXPECT_TRUE(Shown(kNo));
        // Closes without pressing a button, since "No" in the bonus and chance menus sends an edit
        // of the question.
        Menu()->CloseCanvas(Menu());
        h.Frame();
    }
}

} // namespace
