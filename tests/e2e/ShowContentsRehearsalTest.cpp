// The count show, bingo, the standby parade and the controller check run in the real
// application against the stand-in server: each from the main menu's start, through its steps by
// mouse, to the quit confirmation and back to the main menu.

#include "jovanta/screens/content/BingoCanvasPresenter.h"
#include "jovanta/screens/content/ControllerCheckCanvasPresenter.h"
#include "jovanta/screens/content/CountShowCanvasPresenter.h"
#include "support/ModeratorDriver.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <QRegularExpression>

namespace {

using Jovanta::Platform::UiElement;
using Jovanta::Presenter::BingoCanvasPresenter;
using Jovanta::Presenter::ControllerCheckCanvasPresenter;
using Jovanta::Presenter::CountShowCanvasPresenter;
using Jovanta::Presenter::RowFactory;
using Jovanta::Server::Enum::ContentsOperationType;
using Jovanta::Server::Enum::ContentsStatus;
using Jovanta::Server::Enum::ContentsType;
using JovantaE2e::ModeratorDriver;
using Kind = RowFactory::Kind;

// These are searched for as plain substrings of the messages the server received, so they must
// match the JSON character for character, with no space after the colon.
const QString kTotalShown = QStringLiteral("\"isTotalDisplay\":true");
const QString kTotalHidden = QStringLiteral("\"isTotalDisplay\":false");
const std::vector<Kind> kAllKinds{Kind::AUTO_READING, Kind::MODERATOR_READING, Kind::INSTRUCTION,
                                  Kind::EXPLANATION, Kind::SPACE};

// Each test gets a fixture and driver of its own, so the counts of sent commands cover that test
// alone. A failed ASSERT inside a helper leaves only the helper and the test carries on, so the
// first failure in the log is the one to read.
class ShowContents : public testing::Test {
protected:
    /// From the main menu through the launch dialog to the screen of `type`.
    void StartFromMenu(const QString& menuButton, ContentsType type) {
        ASSERT_TRUE(d.Start());
        ASSERT_TRUE(d.Press(menuButton));
        // The dialog's player count is in before the start, as a moderator would see it.
        const QRegularExpression players(QStringLiteral("^登録人数：[1-9][0-9]*人$"));
        // The first digit must be 1 to 9, so "登録人数：0人" keeps the wait going while "登録人数：12人" ends
        // it. The text is looked up again on every poll, so the dialog may still be opening when
        // the wait begins.
        ASSERT_TRUE(ModeratorDriver::Until([&] {
            return players
                .match(d.Base()
                           .Find("ConfirmationModal/UI/ModalPanel/Limitation/ControllerText")
                           .Text())
                .hasMatch();
        }));
        ASSERT_TRUE(d.Press(QStringLiteral("スタート")));
        // The null check comes first because the content screen may not exist yet. The type is
        // compared as well, so a different content's screen does not end the wait.
        ASSERT_TRUE(ModeratorDriver::Until([&] {
            const auto* screen = d.Content();
            return screen != nullptr && screen->InitEnd() && screen->GetContentsType() == type;
        }));
    }
    /// The server waits at `progress`, and the screen shows the script's lines for it and, when
    /// given, a usable button labelled `usable`.
    void WaitingAt(int progress, ContentsType type, const QString& usable = {}) {
        ASSERT_TRUE(d.WaitProgress(progress, ContentsStatus::WAIT_MODERATOR))
            << "stopped at " << d.app->Model().GetContents()->progress;
        // The expected lines are worked out once, for the code just reached; the screen is then
        // polled, since it may draw them later than the model changes.
        const auto lines = d.ScriptLines(type, progress, kAllKinds);
        EXPECT_TRUE(ModeratorDriver::Until([&] { return d.LinesOnScreen() == lines; }, 3000))
            << "at code " << progress;
        std::string where;
        EXPECT_TRUE(ModeratorDriver::Until([&] { return d.FirstLineInView(&where); }, 3000))
            << "at code " << progress << " " << where;
        // Without a label only the lines are checked. Callers leave it out where no particular
        // button has to be usable at that step.
        if (!usable.isEmpty()) {
            EXPECT_TRUE(ModeratorDriver::Until(
                [&] { return d.ButtonLabelled(usable).IsInteractable(); }, 3000))
                << usable.toStdString() << " at code " << progress;
        }
    }
    /// Presses `label` once the screen's double-press guard is open again, and waits for the
    /// server's answer to it.
    void PressGuarded(const QString& label) {
        // A press made while the guard is closed would be dropped, and the wait for the server's
        // answer below would then run out.
        ASSERT_TRUE(ModeratorDriver::Until(
            [&] { return d.Content() != nullptr && d.Content()->IsPressEnabled(); }));
        // Taken before the press, so that a quick answer cannot be mistaken for the old state. The
        // whole contents are compared, not just the code: the super bingo press starts and ends at
        // code 20 and still has to count as an answer.
        const auto before = d.app->Model().GetContents();
        ASSERT_TRUE(d.Press(label)) << label.toStdString();
        ASSERT_TRUE(ModeratorDriver::Until([&] { return d.app->Model().GetContents() != before; }))
            << label.toStdString() << " moved nothing";
    }
    /// The quit confirmation's Yes: the content killed and the main menu back.
    void QuitToMenu(ContentsType type) {
        ASSERT_TRUE(d.Press(QStringLiteral("終了")));
        ASSERT_TRUE(d.Press(QStringLiteral("はい")));
        ASSERT_TRUE(ModeratorDriver::Until([&] { return d.Base().Name() == "MainMenuCanvas"; }));
        // The menu may open before the kill has gone to the server and back. Waiting for the model
        // to show KILL makes sure the last command read below is the kill and not the one before
        // it.
        ASSERT_TRUE(ModeratorDriver::Until([&] {
            const auto c = d.app->Model().GetContents();
            return c && c->operationType == ContentsOperationType::KILL;
        }));
        ASSERT_FALSE(d.SentContents().empty());
        const auto last = d.SentContents().back();
        EXPECT_EQ(last.type, type);
        EXPECT_EQ(last.operation, ContentsOperationType::KILL);
        EXPECT_EQ(last.progress, 0);
    }
    /// The screen laid over the content screen, or a null handle.
    UiElement Overlay() const {
        // The first view is the base screen and the last is the topmost. With one view or none
        // there is nothing on top, and the null handle tests as false, which the waits for opening
        // and closing rely on.
        const auto& views = d.app->Manager().Views();
        return views.size() < 2 ? UiElement() : views.back()->Root();
    }
    /// Opens the overlay by the screen's button `label`, waits until it `shows` what it should,
    /// lets `use` work it by mouse, takes a picture and closes it again with its "閉じる".
    void LookThroughOverlay(const QString& label,
                            const std::function<bool(const UiElement&)>& shows,
                            const std::function<void(const UiElement&)>& use,
                            const QString& picture) {
        ASSERT_TRUE(d.Press(label));
        // `shows` is polled until it holds, so it should only look and not press anything. It runs
        // only once an overlay exists and may therefore use the handle without checking it.
        ASSERT_TRUE(ModeratorDriver::Until([&] { return Overlay() && shows(Overlay()); }))
            << label.toStdString() << ": screens " << d.app->Manager().Views().size() << ", top "
            << (Overlay().IsValid() ? Overlay().Name().toStdString() : std::string("none"))
            << ", history \""
            << Overlay()
                   .Find(QStringLiteral(
                       "ModalPanel/ButtonList/MenuScroll/Viewport/BoardContent/TextContent/Text2"))
                   .Text()
                   .toStdString()
            << "\"";
        // Called exactly once. An ASSERT failing inside `use` leaves only that lambda, so the
        // picture is still taken and the overlay still closed.
        use(Overlay());
        // Time for the overlay's rows to come in before the picture.
        ModeratorDriver::RunFor(500);
        d.Screenshot(picture);
        ASSERT_TRUE(d.Press(QStringLiteral("閉じる")));
        // The overlay must be gone before returning, so that the caller's next press is meant for
        // the content screen again.
        ASSERT_TRUE(ModeratorDriver::Until([&] { return !Overlay(); }));
    }
    bool Received(const QString& text) const {
        // Searches everything received since the server started, so it cannot tell a new message
        // from an old one. It proves something only for a text that was not sent earlier in the
        // test.
        const auto lines = d.app->Rehearsal()->received();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const QString& line) { return line.contains(text); });
    }
    /// The content commands sent, as (operation, progress), from the `from`-th on.
    std::vector<std::pair<ContentsOperationType, int>> SentSince(std::size_t from) const {
        std::vector<std::pair<ContentsOperationType, int>> sent;
        const auto all = d.SentContents();
        // `from` is the size of the list at an earlier moment: with 2 commands sent by then, the
        // result begins at index 2, the third command. If nothing has been sent since, the result
        // is empty.
        for (std::size_t i = from; i < all.size(); ++i) {
            sent.emplace_back(all[i].operation, all[i].progress);
        }
        return sent;
    }

    ModeratorDriver d;
};

