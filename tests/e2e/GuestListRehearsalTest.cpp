// The guest list and the programme display in the whole application with its stand-in server in
// one process, offscreen, driven by mouse clicks at the elements' positions in the window.
// Screenshots go to the build folder.

#include "jovanta/model/ModeratorModel.h"
#include "jovanta/rehearsal/RehearsalServer.h"
#include "jovanta/screens/menu/ProgramCanvasPresenter.h"
#include "jovanta/screens/overlays/GuestListCanvasPresenter.h"
#include "jovanta/shell/GameBaseView.h"
#include "jovanta/shell/GameViewManager.h"
#include "ModeratorApplication.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

using Jovanta::Platform::UiElement;
using Jovanta::Presenter::GuestListCanvasPresenter;
using Jovanta::Presenter::ProgramCanvasPresenter;

// Values of the "act" field by which Received() picks requests out of the server's record.
constexpr int kControllerCall = 12001000;
constexpr int kMngContents = 13000001;

// Gives each test an application of its own, logged in through the real login screen and waiting
// at the main menu. The tests then follow one pattern: click, wait with Until for the visible or
// recorded effect, and compare. The Qt application object is shared, since a process can have just
// one.
class GuestListRehearsal : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Both variables must be set before the QGuiApplication exists, because Qt chooses its
        // platform plugin while constructing it.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Software rendering, so that the offscreen window can be grabbed on any machine.
        qputenv("QT_QUICK_BACKEND", "software");
        // Static because QGuiApplication keeps references to argc and argv for its whole life. The
        // object is never deleted and serves later suites too.
        static int argc = 1;
        static char name[] = "e2e";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr) {
            new QGuiApplication(argc, argv);
        }
    }

    void SetUp() override {
        ModeratorSettings settings;
        settings.rehearsal = true;
        settings.video = false;
        app = std::make_unique<ModeratorApplication>(settings);
        // Start() returns an optional that holds a value on failure. A fatal failure in SetUp
        // makes GoogleTest skip the test body.
        ASSERT_FALSE(app->Start().has_value());
        ASSERT_TRUE(Until([&] {
            return Base().Name() == "TopCanvas" && app->Manager().Views().front()->InitEnd();
        }));
        QFile fixture(app->Rehearsal()->fixturePath());
        ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
        const QJsonObject store =
            QJsonDocument::fromJson(fixture.readAll()).object()["store"].toObject();
        Base().Find("StoreCode").SetText(store["storeCode"].toString());
        Base().Find("Password").SetText(store["password"].toString());
        ASSERT_TRUE(Until([&] { return Base().Find("LoginButton").IsInteractable(); }));
        Click(Base().Find("LoginButton"));
        // The menu's name alone is not enough: the party must be loaded, the loading modal gone
        // and the button enabled, or the first click of a test could be lost.
        ASSERT_TRUE(Until([&] {
            return Base().Name() == "MainMenuCanvas" && app->Manager().Views().front()->InitEnd() &&
                   app->Model().partyId() != 0 &&
                   !Base().Find("UI/DataCheckLoadingModal").IsValid() &&
                   Base().Find("UI/NameListButton").IsInteractable();
        }));
    }

    /// Runs the event loop (and so the application's own frames) until `done`, 20 s at most.
    static bool Until(const std::function<bool()>& done) {
        QElapsedTimer timer;
        timer.start();
        // The condition is tested before the clock, so one that already holds succeeds without
        // running any events.
        while (!done()) {
            if (timer.elapsed() > 20000) {
                return false;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            // processEvents() leaves deferred deletions pending when no event loop is running, so
            // they are sent by hand. Otherwise objects released with deleteLater() would pile up
            // during the wait.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return true;
    }
    /// A few frames, so that a new layout is in place before the next click.
    static void Settle() {
        QElapsedTimer timer;
        timer.start();
        // The result is ignored on purpose: this wait ends after about 150 ms, far below the limit
        // of Until.
        Until([&] { return timer.elapsed() > 150; });
    }

    UiElement Base() {
        // The front of the list is the screen at the bottom; overlays come behind it. The element
        // is looked up on each call because the bottom screen changes during a test.
        const auto& views = app->Manager().Views();
        return views.empty() ? UiElement() : views.front()->Root();
    }
    template <class Presenter> Presenter* Overlay() {
        const auto& views = app->Manager().Views();
        // Null while there is only the bottom screen or when the topmost view is of another type,
        // so it can be polled until the overlay appears. The view belongs to the application, so
        // the pointer must not be used after the overlay closes.
        return views.size() < 2 ? nullptr : dynamic_cast<Presenter*>(views.back());
    }

    /// A left click at the middle of the element, where a finger would touch the window.
    void Click(const UiElement& element) {
        // This assertion ends Click, not the calling test, which is marked as failed and goes on.
        ASSERT_TRUE(element.IsValid()) << element.Path().toStdString();
        QQuickItem* item = element.Item();
        // An unscaled item of 200 by 80 at (300, 500) in the scene is clicked at (400, 540). The
        // window delivers the click to whatever lies on top there, so a covered element is not
        // reached.
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&app->Window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        Settle();
    }
    /// Whether the element's middle lies inside the window and inside `viewport`.
    static bool Visible(const UiElement& element, const UiElement& viewport) {
        QQuickItem* item = element.Item();
        // The same point that Click uses, so a row partly cut off by the scroll area still counts
        // when its middle can be clicked.
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        const QRectF area = viewport.Item()->mapRectToScene(
            QRectF(0, 0, viewport.Item()->width(), viewport.Item()->height()));
        return area.contains(centre);
    }
    UiElement ButtonLabelled(const UiElement& root, const char* label) {
        // The first match wins. Without a match the result is an empty element, which the validity
        // check in Click reports.
        for (const auto& button : root.Buttons()) {
            if (button.Label() == QString::fromUtf8(label)) {
                return button;
            }
        }
        return {};
    }

    /// The requests of `action` the stand-in server received from the moderator.
    std::vector<QJsonObject> Received(int action) {
        std::vector<QJsonObject> requests;
        // The JSON is what follows the first tab of a line. Text that does not parse gives an
        // empty object with action 0, which matches neither constant above. The order of arrival
        // is kept, and the programme test relies on it.
        for (const QString& line : app->Rehearsal()->received()) {
            const QJsonObject request =
                QJsonDocument::fromJson(line.section(QLatin1Char('\t'), 1).toUtf8()).object();
            if (request["act"].toInt() == action) {
                requests.push_back(request);
            }
        }
        return requests;
    }

    void Screenshot(const char* file) {
        const QImage picture = app->Window().grabWindow();
        // A failed grab marks the test as failed but lets it run on.
        EXPECT_FALSE(picture.isNull());
        // The folder is a string literal set at build time and joined to the slash by the
        // compiler.
        picture.save(QStringLiteral(JOVANTA_E2E_OUTPUT "/") + file);
    }

    std::unique_ptr<ModeratorApplication> app;
};

// Follows one guest from the row on screen through the selection to the request the server
// records.
TEST_F(GuestListRehearsal, MainMenu_OpenSortCallClose_CallReachesTheServer) {
    Click(Base().Find("UI/NameListButton"));
    GuestListCanvasPresenter* list = nullptr;
    // The overlay can exist before its rows do, so the wait covers the view, its construction and
    // at least one row.
    ASSERT_TRUE(Until([&] {
        list = Overlay<GuestListCanvasPresenter>();
        return list != nullptr && list->Built() && !list->RowObjects().empty();
    }));
    Settle();
    Screenshot("guest_list.png");

    const UiElement sortText = list->Root().Find("ModalPanel/Panel/OrderButton/Text");
    // Each click moves one step on: by name, by button, by controller. The rest of the test
    // therefore works on the list in controller order.
    EXPECT_EQ(sortText.Text(), "氏名順");
    Click(list->Root().Find("ModalPanel/Panel/OrderButton"));
    EXPECT_EQ(sortText.Text(), "ボタン順");
    Click(list->Root().Find("ModalPanel/Panel/OrderButton"));
    EXPECT_EQ(sortText.Text(), "コントローラー順");

    // The first guest on screen whose controller is in use.
    const UiElement viewport = list->Root().Find("ModalPanel/GuestListTable/Scroll View");
    UiElement inUse;
    // The list also holds rows scrolled out of sight, and a click at their position would miss
    // them, hence the second condition.
    for (const auto& row : list->RowObjects()) {
        if (row.Find("StatusColumn/Text").Text() == "使用中" && Visible(row, viewport)) {
            inUse = row;
            break;
        }
    }
    ASSERT_TRUE(inUse.IsValid());
    // Read from the row itself, this id must come back as the one selected entry and again in the
    // request.
    const int controllerId = inUse.Find("ControllerId").Text().toInt();
    Click(inUse);
    EXPECT_EQ(list->SelectedControllerIds(), (std::vector<int>{controllerId}));
    const UiElement call = list->Root().Find("ModalPanel/EnterButton");
    EXPECT_TRUE(call.IsInteractable());
    Screenshot("guest_list_selected.png");
    Click(call);
    // The request travels through the event loop, so its arrival is awaited rather than expected
    // right after the click.
    ASSERT_TRUE(Until([&] { return !Received(kControllerCall).empty(); }));
    EXPECT_EQ(Received(kControllerCall).front()["controllerId"].toInt(), controllerId);

    Click(ButtonLabelled(list->Root(), "閉じる"));
    // One remaining view means that the overlay has really gone, not just that its button was
    // pressed.
    ASSERT_TRUE(Until([&] { return app->Manager().Views().size() == 1; }));
    EXPECT_EQ(Base().Name(), "MainMenuCanvas");
}

TEST_F(GuestListRehearsal, RunningQuiz_OpenSortClose_QuizStaysBelow) {
    // The entry is picked by its contentsType property, not by its label or position; the one with
    // 9 leads to QuizCanvas through the confirmation modal.
    for (const auto& button :
         Base().Find("UI/ContentPanel/MenuScroll/Viewport/MenuContent").Children()) {
        if (button.Item()->property("contentsType").toInt() == 9) {
            Click(button);
        }
    }
    Click(Base().Find("ConfirmationModal/UI/ModalPanel/StartButton"));
    // The quiz takes the menu's place at the bottom, so Base() means QuizCanvas from here on.
    ASSERT_TRUE(Until([&] {
        return Base().Name() == "QuizCanvas" && app->Manager().Views().front()->InitEnd();
    }));
    Settle();

    Click(Base().Find("UI/NameListButton"));
    GuestListCanvasPresenter* list = nullptr;
    ASSERT_TRUE(Until([&] {
        list = Overlay<GuestListCanvasPresenter>();
        return list != nullptr && list->Built() && !list->RowObjects().empty();
    }));
    Settle();
    Screenshot("guest_list_over_quiz.png");
    Click(list->Root().Find("ModalPanel/Panel/OrderButton"));
    EXPECT_EQ(list->Root().Find("ModalPanel/Panel/OrderButton/Text").Text(), "ボタン順");

    Click(ButtonLabelled(list->Root(), "閉じる"));
    ASSERT_TRUE(Until([&] { return app->Manager().Views().size() == 1; }));
    // Closing the list must uncover the running quiz and not return to the menu.
    EXPECT_EQ(Base().Name(), "QuizCanvas");
}

// Checks each command twice: by the contents state that reaches the model, and by the request the
// server recorded.
TEST_F(GuestListRehearsal, MainMenu_ProgrammeShowHideClose_CommandsReachTheServer) {
    Click(Base().Find("UI/ProgramShowButton"));
    ProgramCanvasPresenter* program = nullptr;
    UiElement content;
    ASSERT_TRUE(Until([&] {
        // Both are looked up on each pass, because the overlay appears first and its entries may
        // follow later.
        program = Overlay<ProgramCanvasPresenter>();
        if (program == nullptr) {
            return false;
        }
        content = program->Root().Find("ProgramPanel/Scroll/Viewport/Content");
        return !content.Children().empty();
    }));
    Settle();
    const UiElement show = program->Root().Find("ProgramPanel/ShowButton");
    // Nothing is selected yet, so there is nothing to show; choosing an entry below enables the
    // button.
    EXPECT_FALSE(show.IsInteractable());

    Click(content.Children().front());
    // Kept for the comparisons below, where the state and both requests must name this same id.
    const int programId = program->TargetProgramId();
    EXPECT_NE(programId, 0);
    EXPECT_TRUE(show.IsInteractable());
    Screenshot("program_display.png");
    Click(show);
    // The stand-in's big screen shows the line: the contents state names it.
    ASSERT_TRUE(Until([&] {
        // The model may have no contents yet, so the result is tested before its fields are read.
        const auto contents = app->Model().GetContents();
        return contents && contents->currentType == Jovanta::Server::Enum::ContentsType::PROGRAM &&
               contents->progress == programId;
    }));
    Click(ButtonLabelled(program->Root(), "表示取消"));
    ASSERT_TRUE(Until([&] {
        const auto contents = app->Model().GetContents();
        return contents &&
               contents->operationType == Jovanta::Server::Enum::ContentsOperationType::END;
    }));
    // The model's state does not prove what was sent, so the requests are checked as well, once
    // there are at least two.
    ASSERT_TRUE(Until([&] { return Received(kMngContents).size() >= 2; }));
    const auto sent = Received(kMngContents);
    // Show and hide are the last two of this action, whatever came before: with three recorded,
    // they are at index 1 and 2.
    const auto& shown = sent[sent.size() - 2];
    const auto& hidden = sent.back();
    EXPECT_EQ(shown["type"].toInt(), 8);
    EXPECT_EQ(shown["operation"].toInt(), 1);
    EXPECT_EQ(shown["progress"].toInt(), programId);
    // Hiding differs from showing in its operation but still names the entry it takes down.
    EXPECT_EQ(hidden["operation"].toInt(), 90);
    EXPECT_EQ(hidden["progress"].toInt(), programId);

    Click(ButtonLabelled(program->Root(), "閉じる"));
    ASSERT_TRUE(Until([&] { return app->Manager().Views().size() == 1; }));
    EXPECT_EQ(Base().Name(), "MainMenuCanvas");
}

} // namespace
