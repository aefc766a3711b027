// The quiz and the group quiz run whole in the real application against the stand-in server:
// from the main menu's start through every step, pressing "次へ" by mouse, to the ending and the
// quit confirmation back to the main menu. At every step the screen shows the script's lines for
// the server's progress code, from its first line in view.

#include "jovanta/screens/content/QuizStyleCanvasPresenter.h"
#include "jovanta/scripts/QuizController.h"
#include "support/ModeratorDriver.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <set>

namespace {

using Jovanta::Platform::UiElement;
using Jovanta::Presenter::RowFactory;
using Jovanta::Server::Enum::ContentsOperationType;
using Jovanta::Server::Enum::ContentsStatus;
using Jovanta::Server::Enum::ContentsType;
using JovantaE2e::ModeratorDriver;

constexpr int kEnding = 10120;
const std::vector<RowFactory::Kind> kQuizKinds{RowFactory::Kind::AUTO_READING,
                                               RowFactory::Kind::MODERATOR_READING,
                                               RowFactory::Kind::INSTRUCTION};

struct QuizRun {
    const char* name;
    const char* menuButton;
    ContentsType type;
    friend void PrintTo(const QuizRun& c, std::ostream* out) { *out << c.name; }
};

std::string Listing(const std::vector<QString>& lines) {
    std::string out;
    for (const auto& line : lines) {
        out += "  " + line.toStdString() + "\n";
    }
    return out;
}

/// The steps whose pictures go to the build folder: the ones with the most lines to read.
bool Pictured(int code) {
    return code == 5 || code == 40 || code == 104 || code == 606 || code == 10110 ||
           code == kEnding || (code >= 10001 && code <= 10019);
}

class QuizRehearsal : public testing::TestWithParam<QuizRun> {
protected:
    /// From the main menu through the launch dialog to the content's screen.
    void StartFromMenu() {
        ASSERT_TRUE(d.Start());
        ASSERT_TRUE(d.Press(QString::fromUtf8(GetParam().menuButton)));
        // As a moderator would, start once the dialog shows the registered players.
        const UiElement count =
            d.Base().Find("ConfirmationModal/UI/ModalPanel/Limitation/ControllerText");
        const QRegularExpression players(QStringLiteral("^登録人数：[1-9][0-9]*人$"));
        ASSERT_TRUE(ModeratorDriver::Until([&] { return players.match(count.Text()).hasMatch(); }));
        ASSERT_TRUE(d.Press(QStringLiteral("スタート")));
        ASSERT_TRUE(ModeratorDriver::Until([&] {
            const auto* screen = d.Content();
            return screen != nullptr && screen->InitEnd() && screen->GetContentsType() == Type();
        })) << "on "
            << d.Base().Name().toStdString();
    }
    ContentsType Type() const { return GetParam().type; }