// The walk goes through codes 10, 900, then 20 or 30 depending on the count, with 100 in between
// only after 20, and back to 900 for the next question.
TEST_F(ShowContents, CountShow_QuestionCountSoundAndNextQuestion_ByMouse) {
    StartFromMenu(QStringLiteral("何人いるでショー！"), ContentsType::COUNT_SHOW);
    EXPECT_TRUE(ModeratorDriver::Until([&] { return Received(kTotalShown); }))
        << "the screen asks for the total display";
    // Taken once the screen is up, so that commands sent while launching stay out of the
    // comparison with `expected`.
    const std::size_t start = d.SentContents().size();
    // The introduction's second page follows the first after its wait.
    ASSERT_TRUE(d.WaitProgress(10, ContentsStatus::WAIT_MODERATOR));
    const auto secondPage = d.ScriptLines(ContentsType::COUNT_SHOW, 10, kAllKinds);
    // The code is already 10 before the page turns, so only the lines can tell that the second
    // page has come. The page has its own delay, hence 16 seconds here where other steps get 3.
    EXPECT_TRUE(ModeratorDriver::Until([&] { return d.LinesOnScreen() == secondPage; }, 16000));
    EXPECT_TRUE(d.FirstLineInView());
    d.Screenshot(QStringLiteral("count_show_10_page_2.png"));

    // The introduction's question button is usable, also while the screen still plays it.
    PressGuarded(CountShowCanvasPresenter::kQuestionLabel);
    WaitingAt(CountShowCanvasPresenter::kQuestionProgress, ContentsType::COUNT_SHOW,
              CountShowCanvasPresenter::kCountStartLabel);
    d.Screenshot(QStringLiteral("count_show_900.png"));

    PressGuarded(CountShowCanvasPresenter::kCountStartLabel);
    const auto counted = d.WaitForModerator();
    // The count can end either way, so both codes are accepted and the rest of the test follows
    // the one that came.
    ASSERT_TRUE(counted && (counted->progress == 20 || counted->progress == 30));
    WaitingAt(counted->progress, ContentsType::COUNT_SHOW,
              CountShowCanvasPresenter::kNextQuestionLabel);
    // The question button asks for code 900 by name with NOT_CHANGE, while starting the count
    // sends NEXT with -1 and leaves the next code to the server.
    std::vector<std::pair<ContentsOperationType, int>> expected{
        {ContentsOperationType::NOT_CHANGE, 900}, {ContentsOperationType::NEXT, -1}};
    // The correct-answer button is pressed only on this path, which adds one command: the full
    // list has four entries after code 20 and three after code 30.
    if (counted->progress == 20) {
        EXPECT_TRUE(d.ButtonLabelled(CountShowCanvasPresenter::kCorrectLabel).IsInteractable());
        d.Screenshot(QStringLiteral("count_show_20.png"));
        PressGuarded(CountShowCanvasPresenter::kCorrectLabel);
        WaitingAt(CountShowCanvasPresenter::kCorrectProgress, ContentsType::COUNT_SHOW);
        expected.emplace_back(ContentsOperationType::NOT_CHANGE, 100);
    }
    PressGuarded(CountShowCanvasPresenter::kNextQuestionLabel);
    WaitingAt(CountShowCanvasPresenter::kQuestionProgress, ContentsType::COUNT_SHOW);
    expected.emplace_back(ContentsOperationType::NOT_CHANGE, 900);
    // Compared as a whole list, so an extra, missing or swapped command fails the test, and not
    // only a wrong one.
    EXPECT_EQ(SentSince(start), expected);

    // The participant count taken off the big screen through the option menu.
    LookThroughOverlay(
        CountShowCanvasPresenter::kOptionLabel,
        [&](const UiElement&) { return d.ButtonLabelled(QStringLiteral("非表示")).IsValid(); },
        [&](const UiElement&) {
            ASSERT_TRUE(d.Press(QStringLiteral("非表示")));
            // Looks at what reached the server, so the press is known to have had an effect beyond
            // the menu itself.
            EXPECT_TRUE(ModeratorDriver::Until([&] { return Received(kTotalHidden); }));
        },
        QStringLiteral("count_show_participants.png"));

    QuitToMenu(ContentsType::COUNT_SHOW);
    ModeratorDriver::RunFor(300);
    d.Screenshot(QStringLiteral("count_show_back_to_menu.png"));
}

