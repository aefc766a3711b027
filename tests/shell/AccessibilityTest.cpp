/*
 * Checks what assistive tools get from the shell's controls, reading role, name, description,
 * state, rectangle and actions through Qt's QAccessible interfaces and comparing them with what
 * UiElement holds. The fixture shows a window, waits for its size and puts the scaled login screen
 * into it; the tests find elements by path, change them through UiElement and query again, so both
 * sides must follow the same live items. Several tests lay a dialog or an overlay on top and check
 * that controls below turn disabled and refuse actions. Accessibility is switched on before the
 * first template is instantiated, and that order has to stay.
 */
#include "jovanta/platform/ui/Accessibility.h"

#include "jovanta/platform/ui/CanvasScaler.h"
#include "jovanta/platform/ui/UiTemplates.h"
#include "support/ShellHarness.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QDirIterator>
#include <QKeyEvent>
#include <QQuickWindow>

using Jovanta::Platform::Accessibility;
using Jovanta::Platform::CanvasScaler;
using Jovanta::Platform::UiElement;
using Jovanta::Platform::UiTemplates;

namespace {

// The login screen in a 600 × 960 window (canvas scale 0.5), as the application shows it.
class AccessibilityTest : public testing::Test {
protected:
    // A fatal assert in here keeps gtest from running the test body, so the tests may use `screen`
    // without checking it again.
    void SetUp() override {
        JovantaTest::EnsureApplication();
        // As when a screen reader or the accessibility bus is there: controls then describe
        // themselves.
        QAccessible::setActive(true);
        templates = std::make_unique<UiTemplates>(engine);
        window.resize(600, 960);
        window.show();
        // The window system may answer the resize late, so events are pumped until the content
        // item has its height, at most 100 times. The assert after the loop reports a window that
        // did not get its size here, rather than as wrong rectangles in some test.
        for (int i = 0; i < 100 && window.contentItem()->height() != 960; ++i) {
            JovantaTest::Pump();
        }
        ASSERT_EQ(window.contentItem()->height(), 960);
        stage = UiElement(window.contentItem(), {});
        screen = templates->Instantiate("Prefabs/Canvas/TopCanvas", stage);
        ASSERT_TRUE(screen.IsValid());
        // The scale follows the height: 960 / 1920 = 0.5, which leaves the canvas 600 / 0.5 = 1200
        // units wide.
        CanvasScaler::Attach(screen.Item(), stage.Item());
    }

    // Gives null for an element that was not found, so a wrong path can be caught with an assert
    // before the interface is used. Qt keeps the interface in its own cache; callers must not
    // delete it.
    static QAccessibleInterface* Of(const UiElement& element) {
        return element.IsValid() ? QAccessible::queryAccessibleInterface(element.Item()) : nullptr;
    }

    // Members are destroyed in reverse order: the window goes before the templates, and the engine
    // the templates were built with goes last.
    QQmlEngine engine;
    std::unique_ptr<UiTemplates> templates;
    QQuickWindow window;
    UiElement stage;
    UiElement screen;
};

TEST_F(AccessibilityTest, Controls_NamesAndRoles_AreWhatAPersonReads) {
    struct Case {
        const char* path;
        QAccessible::Role role;
        const char* name;
    };
    const Case cases[] = {
        {"PasswordImage", QAccessible::Button, "パスワードを表示"},
        {"QuitButton", QAccessible::Button, "アプリを終了"},
        {"LoginButton", QAccessible::Button, "ログイン"},
        {"StoreCode", QAccessible::EditableText, "店舗コード"},
        {"Password", QAccessible::EditableText, "パスワード"},
    };
    for (const auto& c : cases) {
        // A path that no longer matches the template yields null, and the assert ends the test
        // before the role is read through it.
        QAccessibleInterface* iface = Of(screen.Find(c.path));
        ASSERT_NE(iface, nullptr) << c.path;
        EXPECT_EQ(iface->role(), c.role) << c.path;
        // The names in the table are UTF-8 bytes behind a `const char*`, so they are converted
        // explicitly before the comparison.
        EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(c.name)) << c.path;
    }
    // The label a presenter dispatches on stays the element's own.
    EXPECT_EQ(screen.Find("QuitButton").Label(), "Quit");
}