    ModeratorDriver d;
};

INSTANTIATE_TEST_SUITE_P(Contents, QuizRehearsal,
                         testing::Values(QuizRun{"quiz", "全員参加クイズ", ContentsType::QUIZ},
                                         QuizRun{"group_quiz", "グループ対抗クイズ",
                                                 ContentsType::GROUP_QUIZ}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(QuizRehearsal, WholeContent_NextByMouse_ScriptLinesAtEveryStepThenBackToMenu) {
    ASSERT_NO_FATAL_FAILURE(StartFromMenu());
    const std::string name = GetParam().name;
    std::vector<QString> rendered;
    std::set<int> visited;
    int steps = 0;
    for (;;) {
        const auto c = d.WaitForModerator();
        ASSERT_TRUE(c) << "the server stopped after " << steps << " steps";
        // The script keeps the previous step's lines at its stop code.
        if (!View::QuizController::StopUpdateContents(c->progress)) {
            rendered = d.ScriptLines(Type(), c->progress, kQuizKinds);
        }
        EXPECT_TRUE(ModeratorDriver::Until([&] { return d.LinesOnScreen() == rendered; }))
            << "at code " << c->progress << " the screen shows\n"
            << Listing(d.LinesOnScreen()) << "instead of\n"
            << Listing(rendered);
        std::string where;
        EXPECT_TRUE(ModeratorDriver::Until([&] { return d.FirstLineInView(&where); }, 3000))
            << "at code " << c->progress << " " << where;
        if (d.HasOverlay()) {
            // The ad-lib question's answer prompt: the moderator confirms the first answer.
            ASSERT_TRUE(View::QuizController::IsAdlibQuiz(d.app->Model().Facts(), c->progress))
                << "a screen over the content at code " << c->progress;
            d.Screenshot(
                QString::fromStdString(name + "_adlib_" + std::to_string(c->progress) + ".png"));
            ASSERT_TRUE(d.Press(QStringLiteral("決定")));
            ASSERT_TRUE(ModeratorDriver::Until([&] { return !d.HasOverlay(); }));
        }
        if (c->status == ContentsStatus::WAIT_MODERATOR) {
            EXPECT_TRUE(ModeratorDriver::Until([&] {
                return d.ButtonLabelled(Jovanta::Presenter::QuizStyleCanvasPresenter::kNextLabel)
                    .IsInteractable();
            })) << "次へ stays unusable at code "
                << c->progress;
        }
        if (visited.empty() || Pictured(c->progress)) {
            d.Screenshot(QString::fromStdString(name + "_" + std::to_string(c->progress) + ".png"));
        }
        visited.insert(c->progress);
        if (c->progress == kEnding && c->status == ContentsStatus::DONE) {
            break;
        }
        ASSERT_LT(++steps, 400) << "the content does not end";
        const int sentBefore = d.CountSent(ContentsOperationType::NEXT);
        ASSERT_TRUE(d.Press(Jovanta::Presenter::QuizStyleCanvasPresenter::kNextLabel))
            << "no usable 次へ at code " << c->progress;
        ASSERT_TRUE(ModeratorDriver::Until([&] {
            const auto now = d.app->Model().GetContents();
            return d.CountSent(ContentsOperationType::NEXT) == sentBefore + 1 && now &&
                   (now->progress != c->progress || now->status != c->status);
        })) << "the press at code "
            << c->progress << " status " << static_cast<int>(c->status)
            << " moved nothing; NEXT sent "
            << d.CountSent(ContentsOperationType::NEXT) - sentBefore;
    }
    std::string codes;
    for (int code : visited) {
        codes += " " + std::to_string(code);
    }
    EXPECT_TRUE(visited.contains(100) && visited.contains(800))
        << "not every question was played:" << codes;

    // "次へ" at the ending asks to quit; Yes ends the content normally.
    ASSERT_TRUE(d.Press(Jovanta::Presenter::QuizStyleCanvasPresenter::kNextLabel));
    ASSERT_TRUE(d.Press(QStringLiteral("はい")));
    ASSERT_TRUE(ModeratorDriver::Until([&] { return d.Base().Name() == "MainMenuCanvas"; }));
    // The request travels on its own thread: the menu may open before the server has it.
    ASSERT_TRUE(ModeratorDriver::Until([&] {
        return d.CountSent(ContentsOperationType::END) == 1;
    })) << "no END at the server";
    const auto sent = d.SentContents();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().type, Type());
    EXPECT_EQ(sent.back().operation, ContentsOperationType::END);
    EXPECT_EQ(sent.back().progress, -1);
    ModeratorDriver::RunFor(300);
    d.Screenshot(QString::fromStdString(name + "_back_to_menu.png"));
}

TEST_P(QuizRehearsal, DoublePressOfNext_Within500ms_OneNextAtTheServer) {
    ASSERT_NO_FATAL_FAILURE(StartFromMenu());
    const auto c = d.WaitForModerator();
    ASSERT_TRUE(c);
    UiElement next;
    ASSERT_TRUE(ModeratorDriver::Until([&] {
        next = d.ButtonLabelled(Jovanta::Presenter::QuizStyleCanvasPresenter::kNextLabel);
        return next.IsValid() && next.IsInteractable();
    }));
    const int before = d.CountSent(ContentsOperationType::NEXT);
    ASSERT_TRUE(ModeratorDriver::Until([&] { return d.Content()->IsPressEnabled(); }));
    d.Click(next);
    // The first press handled, the second follows at once: well within the guard's half second.
    QCoreApplication::processEvents();
    d.Click(next);
    ASSERT_TRUE(
        ModeratorDriver::Until([&] { return d.CountSent(ContentsOperationType::NEXT) > before; }));
    // A second request, had the guard let it through, would have arrived by now.
    ModeratorDriver::RunFor(1000);
    EXPECT_EQ(d.CountSent(ContentsOperationType::NEXT), before + 1);
}

TEST_P(QuizRehearsal, QuitMidway_Confirmed_KillsTheContentAndOpensTheMenu) {
    ASSERT_NO_FATAL_FAILURE(StartFromMenu());
    ASSERT_TRUE(d.WaitForModerator());
    ASSERT_TRUE(d.Press(QStringLiteral("終了")));
    d.Screenshot(QString::fromStdString(std::string(GetParam().name) + "_quit_confirmation.png"));
    ASSERT_TRUE(d.Press(QStringLiteral("いいえ")));
    ModeratorDriver::RunFor(200);
    EXPECT_EQ(d.CountSent(ContentsOperationType::KILL), 0);
    ASSERT_TRUE(d.Press(QStringLiteral("終了")));
    ASSERT_TRUE(d.Press(QStringLiteral("はい")));
    ASSERT_TRUE(ModeratorDriver::Until([&] { return d.Base().Name() == "MainMenuCanvas"; }));
    ASSERT_TRUE(
        ModeratorDriver::Until([&] { return d.CountSent(ContentsOperationType::KILL) == 1; }));
    EXPECT_EQ(d.SentContents().back().type, Type());
    EXPECT_EQ(d.SentContents().back().progress, 0);
}

} // namespace
