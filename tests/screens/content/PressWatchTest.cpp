// A contents command of a press, watched until the server confirms it, on the quiz screen with
// the frame clock advanced by the test: the sign and a usable button where it is not confirmed,
// none where it is, and never a second request the moderator did not press for.

#include "jovanta/screens/content/PressWatch.h"

#include "jovanta/screens/content/QuizStyleCanvasPresenter.h"
#include "support/ContentScreenTest.h"

#include <gtest/gtest.h>

namespace {

using namespace JovantaTest;
using Jovanta::Presenter::PressWatch;
using Jovanta::Presenter::QuizStyleCanvasPresenter;

class PressWatchOnQuiz : public ContentScreenTest<> {
protected:
    PressWatchOnQuiz() : ContentScreenTest(ViewTitle::Quiz, ContentsType::QUIZ) {}

    void SetUp() override {
        Open(0);
        Notify(101, ContentsStatus::WAIT_MODERATOR);
        h.RunFor(0.6);
        ASSERT_TRUE(Next().IsInteractable());
    }

    UiElement Next() const { return h.Find(QuizStyleCanvasPresenter::kNextButton); }
    UiElement Sign() const { return h.Find(ContentCanvasPresenter::kPressNoticePath); }
    QString SignText() const {
        return Sign().IsActiveInHierarchy() ? Sign().Find(QStringLiteral("Text")).Text()
                                            : QString();
    }
    int SentNext() const {
        int count = 0;
        for (const auto& request : h.SentContents()) {
            count += request.operation == ContentsOperationType::NEXT ? 1 : 0;
        }
        return count;
    }
    /// Presses "次へ" and waits until the server has the request.
    void PressNext(int sentBefore) {
        Next().Press();
        ASSERT_TRUE(h.EventsUntil([&] { return SentNext() == sentBefore + 1; }));
    }
};

TEST_F(PressWatchOnQuiz, ServersWord_EachAnswer_SignOnlyWhereNotConfirmed) {
    const QString next = QStringLiteral("次へ");
    const struct {
        const char* name;
        bool answered;
        Enum::ApiResult result;
        QString sign;
        double signAfter;
    } cases[] = {
        {"accepted", true, Enum::ApiResult::SUCCESS, QString(), 0},
        {"refused", true, Enum::ApiResult::ERROR, PressWatch::RefusedText(next), 0.1},
        {"no answer", false, Enum::ApiResult::SUCCESS, PressWatch::NotConfirmedText(next),
         PressWatch::kConfirmSeconds},
    };
    int sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        h.answerContents = c.answered;
        h.answerResult = c.result;
        PressNext(sent++);
        EXPECT_FALSE(Next().IsInteractable()) << "held while the press waits";
        if (c.answered) {
            // The answer first, in real time: the frame clock below runs faster than the
            // network on a loaded machine.
            const std::string rid = h.SentContents().back().rid;
            ASSERT_TRUE(h.EventsUntil([&] { return h.model->AnswerTo(rid).has_value(); }));
        }
        h.RunFor(c.signAfter * 0.9);
        if (c.signAfter > 0.2) {
            EXPECT_EQ(SignText(), QString()) << "not before the bound";
            Next().Press();
            h.Settle();
            EXPECT_EQ(SentNext(), sent) << "a waiting press is never sent again";
        }
        ASSERT_TRUE(h.FramesUntil([&] { return !h.Screen()->Watch().IsWaiting(); }));
        h.Frame();
        EXPECT_EQ(SignText(), c.sign);
        EXPECT_TRUE(Next().IsInteractable()) << "usable again";
        h.Settle();
        EXPECT_EQ(SentNext(), sent) << "nothing is sent by itself";
        h.RunFor(0.6);
    }
}

// The server's new state answers a press whose answer is lost: no sign, and the screen shows the
// new step.
TEST_F(PressWatchOnQuiz, NoAnswerButTheContentsMoveOn_NoSign) {
    h.answerContents = false;
    PressNext(0);
    Notify(102, ContentsStatus::STARTED);
    EXPECT_FALSE(h.Screen()->Watch().IsWaiting());
    h.RunFor(PressWatch::kConfirmSeconds + 0.5);
    EXPECT_EQ(SignText(), QString());
}

TEST_F(PressWatchOnQuiz, ConnectionDown_PressWaitingOrNew_SignAndNothingSent) {
    h.answerContents = false;
    PressNext(0);
    h.server.GoDown();
    // Found down before the bound: the waiting press is not confirmed, at once.
    ASSERT_TRUE(h.FramesUntil([&] { return !h.model->IsAlive(); }));
    ASSERT_TRUE(h.FramesUntil([&] { return !SignText().isEmpty(); }, 2000));
    EXPECT_EQ(SignText(), PressWatch::NotConfirmedText(QStringLiteral("次へ")));

    // A press while it is known to be down (after the screen's double-press guard) sends
    // nothing and says so.
    h.RunFor(0.6);
    h.Screen()->ButtonControl(QStringLiteral("次へ"));
    h.Frame();
    EXPECT_EQ(h.Screen()->Watch().Sign(), PressWatch::NotSentText(QStringLiteral("次へ")));
    EXPECT_EQ(SentNext(), 1);
}

} // namespace