// An accessible rectangle is in screen pixels while `Size()` is in canvas units. The position is
// therefore mapped in two steps, item to scene, which takes in the canvas scale, and scene to
// screen. The size is compared with fixed numbers, 880 × 0.5 = 440 and 150 × 0.5 = 75, so a wrong
// scale cannot cancel out on both sides.
TEST_F(AccessibilityTest, Geometry_ScaledCanvas_IsTheOnScreenRectangle) {
    const UiElement login = screen.Find("LoginButton");
    const QRectF scene = login.Item()->mapRectToScene(QRectF(QPointF(), login.Size()));
    const QRect reported = Of(login)->rect();
    EXPECT_EQ(reported.size(), (QSize{440, 75})) << "880 × 150 at half scale";
    EXPECT_EQ(reported.topLeft(), window.mapToGlobal(scene.topLeft().toPoint()));
}

TEST_F(AccessibilityTest, EnabledState_FollowsWhetherATapActs) {
    const UiElement login = screen.Find("LoginButton");
    const UiElement quit = screen.Find("QuitButton");
    // Only the login button is switched off; the quit button is checked beside it to show that the
    // state belongs to the single control.
    login.SetInteractable(false);
    EXPECT_TRUE(Of(login)->state().disabled);
    EXPECT_FALSE(Of(quit)->state().disabled);

    // A dialog's scrim takes every tap below it, so what it covers is not usable.
    UiElement dialog = templates->Instantiate("Prefabs/UI/Modal/ErrorModal", screen);
    EXPECT_TRUE(Of(quit)->state().disabled);
    EXPECT_FALSE(Accessibility::IsReachable(quit.Item()));
    EXPECT_FALSE(Of(dialog.Find("ModalPanel/NoButton"))->state().disabled);
    dialog.Destroy();
    // No events are pumped after `Destroy()`, so the controls below must be usable again as soon
    // as it returns.
    EXPECT_FALSE(Of(quit)->state().disabled);
}

// The press goes through the accessibility action instead of a pointer event, and the counter
// shows whether the handler ran. It reaches 1 on the free button and must stay there through two
// refusals with different causes.
TEST_F(AccessibilityTest, PressAction_ActsExactlyWhereATapWould) {
    const UiElement quit = screen.Find("QuitButton");
    int presses = 0;
    quit.OnPress(nullptr, [&presses] { ++presses; });
    Of(quit)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(presses, 1);

    UiElement dialog = templates->Instantiate("Prefabs/UI/Modal/ErrorModal", screen);
    Of(quit)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(presses, 1) << "covered by a dialog";
    // The dialog goes away before the button is disabled, so the last refusal can come from the
    // disabled state alone.
    dialog.Destroy();
    quit.SetInteractable(false);
    Of(quit)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(presses, 1) << "disabled";
}

TEST_F(AccessibilityTest, TextFields_TakeTextThroughTheEditableTextInterface) {
    const UiElement code = screen.Find("StoreCode");
    QAccessibleInterface* iface = Of(code);
    ASSERT_NE(iface->editableTextInterface(), nullptr);
    EXPECT_TRUE(iface->state().editable);
    // Start and end are equal, so nothing is replaced and the text is put in at the front of the
    // empty field.
    iface->editableTextInterface()->replaceText(0, 0, "DEMO");
    // Offset 4 is just behind the four letters of "DEMO".
    iface->editableTextInterface()->insertText(4, "01");
    EXPECT_EQ(code.Text(), "DEMO01");
    // The end offset is exclusive: characters 0 and 1 go, and "DEMO01" becomes "MO01".
    iface->editableTextInterface()->deleteText(0, 2);
    EXPECT_EQ(code.Text(), "MO01");
    // Setting the value replaces the whole content, unlike the calls above that work on a range.
    iface->setText(QAccessible::Value, "DEMO01");
    EXPECT_EQ(code.Text(), "DEMO01");

    // A masked field takes the password but reads back only its mask.
    const UiElement password = screen.Find("Password");
    Of(password)->editableTextInterface()->replaceText(0, 0, "secret");
    EXPECT_EQ(password.Text(), "secret");
    EXPECT_NE(Of(password)->text(QAccessible::Value), "secret");
    // The length is still reported, six for "secret". The text interface is a second way to the
    // content besides the value, so it is checked for the password too.
    EXPECT_EQ(Of(password)->textInterface()->characterCount(), 6);
    EXPECT_FALSE(Of(password)->textInterface()->text(0, -1).contains("secret"));

    UiElement dialog = templates->Instantiate("Prefabs/UI/Modal/ErrorModal", screen);
    // `iface` was fetched before the dialog opened; the refusal is decided when the call is made,
    // not when the interface is obtained.
    iface->setText(QAccessible::Value, "OTHER");
    EXPECT_EQ(code.Text(), "DEMO01") << "a field under a dialog is not edited";
    dialog.Destroy();
}