TEST_F(ShowContents, Bingo_PreparationDrawsAndAppeal_ByMouse) {
    StartFromMenu(QStringLiteral("ビンゴ"), ContentsType::BINGO);
    WaitingAt(5, ContentsType::BINGO);
    d.Screenshot(QStringLiteral("bingo_5.png"));
    // Checked after the screen has shown the lines for code 5, so the button is missing from a
    // finished screen and not from one still loading.
    EXPECT_FALSE(d.ButtonLabelled(BingoCanvasPresenter::kAppealLabel).IsValid())
        << "the side buttons come with the draws";
    PressGuarded(BingoCanvasPresenter::kNextLabel);
    WaitingAt(10, ContentsType::BINGO);

    PressGuarded(BingoCanvasPresenter::kStartLabel);
    WaitingAt(20, ContentsType::BINGO);
    PressGuarded(BingoCanvasPresenter::kSuperBingoLabel);
    // The code was 20 before this press as well, so it cannot show that a second draw took place.
    // The two results awaited below do.
    WaitingAt(20, ContentsType::BINGO, BingoCanvasPresenter::kAppealLabel);
    // The bingo results come in a message of their own, which may follow the contents state.
    ASSERT_TRUE(ModeratorDriver::Until([&] {
        const auto result = d.app->Model().GetBingoResult();
        return result && result->result.size() == 2;
    }));
    // One snapshot serves all the comparisons below, so both orders are built from the same two
    // numbers.
    const auto drawn = d.app->Model().GetBingoResult();
    d.Screenshot(QStringLiteral("bingo_20.png"));
    // The draws so far in the option menu: the latest first, then in draw order, numbered in
    // full-width digits.
    const auto drawsListed = [](const std::vector<int>& numbers) {
        // Builds the exact text of the number column. For 7 and 42 it is the heading followed by
        // 「7」 and 「42」, each on a line ending in a carriage return and a line feed.
        QString text = QStringLiteral("【抽選された数字】\r\n");
        for (const int number : numbers) {
            text += QStringLiteral("「%1」\r\n").arg(number);
        }
        return text;
    };
    const std::vector<int> inOrder = drawn->result;
    // Reading the results backwards gives the order the menu opens with: draws of 7 and then 42
    // are listed as 42, 7.
    const std::vector<int> latestFirst(inOrder.rbegin(), inOrder.rend());
    const QString board = QStringLiteral("ModalPanel/ButtonList/MenuScroll/Viewport/BoardContent/");
    LookThroughOverlay(
        BingoCanvasPresenter::kHistoryLabel,
        [&](const UiElement& overlay) {
            return overlay.Find(board + "TextContent/Text2").Text() == drawsListed(latestFirst);
        },
        [&](const UiElement& overlay) {
            EXPECT_TRUE(overlay.Find(board + "Title").Text().contains(QStringLiteral("2回")));
            EXPECT_EQ(overlay.Find(board + "TextContent/Text1").Text(),
                      QStringLiteral("【抽選順】\r\n２.\r\n１.\r\n"));
            ASSERT_TRUE(d.Press(QStringLiteral("降順")));
            // Both columns are tested in the same poll, because numbers and positions have to turn
            // round together. A list with only one of them reversed would pair a number with the
            // wrong draw.
            EXPECT_TRUE(ModeratorDriver::Until([&] {
                return overlay.Find(board + "TextContent/Text2").Text() == drawsListed(inOrder) &&
                       overlay.Find(board + "TextContent/Text1").Text() ==
                           QStringLiteral("【抽選順】\r\n１.\r\n２.\r\n");
            })) << overlay.Find(board + "TextContent/Text2").Text().toStdString();
        },
        QStringLiteral("bingo_history.png"));
    PressGuarded(BingoCanvasPresenter::kAppealLabel);
    WaitingAt(20, ContentsType::BINGO);
    // The code stayed at 20 through several presses, so these counts are what shows that each kind
    // of draw was requested exactly once.
    EXPECT_EQ(d.CountSent(ContentsOperationType::BINGO_START), 1);
    EXPECT_EQ(d.CountSent(ContentsOperationType::SUPER_BINGO_START), 1);

    QuitToMenu(ContentsType::BINGO);
}

