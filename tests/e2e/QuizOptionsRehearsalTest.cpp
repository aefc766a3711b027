// A whole quiz in the real application against the stand-in server, with the option menu's flows
// pressed by mouse where a moderator would use them: a bonus question set after the first
// question, the interim ranking shown early, the ad-lib answer chosen where the script asks for
// it, a skip to the last question after it, and a prize shown at the results. Each reaches the
// server and the quiz still ends.

#include "jovanta/screens/content/QuizStyleCanvasPresenter.h"
#include "jovanta/screens/menu/MainMenuCanvasPresenter.h"
#include "jovanta/screens/overlays/OptionListCanvasPresenter.h"
#include "jovanta/screens/overlays/OptionMenuCanvasPresenter.h"
#include "jovanta/wire/data/EditAnswerRequest.h"
#include "jovanta/wire/data/EditQuestionRequest.h"
#include "support/ModeratorDriver.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using Jovanta::Platform::UiElement;
using Jovanta::Presenter::OptionListCanvasPresenter;
using Jovanta::Presenter::OptionMenuCanvasPresenter;
using Jovanta::Presenter::QuizStyleCanvasPresenter;
using Jovanta::Server::Enum::ContentsOperationType;
using Jovanta::Server::Enum::ContentsStatus;
using Jovanta::Server::Enum::ContentsType;
using JovantaE2e::ModeratorDriver;
using OptionMenuType = Jovanta::Utility::Enum::OptionMenuType;
namespace DataType = Jovanta::Server::DataType;
namespace Enum = Jovanta::Server::Enum;

constexpr int kEnding = 10120;
constexpr int kInterim = 5000;
constexpr int kInterimEnd = 5010;
constexpr int kFirstPlace = 10019;
constexpr int kBeforeAwards = 10016;