TEST_F(AccessibilityTest, Dialog_IsAnnouncedAsADialogWithItsMessage) {
    UiElement dialog = templates->Instantiate("Prefabs/UI/Modal/ErrorSelectModal", screen);
    // The message is set after the dialog was instantiated, so the name expected below has to be
    // read from the current text, line break included.
    dialog.Find("ModalPanel/Explanation")
        .SetText("他の端末でログイン中ですが、\nログインしますか？");
    QAccessibleInterface* iface = Of(dialog);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Dialog);
    EXPECT_TRUE(iface->state().modal);
    EXPECT_EQ(iface->text(QAccessible::Name), "他の端末でログイン中ですが、\nログインしますか？");
    EXPECT_FALSE(iface->text(QAccessible::Name).contains("はい"))
        << "button labels are not the message";
    // The focus moved into the dialog as it opened, so a screen reader reads it out.
    ASSERT_NE(window.activeFocusItem(), nullptr);
    EXPECT_EQ(window.activeFocusItem()->objectName(), "NoButton");
}

TEST_F(AccessibilityTest, EveryTemplate_IconButtons_HaveADescription) {
    // Templates are found by walking the resources, so a new one is covered without being listed
    // here.
    QDirIterator files(":/jovanta/Prefabs", {"*.qml"}, QDir::Files, QDirIterator::Subdirectories);
    int templatesSeen = 0;
    while (files.hasNext()) {
        // Turns a resource path into the form `Instantiate` takes:
        // ":/jovanta/Prefabs/UI/Modal/ErrorModal.qml" loses its first ten characters and the four
        // of ".qml", leaving "Prefabs/UI/Modal/ErrorModal".
        const QString path = files.next().mid(QStringLiteral(":/jovanta/").size()).chopped(4);
        UiElement root = templates->Instantiate(path, stage);
        ASSERT_TRUE(root.IsValid()) << path.toStdString();
        ++templatesSeen;
        for (const UiElement& button : root.Buttons()) {
            // A button without this property, or with it set to true, is passed over; the check is
            // for buttons that have their label switched off.
            const QVariant showLabel = button.Item()->property("showLabel");
            if (!showLabel.isValid() || showLabel.toBool()) {
                continue;
            }
            // Texts of its own in place of the label name the button too.
            const auto items = button.Item()->findChildren<QQuickItem*>();
            // The type is matched by class name because Qt keeps the header of QQuickText private.
            // Hidden texts do not count, as they name nothing on the screen.
            const bool ownTexts = std::any_of(items.begin(), items.end(), [](QQuickItem* item) {
                return item->inherits("QQuickText") && item->isVisible();
            });
            EXPECT_TRUE(ownTexts || !button.Item()->property("description").toString().isEmpty())
                << path.toStdString() << ": " << button.Name().toStdString()
                << " shows no label; give it a description of what it does";
        }
        // Each template is removed before the next one is loaded, so they do not pile up on the
        // stage.
        root.Destroy();
    }
    // Without this, a wrong resource folder would give a loop of zero rounds and a test that
    // passes having checked nothing.
    EXPECT_GT(templatesSeen, 0) << "no templates found";
}

