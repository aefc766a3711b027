// The link to the stand-in server is cut while the quiz waits for the moderator: "次へ" pressed
// then is never confirmed, and the quiz screen says so before the lost connection is found, with
// the button usable again and nothing sent a second time.

#include "jovanta/rehearsal/RehearsalServer.h"
#include "jovanta/screens/content/PressWatch.h"
#include "jovanta/screens/content/QuizStyleCanvasPresenter.h"
#include "support/CutLink.h"
#include "support/ModeratorDriver.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

using Jovanta::Platform::UiElement;
using Jovanta::Presenter::ContentCanvasPresenter;
using Jovanta::Presenter::PressWatch;
using Jovanta::Presenter::QuizStyleCanvasPresenter;
using JovantaE2e::ModeratorDriver;

// Counts by searching the raw text of each recorded line, without decoding it: the line must start
// with "moderator" and a tab, and hold the key and the number with no space between them.
int CountNext(const Jovanta::Rehearsal::RehearsalServer& standIn) {
    int count = 0;
    for (const QString& line : standIn.received()) {
        count += line.startsWith(QLatin1String("moderator\t")) &&
                         line.contains(QLatin1String("\"operation\":5"))
                     ? 1
                     : 0;
    }
    return count;
}

TEST(CutLinkRehearsal, LinkCutWhileWaiting_NextPressed_SignBeforeTheLossIsFoundAndSentOnce) {
    JovantaE2e::EnsureApplication();
    Jovanta::Rehearsal::RehearsalOptions options;
    // Port 0 asks for any free port, so the real one is read back with standIn.port() once the
    // server has started.
    options.port = 0;
    options.fixturePath = QStringLiteral(JOVANTA_DEMO_FIXTURE);
    Jovanta::Rehearsal::RehearsalServer standIn(options);
    ASSERT_FALSE(standIn.start().has_value());
    standIn.setPlayTime(ModeratorDriver::kPlayTime);
    JovantaE2e::CutLink link(standIn.port());

    QString error;
    const auto settings =
        ModeratorSettings::Parse({"jovanta-moderator", "--no-video", "--rehearsal-server",
                                  QStringLiteral("127.0.0.1:%1").arg(link.Port())},
                                 &error);
    ASSERT_TRUE(settings.has_value()) << error.toStdString();
    QFile fixture(options.fixturePath);
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QJsonObject store =
        QJsonDocument::fromJson(fixture.readAll()).object()["store"].toObject();

    ModeratorDriver d(*settings);
    ASSERT_TRUE(d.Start(store["storeCode"].toString(), store["password"].toString()));
    ASSERT_TRUE(d.Press(QStringLiteral("全員参加クイズ")));
    const UiElement count =
        d.Base().Find("ConfirmationModal/UI/ModalPanel/Limitation/ControllerText");
    // The first digit must be 1 to 9, so "登録人数：0人" keeps the wait going and "登録人数：12人" ends it.
    const QRegularExpression players(QStringLiteral("^登録人数：[1-9][0-9]*人$"));
    ASSERT_TRUE(ModeratorDriver::Until([&] { return players.match(count.Text()).hasMatch(); }));
    ASSERT_TRUE(d.Press(QStringLiteral("スタート")));
    ASSERT_TRUE(d.WaitForModerator());
    UiElement next;
    // The button is looked up again on each pass, so `next` holds the element that met all three
    // conditions when the wait ends.
    ASSERT_TRUE(ModeratorDriver::Until([&] {
        next = d.ButtonLabelled(QuizStyleCanvasPresenter::kNextLabel);
        return next.IsValid() && next.IsInteractable() && d.Content()->IsPressEnabled();
    }));
    // Counted before the cut as the baseline for the last check, which then doesn't depend on
    // presses already sent.
    const int sentBefore = CountNext(standIn);

    link.Cut();
    // Started before the click, so the time spent handling the click counts towards the measured
    // delay.
    QElapsedTimer sincePress;
    sincePress.start();
    d.Click(next);
    const UiElement sign = d.Base().Find(ContentCanvasPresenter::kPressNoticePath);
    ASSERT_TRUE(ModeratorDriver::Until([&] { return sign.IsActiveInHierarchy(); }, 10000))
        << "no sign of the press";
    // Only a lower bound, with 100 ms of tolerance: a kConfirmSeconds of 3 would require at least
    // 2900 ms. The upper bound is the 10 s wait above.
    EXPECT_GE(sincePress.elapsed(), static_cast<qint64>(PressWatch::kConfirmSeconds * 1000) - 100);
    EXPECT_EQ(sign.Find(QStringLiteral("Text")).Text(),
              PressWatch::NotConfirmedText(QuizStyleCanvasPresenter::kNextLabel));
    EXPECT_TRUE(next.IsInteractable()) << "usable again";
    // Has to be checked before the wait for the model's end below, because that wait lets the loss
    // be found.
    EXPECT_FALSE(d.Base().Find("ErrorModal").IsValid())
        << "the sign comes before the loss is found";
    d.Screenshot(QStringLiteral("cut_link_press_sign.png"));

    // The press is the moderator's to repeat: nothing goes out by itself, over the cut or after.
    ModeratorDriver::Until([&] { return !d.app->Model().IsAlive(); }, 10000);
    // An unchanged count covers both the click itself and any repeat during the wait above.
    EXPECT_EQ(CountNext(standIn), sentBefore) << "the cut link let the press through";
}

} // namespace