class QuizOptions : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(d.Start());
        ASSERT_TRUE(d.Press(QStringLiteral("全員参加クイズ")));
        // The moderator starts once the dialog counts the party's controllers.
        ASSERT_TRUE(ModeratorDriver::Until(
            [] { return Jovanta::Presenter::MainMenuCanvasPresenter::userNum > 0; }));
        ASSERT_TRUE(d.Press(QStringLiteral("スタート")));
        ASSERT_TRUE(ModeratorDriver::Until([&] {
            const auto* screen = d.Content();
            return screen != nullptr && screen->InitEnd() &&
                   screen->GetContentsType() == ContentsType::QUIZ;
        }));
    }

    /// The option menu on top, once it has started.
    OptionMenuCanvasPresenter* Menu() const {
        const auto& views = d.app->Manager().Views();
        auto* menu =
            views.empty() ? nullptr : dynamic_cast<OptionMenuCanvasPresenter*>(views.back());
        return menu != nullptr && menu->InitEnd() ? menu : nullptr;
    }
    [[nodiscard]] bool MenuOpen(OptionMenuType type) const {
        return ModeratorDriver::Until([&] {
            const auto* menu = Menu();
            return menu != nullptr && menu->CurrentMenuType() == type;
        });
    }
    [[nodiscard]] bool MenuClosed() const {
        return ModeratorDriver::Until([&] { return Menu() == nullptr; });
    }
    /// Clicks the shown option button of the button menu whose title is `title`.
    [[nodiscard]] bool PressOption(const QString& title) {
        const UiElement menu = Menu()->Root().Find(QStringLiteral("ModalPanel/ButtonMenu"));
        for (const UiElement& button : menu.Buttons()) {
            if (button.IsActiveInHierarchy() &&
                button.Find(QStringLiteral("Title")).Text() == title) {
                d.Click(button);
                return true;
            }
        }
        return false;
    }
    /// Opens the step's option menu by its button on the quiz screen.
    [[nodiscard]] bool OpenOptions() {
        return d.Press(QuizStyleCanvasPresenter::kOptionLabel) && MenuOpen(OptionMenuType::BUTTON);
    }

    template <class Request> std::vector<Request> Received() const {
        std::vector<Request> received;
        const Request probe;
        for (const QString& line : d.app->Rehearsal()->received()) {
            const qsizetype tab = line.indexOf(QLatin1Char('\t'));
            if (!line.startsWith(QLatin1String("moderator")) || tab < 0) {
                continue;
            }
            auto request = DataType::Decode<Request>(line.mid(tab + 1).toStdString());
            if (request && request.value().act == probe.act) {
                received.push_back(request.value());
            }
        }
        return received;
    }

    // ---- The flows ------------------------------------------------------------------------

    /// After question 1: the next question becomes a bonus question of double points.
    void SetBonus() {
        ASSERT_TRUE(OpenOptions());
        d.Screenshot(QStringLiteral("quiz_options_button_menu.png"));
        ASSERT_TRUE(PressOption(QStringLiteral("ボーナス問題")));
        ASSERT_TRUE(MenuOpen(OptionMenuType::BONUS));
        ASSERT_TRUE(d.Press(QStringLiteral("はい")));
        ASSERT_TRUE(MenuClosed());
        ASSERT_TRUE(ModeratorDriver::Until([&] {
            const auto second = d.app->Model().GetQuestion(2);
            return second && second->kind == Enum::QuestionType::BONUS;
        })) << "the server did not make question 2 a bonus question";
        const auto edits = Received<DataType::EditQuestionRequest>();
        ASSERT_EQ(edits.size(), 1U);
        EXPECT_EQ(edits[0].questionIndex, 1);
        EXPECT_EQ(edits[0].point, 2);
    }

    /// After question 2: the interim ranking on the big screen, before its regular place.
    void ShowInterim() {
        ASSERT_TRUE(OpenOptions());
        ASSERT_TRUE(PressOption(QStringLiteral("中間発表")));
        ASSERT_TRUE(MenuOpen(OptionMenuType::RANKING_DISPLAY));
        ASSERT_TRUE(d.Press(QStringLiteral("はい")));
        ASSERT_TRUE(MenuClosed());
        // The interim ranking plays and hands over to its closing step by itself.
        ASSERT_TRUE(ModeratorDriver::Until([&] {
            const auto c = d.app->Model().GetContents();
            return c && (c->progress == kInterim || c->progress == kInterimEnd);
        })) << "the server did not show the interim ranking";
        EXPECT_EQ(d.CountSent(ContentsOperationType::RANKING_DISPLAY), 1);
    }

    /// The ad-lib step: the menu the quiz screen opened by itself takes the answer "Ｂ".
    void AnswerAdLib() {
        ASSERT_TRUE(MenuOpen(OptionMenuType::AD_LIB));
        d.Screenshot(QStringLiteral("quiz_options_ad_lib.png"));
        const auto answers =
            Menu()->Root().Find(QStringLiteral("ModalPanel/AdLibMenu/Menu")).Children();
        ASSERT_GE(answers.size(), 2U);
        d.Click(answers[1].Find(QStringLiteral("Button")));
        ASSERT_TRUE(d.Press(QStringLiteral("決定")));
        ASSERT_TRUE(MenuClosed());
        ASSERT_TRUE(ModeratorDriver::Until(
            [&] { return !Received<DataType::EditAnswerRequest>().empty(); }));
        EXPECT_EQ(Received<DataType::EditAnswerRequest>().front().answerButton,
                  Enum::Button::B_BUTTON);
    }

    /// After the ad-lib question: on to the last question.
    void SkipToLast() {
        ASSERT_TRUE(OpenOptions());
        ASSERT_TRUE(PressOption(QStringLiteral("最終問題にスキップ")));
        ASSERT_TRUE(MenuOpen(OptionMenuType::SKIP));
        ASSERT_TRUE(d.Press(QStringLiteral("はい")));
        ASSERT_TRUE(MenuClosed());
        const auto questions = d.app->Model().GetQuestions();
        ASSERT_TRUE(questions);
        const int last = static_cast<int>(questions->size());
        ASSERT_TRUE(ModeratorDriver::Until([&] {
            const auto c = d.app->Model().GetContents();
            return c && c->progress / 100 == last && c->progress < kInterim;
        })) << "the server did not skip to question "
            << last;
        EXPECT_EQ(d.CountSent(ContentsOperationType::SKIP_LAST_QUESTION), 1);
    }

    /// The option list on top, once it shows its rows.
    OptionListCanvasPresenter* List() const {
        const auto& views = d.app->Manager().Views();
        auto* list =
            views.empty() ? nullptr : dynamic_cast<OptionListCanvasPresenter*>(views.back());
        return list != nullptr && list->IsOpen() ? list : nullptr;
    }

    /// Before the awards: the individual award list with a guest tapped, closed unsent.
    void LookAtIndividualAward() {
        ASSERT_TRUE(OpenOptions());
        ASSERT_TRUE(PressOption(QStringLiteral("個人発表")));
        ASSERT_TRUE(ModeratorDriver::Until([&] { return List() != nullptr; }));
        d.Click(List()->RowElement(0));
        ASSERT_TRUE(ModeratorDriver::Until([&] { return List()->FeaturedGuestId() != 0; }));
        d.Screenshot(QStringLiteral("quiz_individual_award_selected.png"));
        ASSERT_TRUE(d.Press(QStringLiteral("閉じる")));
        ASSERT_TRUE(ModeratorDriver::Until([&] { return List() == nullptr && Menu() == nullptr; }));
    }

    /// First place announced: the second prize on the big screen.
    void ShowPrize() {
        ASSERT_TRUE(OpenOptions());
        ASSERT_TRUE(PressOption(QStringLiteral("賞品紹介")));
        ASSERT_TRUE(MenuOpen(OptionMenuType::INTRO_PRIZE));
        const auto prizes =
            Menu()
                ->Root()
                .Find(QStringLiteral("ModalPanel/ButtonList/MenuScroll/Viewport/MenuContent"))
                .Children();
        ASSERT_EQ(prizes.size(), 2U);
        d.Click(prizes[1].Find(QStringLiteral("Button")));
        ASSERT_TRUE(ModeratorDriver::Until([&] { return Menu()->RewardNo() == 2; }));
        d.Screenshot(QStringLiteral("quiz_options_prizes.png"));
        ASSERT_TRUE(d.Press(QStringLiteral("表示")));
        ASSERT_TRUE(MenuClosed());
        ASSERT_TRUE(ModeratorDriver::Until([&] {
            const auto c = d.app->Model().GetContents();
            // Shown and played: the server waits again.
            return c && c->rewardNo == 2 &&
                   c->operationType == ContentsOperationType::PRIZE_DISPLAY &&
                   c->status == ContentsStatus::WAIT_MODERATOR;
        })) << "the server did not show prize 2";
    }

    /// Presses "次へ" and waits until the server has moved on.
    [[nodiscard]] bool PressNext(const DataType::Contents& at) {
        const int sentBefore = d.CountSent(ContentsOperationType::NEXT);
        return d.Press(QuizStyleCanvasPresenter::kNextLabel) && ModeratorDriver::Until([&] {
                   const auto now = d.app->Model().GetContents();
                   return d.CountSent(ContentsOperationType::NEXT) == sentBefore + 1 && now &&
                          (now->progress != at.progress || now->status != at.status);
               });
    }

    ModeratorDriver d;
};