TEST_F(AccessibilityTest, ButtonDrawingItsOwnTexts_IsNamedByThem) {
    UiElement menu = templates->Instantiate("Prefabs/Canvas/OptionMenuCanvas", stage);
    // The button is looked up by name among the menu's buttons, and the test returns at the match.
    // The failure after the loop is reached when no button has that name, so a renamed button
    // cannot let the test pass unnoticed.
    for (const UiElement& button : menu.Buttons()) {
        if (button.Name() == "OptionButton1") {
            button.Find("Title").SetText("ランキング");
            button.Find("Text").SetText("全員の順位を表示");
            EXPECT_EQ(Of(button)->text(QAccessible::Name), "ランキング 全員の順位を表示");
            return;
        }
    }
    FAIL() << "no OptionButton1 in the option menu";
}

TEST_F(AccessibilityTest, TabKey_FollowsTheLayout_AndStaysInsideADialog) {
    Accessibility::GuideFocus(&window);
    screen.Find("StoreCode").SetText("S001");
    screen.Find("Password").SetText("pw");
    // The order expected below has the login button as a stop, so it is made interactable first.
    screen.Find("LoginButton").SetInteractable(true);
    // Sends the key straight to the window and returns the name of the item that has the focus
    // afterwards, or an empty string if none has. Delivery is synchronous, so no pumping is needed
    // in between. Qt reports Shift+Tab as a key of its own, Backtab, with the Shift modifier.
    const auto tab = [this](bool back) {
        QKeyEvent press(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &press);
        return window.activeFocusItem() ? window.activeFocusItem()->objectName() : QString();
    };
    screen.Find("StoreCode").Focus();
    QStringList order;
    // Five presses from StoreCode visit the four other stops and come back to it, so the wrap at
    // the end is covered. The single step back after that wraps the other way.
    for (int i = 0; i < 5; ++i) {
        order << tab(false);
    }
    EXPECT_EQ(order.join(' '), "Password PasswordImage LoginButton QuitButton StoreCode");
    EXPECT_EQ(tab(true), "QuitButton");

    // A dialog takes the focus as it opens and keeps it among its own buttons.
    UiElement dialog = templates->Instantiate("Prefabs/UI/Modal/ErrorSelectModal", screen);
    EXPECT_EQ(window.activeFocusItem()->objectName(), "NoButton");
    order.clear();
    // Four presses over two buttons go round twice, which shows that the wrap leads back into the
    // dialog and not to the screen below.
    for (int i = 0; i < 4; ++i) {
        order << tab(false);
    }
    EXPECT_EQ(order.join(' '), "YesButton NoButton YesButton NoButton");
    dialog.Destroy();
}

TEST_F(AccessibilityTest, ScriptLine_ReadsItsWordsWithItsKind_DimmedReportsUnavailable) {
    struct Case {
        const char* row;
        const char* kind;
    };
    const Case cases[] = {
        {"Prefabs/UI/TextField/AutoReading", "自動音声"},
        {"Prefabs/UI/TextField/ModeratorsReading", "司会者"},
        {"Prefabs/UI/TextField/Instruction", "操作"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        UiElement row = templates->Instantiate(c.row, screen);
        const UiElement text = row.Find("RoundedRect/TextArea/Text");
        // The text is rich text: the name must turn the line-break tag into a newline, drop the
        // font tag but keep its words, and give the escaped angle brackets back as characters.
        text.SetText("（自動音声が終了したら↓）<br><font color=\"#BE4B4B\">【次へ】</font>"
                     "ボタンを&lt;タッチ&gt;");
        QAccessibleInterface* iface = Of(text);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::StaticText);
        EXPECT_EQ(iface->text(QAccessible::Name),
                  "（自動音声が終了したら↓）\n【次へ】ボタンを<タッチ>");
        EXPECT_EQ(iface->text(QAccessible::Description), QString::fromUtf8(c.kind));
        EXPECT_FALSE(iface->state().disabled) << "lit";
        // The panel is found from the row, not from the text, yet showing it must change the state
        // of the text. The same interface is asked before and after.
        row.Find("DarkenPanel").SetActive(true);
        EXPECT_TRUE(iface->state().disabled) << "dimmed";
        row.Destroy();
    }
}

