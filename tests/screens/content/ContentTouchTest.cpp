// A finger on the quiz screen: taps on the next button and a drag through the message area,
// with Qt's touch events on the real window.

#include "jovanta/screens/content/QuizCanvasPresenter.h"
#include "support/ContentScreenTest.h"
#include "support/Finger.h"

#include <gtest/gtest.h>
#include <QQuickItem>

namespace {

using namespace JovantaTest;
using Jovanta::Presenter::ContentCanvasPresenter;
using Jovanta::Presenter::QuizStyleCanvasPresenter;

class ContentTouch : public ContentScreenTest<> {
protected:
    ContentTouch() : ContentTouch(ViewTitle::Quiz, ContentsType::QUIZ) {}
    ContentTouch(ViewTitle title, ContentsType type) : ContentScreenTest(title, type) {}
    void SetUp() override { h.window->show(); }

    UiElement Next() const { return h.Find(QuizStyleCanvasPresenter::kNextButton); }
    int SentNext() const {
        int count = 0;
        for (const auto& request : h.SentContents()) {
            count += request.operation == ContentsOperationType::NEXT ? 1 : 0;
        }
        return count;
    }

    Finger finger{h.window.get()};
};

TEST_F(ContentTouch, TapOnNext_SendsOnlyWhileTheServerWaits) {
    Open(101, ContentsStatus::STARTED);
    finger.Tap(Next().Item());
    h.Settle();
    EXPECT_EQ(SentNext(), 0) << "the step still plays";

    Notify(101, ContentsStatus::WAIT_MODERATOR);
    finger.Tap(Next().Item());
    ASSERT_TRUE(h.EventsUntil([this] { return SentNext() == 1; }));
    finger.Tap(Next().Item());
    h.Settle();
    EXPECT_EQ(SentNext(), 1) << "a second tap within the double-press guard";
}

TEST_F(ContentTouch, FingerOffTheButtonBeforeLifting_SendsNothing) {
    Open(101, ContentsStatus::WAIT_MODERATOR);
    finger.Down(Finger::Centre(Next().Item()));
    finger.MoveTo(Finger::Centre(Next().Item(), {0, -200}));
    finger.Up();
    h.Settle();
    EXPECT_EQ(SentNext(), 0) << "a press slid off is no tap";
}

// The group quiz's opening has the longest line of the scripts.
class GroupQuizTouch : public ContentTouch {
protected:
    GroupQuizTouch() : ContentTouch(ViewTitle::GroupQuiz, ContentsType::GROUP_QUIZ) {}
};

TEST_F(GroupQuizTouch, DragInTheMessageArea_ScrollsTheLines) {
    Open(0, ContentsStatus::STARTED);
    auto* viewport = h.Find("UI/ContentPanel/ContentScroll/Viewport").Item();
    ASSERT_NE(viewport, nullptr);
    const auto overflows = [this, viewport] {
        // Lays the rows out, as a rendered frame does.
        static_cast<void>(h.window->grabWindow());
        return viewport->property("contentHeight").toReal() > viewport->height() + 100;
    };
    bool found = false;
    for (int progress : {5, 10110}) {
        Notify(progress, ContentsStatus::STARTED);
        Notify(progress, ContentsStatus::WAIT_MODERATOR);
        if (h.EventsUntil(overflows, 2000)) {
            found = true;
            break;
        }
    }
    ASSERT_TRUE(found) << "the step's lines must overflow the message area for this test: "
                       << viewport->property("contentHeight").toReal() << " in "
                       << viewport->height();
    const qreal top = viewport->property("contentY").toReal();

    // 150 window pixels are 300 on the canvas, which the window shows at half size; the lines
    // follow once the toolkit has taken the move for a drag, which takes a part of the way that
    // varies with the events' times. Read while the finger is down: what a flick adds after it
    // lifts depends on those times too.
    const auto drag = [&](int dy) {
        finger.Down(Finger::Centre(viewport));
        finger.MoveTo(Finger::Centre(viewport, {0, dy}), 30);
        const qreal at = viewport->property("contentY").toReal();
        finger.Up();
        h.RunFor(2.0);
        return at;
    };
    const qreal dragged = drag(-150);
    EXPECT_GT(dragged, top + 40) << "the lines follow the finger up";
    const qreal settled = viewport->property("contentY").toReal();
    EXPECT_LE(settled, viewport->property("contentHeight").toReal() - viewport->height() + 1)
        << "and stop at the end";
    EXPECT_LT(drag(150), settled - 40) << "and back down";
    EXPECT_EQ(SentNext(), 0) << "a drag is no press";
}

} // namespace