TEST_F(QuizOptions, WholeQuiz_OptionFlowsByMouse_ReachTheServerAndTheQuizEnds) {
    std::set<int> visited;
    bool bonus = false;
    bool interim = false;
    bool adLib = false;
    bool skip = false;
    bool prize = false;
    bool award = false;
    int steps = 0;
    for (;;) {
        const auto c = d.WaitForModerator();
        ASSERT_TRUE(c) << "the server stopped after " << steps << " steps";
        visited.insert(c->progress);
        const int question = c->progress / 100;
        const int phase = c->progress % 100;
        const bool results = c->progress < kInterim && (phase == 52 || phase == 53);
        if (c->progress == kEnding && c->status == ContentsStatus::DONE) {
            break;
        }
        const auto asked = d.app->Model().GetQuestion(question);
        if (c->progress < kInterim && phase == 6 && asked && asked->answer == Enum::Button::ADLIB) {
            ASSERT_FALSE(adLib) << "the ad-lib prompt opened twice";
            AnswerAdLib();
            adLib = true;
        } else if (results && question == 1 && !bonus) {
            SetBonus();
            bonus = true;
        } else if (results && question == 2 && !interim) {
            ShowInterim();
            interim = true;
            continue;
        } else if (results && adLib && !skip) {
            SkipToLast();
            skip = true;
            continue;
        } else if (c->progress == kBeforeAwards && !award) {
            LookAtIndividualAward();
            award = true;
        } else if (c->progress == kFirstPlace && !prize) {
            ShowPrize();
            prize = true;
        }
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_LT(++steps, 400) << "the content does not end";
        // A flow may have had the step played again: press on what the server shows now.
        const auto now = d.WaitForModerator();
        ASSERT_TRUE(now);
        ASSERT_TRUE(PressNext(*now)) << "the press at code " << now->progress << " moved nothing";
    }
    EXPECT_TRUE(bonus);
    EXPECT_TRUE(interim);
    EXPECT_TRUE(adLib) << "the quiz has an ad-lib question; its prompt never opened";
    EXPECT_TRUE(skip);
    EXPECT_TRUE(prize);
    EXPECT_TRUE(award);
    EXPECT_TRUE(visited.contains(201)) << "question 2 was not played as a bonus question";
}

} // namespace