TEST_F(ShowContents, Parade_NoticeThenQuit_ByMouse) {
    StartFromMenu(QStringLiteral("待ち受けパレード"), ContentsType::PARADE);
    // Unlike the other tests, this one leaves EXPLANATION rows out of the expected lines and so
    // builds its own list instead of using WaitingAt.
    const auto notice = d.ScriptLines(
        ContentsType::PARADE, 0,
        {Kind::AUTO_READING, Kind::MODERATOR_READING, Kind::INSTRUCTION, Kind::SPACE});
    EXPECT_TRUE(ModeratorDriver::Until([&] { return d.LinesOnScreen() == notice; }, 3000));
    ASSERT_TRUE(d.WaitForModerator());
    d.Screenshot(QStringLiteral("parade.png"));
    QuitToMenu(ContentsType::PARADE);
}

TEST_F(ShowContents, ControllerCheck_StartCountAndTotal_ByMouse) {
    StartFromMenu(QStringLiteral("コントローラーチェック"), ContentsType::CONTROLLER_CHECK);
    WaitingAt(10, ContentsType::CONTROLLER_CHECK);
    const auto total = d.Base().Find(ControllerCheckCanvasPresenter::kTotalNumText);
    // Expects the label, a line break and the total in brackets: "(30人中)" on the second line
    // matches, while "(0人中)" keeps the wait going until registered players are counted.
    const QRegularExpression totalText(QStringLiteral("^応答人数\n\\(([1-9][0-9]*)人中\\)$"));
    ASSERT_TRUE(ModeratorDriver::Until([&] { return totalText.match(total.Text()).hasMatch(); }))
        << total.Text().toStdString();
    d.Screenshot(QStringLiteral("controller_check_10.png"));

    PressGuarded(ControllerCheckCanvasPresenter::kStartLabel);
    WaitingAt(20, ContentsType::CONTROLLER_CHECK);
    // The number is taken from the model and not fixed in the test, which then requires the screen
    // to show that same number. The check for more than zero keeps an untouched counter from
    // passing.
    const int responded = d.app->Model().GetContents()->controllerCheckCount;
    EXPECT_GT(responded, 0);
    EXPECT_TRUE(ModeratorDriver::Until([&] {
        return d.Base().Find(ControllerCheckCanvasPresenter::kNumberText).Text() ==
               QString::number(responded);
    }));
    EXPECT_TRUE(d.ButtonLabelled(ControllerCheckCanvasPresenter::kDetailsLabel).IsValid());
    // The start button must be gone once the check has started, with the details button there in
    // its place.
    EXPECT_FALSE(d.ButtonLabelled(ControllerCheckCanvasPresenter::kStartLabel).IsValid());
    d.Screenshot(QStringLiteral("controller_check_20.png"));
    // Only the beginning of the overlay's name is compared, so a suffix is accepted. Nothing is
    // operated in it, hence the empty `use`.
    LookThroughOverlay(
        ControllerCheckCanvasPresenter::kDetailsLabel,
        [](const UiElement& overlay) { return overlay.Name().startsWith("OptionListCanvas"); },
        [](const UiElement&) {}, QStringLiteral("controller_check_details.png"));
    QuitToMenu(ContentsType::CONTROLLER_CHECK);
}

} // namespace