TEST_F(AccessibilityTest, EmptyCaption_IsNotAShowingLabel) {
    UiElement quiz = templates->Instantiate("Prefabs/Canvas/QuizCanvas", stage);
    const UiElement caption = quiz.Find("UI/Operation/NextContentText");
    // The caption is emptied and not hidden, so the invisible state has to come from the text, and
    // it must clear again once there are words.
    caption.SetText({});
    EXPECT_TRUE(Of(caption)->state().invisible);
    caption.SetText("解答開始");
    EXPECT_FALSE(Of(caption)->state().invisible);
    // The next button says where it leads.
    EXPECT_EQ(Of(quiz.Find("UI/Operation/NextButton"))->text(QAccessible::Description), "解答開始");
    quiz.Destroy();
}

TEST_F(AccessibilityTest, AnswerButton_NamedByLetterAndAnswer_ChosenOneChecked) {
    UiElement answer = templates->Instantiate("Prefabs/UI/Button/AdLibButton", stage);
    answer.Find("Button/Text").SetText("A");
    answer.Find("Button/AnswerDetail").SetText("手料理");
    // The interface belongs to the inner "Button", while the selection mark is found from the
    // template's root. Showing that mark is what turns `checked` on; `checkable` holds before
    // anything is chosen.
    QAccessibleInterface* iface = Of(answer.Find("Button"));
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->text(QAccessible::Name), "A 手料理");
    EXPECT_TRUE(iface->state().checkable);
    EXPECT_FALSE(iface->state().checked);
    answer.Find("SelectedLine").SetActive(true);
    EXPECT_TRUE(iface->state().checked);
    answer.Destroy();
}

TEST_F(AccessibilityTest, Overlays_AreDialogs_AndLeaveNothingBelowUsable) {
    for (const char* overlay :
         {"Prefabs/Canvas/OptionMenuCanvas", "Prefabs/Canvas/OptionListCanvas",
          "Prefabs/Canvas/GuestListCanvas", "Prefabs/Canvas/ProgramCanvas",
          "Prefabs/Canvas/LeaderSettingCanvas", "Prefabs/UI/Modal/QuitConfirmModal"}) {
        SCOPED_TRACE(overlay);
        const UiElement login = screen.Find("LoginButton");
        login.SetInteractable(true);
        // Also proves that the overlay of the previous round left nothing over the login button;
        // otherwise the checks below would pass for the wrong reason.
        ASSERT_TRUE(Accessibility::IsReachable(login.Item()));
        UiElement root = templates->Instantiate(overlay, stage);
        // Canvas templates are scaled to the stage like the login screen; the others are used as
        // instantiated.
        if (UiTemplates::IsCanvas(root)) {
            CanvasScaler::Attach(root.Item(), stage.Item());
        }
        // The dialog role may sit on the root or somewhere inside. `findChildren` leaves out the
        // root itself, hence the separate check of it, and items without an accessible interface
        // give null and are skipped.
        const auto items = root.Item()->findChildren<QQuickItem*>();
        const bool dialog =
            std::any_of(items.begin(), items.end(),
                        [](QQuickItem* item) {
                            const QAccessibleInterface* iface =
                                QAccessible::queryAccessibleInterface(item);
                            return iface != nullptr && iface->role() == QAccessible::Dialog;
                        }) ||
            Of(root)->role() == QAccessible::Dialog;
        EXPECT_TRUE(dialog);
        EXPECT_FALSE(Accessibility::IsReachable(login.Item())) << "a tap below goes to the overlay";
        EXPECT_TRUE(Of(login)->state().disabled);
        root.Destroy();
        // Pending events are handled here, so that they do not run into the checks of the next
        // overlay.
        JovantaTest::Pump();
    }
}

} // namespace