namespace {

// "--report-screens" names every screen as it opens, the ones laid over another included.
void WalkThroughScreens(ModeratorDriver& d) {
    // Repeats the launch outside the fixture because the test below needs a driver built with
    // changed settings, which it passes in.
    ASSERT_TRUE(d.Start());
    ASSERT_TRUE(d.Press(QStringLiteral("何人いるでショー！")));
    const QRegularExpression players(QStringLiteral("^登録人数：[1-9][0-9]*人$"));
    ASSERT_TRUE(ModeratorDriver::Until([&] {
        return players
            .match(
                d.Base().Find("ConfirmationModal/UI/ModalPanel/Limitation/ControllerText").Text())
            .hasMatch();
    }));
    ASSERT_TRUE(d.Press(QStringLiteral("スタート")));
    ASSERT_TRUE(ModeratorDriver::Until([&] {
        return d.Content() != nullptr && d.Content()->InitEnd() &&
               d.Content()->GetContentsType() == ContentsType::COUNT_SHOW;
    }));
    // The order matters: the test below expects the guest list's name before the option menu's.
    for (const QString& opener : {QStringLiteral("名簿"), CountShowCanvasPresenter::kOptionLabel}) {
        ASSERT_TRUE(d.Press(opener)) << opener.toStdString();
        ASSERT_TRUE(ModeratorDriver::Until([&] { return d.HasOverlay(); }));
        ModeratorDriver::RunFor(200);
        ASSERT_TRUE(d.Press(QStringLiteral("閉じる")));
        // Without this wait the first overlay, still closing, could be taken for the second one
        // having opened.
        ASSERT_TRUE(ModeratorDriver::Until([&] { return !d.HasOverlay(); }));
    }
}

TEST(ReportScreens, BaseScreensAndTheScreensLaidOverThem_EachPrintedAsItOpens) {
    // The capture starts before the driver is built so that the very first screen's line is
    // included.
    testing::internal::CaptureStdout();
    {
        // The driver is destroyed before the captured text is read, so whatever the application
        // prints up to its end is part of the comparison.
        ModeratorDriver d([](ModeratorSettings& settings) { settings.reportScreens = true; });
        WalkThroughScreens(d);
    }
    const std::string out = testing::internal::GetCapturedStdout();
    // The walk's own failures went to the captured output, too.
    std::fputs(out.c_str(), stderr);
    std::string screens;
    for (const auto& line : QString::fromStdString(out).split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("screen: "))) {
            // The prefix is 8 characters long, so "screen: TopCanvas" adds "TopCanvas " to the
            // list. The space after each name explains the one at the end of the expected text.
            screens += line.mid(8).toStdString() + " ";
        }
    }
    // The exact match also requires that closing an overlay prints nothing: CountShowCanvas
    // appears once, although it comes back into view twice.
    EXPECT_EQ(screens,
              "TopCanvas MainMenuCanvas CountShowCanvas GuestListCanvas OptionMenuCanvas ");
}

} // namespace
