/*
 * Checks how UiElement finds, changes and reads QML items, and how CanvasScaler fits a canvas into
 * a stage. The fixture compiles a small layout from a string and wraps its root; the tests look up
 * elements by path, act on them and read the result back through the wrapper or straight from the
 * item's properties. The scaler tests do without QML: they attach a bare canvas to a bare stage
 * and compare its scale, width and offset. Each test needs the application object before it
 * creates an item.
 */
#include "jovanta/platform/ui/UiElement.h"

#include "jovanta/platform/ui/CanvasScaler.h"
#include "support/ShellHarness.h"

#include <gtest/gtest.h>
#include <QQmlComponent>

using Jovanta::Platform::CanvasScaler;
using Jovanta::Platform::UiElement;

namespace {

// The Column and the Row have no name on purpose, as lookups must see through them. The Flickable
// shows 100 of 500 units, which gives the scroll tests a range of 400, and the text field starts
// out masked.
const char* const kLayout = R"(
import QtQuick
import QtQuick.Controls.Basic
Item {
    width: 400; height: 400
    Column {
        Item {
            objectName: "Panel"
            Row {
                Button { objectName: "Go"; text: "Go" }
                Text { objectName: "Label"; text: "hello"; font.pixelSize: 10 }
            }
            Item { objectName: "Inner"; Text { objectName: "Deep" } }
        }
    }
    Flickable {
        objectName: "Scroll"
        width: 100; height: 100
        contentHeight: 500
        Item { objectName: "Lines"; width: 100; height: 500 }
    }
    TextField { objectName: "Field"; echoMode: TextInput.Password }
    ComboBox { objectName: "Choice" }
    Image { objectName: "Picture" }
}
)";

class UiElementTest : public testing::Test {
protected:
    void SetUp() override {
        JovantaTest::EnsureApplication();
        templates = std::make_unique<Jovanta::Platform::UiTemplates>(engine);
        QQmlComponent component(&engine);
        // Text compiled from memory has no location of its own; this address is the base for
        // relative URLs and appears in error messages.
        component.setData(kLayout, QUrl("qrc:/jovanta/Test.qml"));
        // A layout that does not compile gives null here, and the assert below then prints the QML
        // error. The caller owns what `create()` returns, hence the `unique_ptr`.
        item.reset(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_TRUE(item) << component.errorString().toStdString();
        root = UiElement(item.get(), "Root");
    }

    // The engine is declared first so that it is destroyed last, after the items it created.
    QQmlEngine engine;
    std::unique_ptr<Jovanta::Platform::UiTemplates> templates;
    std::unique_ptr<QQuickItem> item;
    UiElement root;
};

TEST_F(UiElementTest, Find_Paths_LookThroughUnnamedItemsOnly) {
    // The path skips the unnamed Column and Row. "Go" alone fails further down because the named
    // Panel lies in between.
    EXPECT_TRUE(root.Find("Panel/Go").IsValid());
    EXPECT_EQ(root.Find("Panel/Label").Text(), "hello");
    EXPECT_TRUE(root.Find("Panel/Inner/Deep").IsValid());
    // A named item is a step of the path: its children are not found from above it.
    EXPECT_FALSE(root.Find("Panel/Deep").IsValid());
    EXPECT_FALSE(root.Find("Go").IsValid());
    EXPECT_FALSE(root.Find("Panel/Missing").IsValid());
    // A failed lookup keeps the full path that was asked for, even the steps behind the one that
    // is missing.
    EXPECT_EQ(root.Find("Panel/Missing/Further").Path(), "Root/Panel/Missing/Further");
}

// The calls have no checks of their own: getting past them without a crash is the test. The reads
// afterwards must give neutral values, namely empty text, not active and no children.
TEST_F(UiElementTest, MissingElement_EveryOperation_DoesNothing) {
    UiElement missing = root.Find("Nowhere");
    missing.SetText("x");
    missing.SetImage("Images/Misc/eye_on");
    missing.SetActive(true);
    missing.SetInteractable(true);
    missing.Press();
    missing.SetScrollPosition(0.5);
    missing.OnPress(nullptr, [] { FAIL() << "pressed a missing element"; });
    missing.Destroy();
    EXPECT_EQ(missing.Text(), "");
    EXPECT_FALSE(missing.IsActiveInHierarchy());
    EXPECT_TRUE(missing.Children().empty());
}

TEST_F(UiElementTest, Press_HiddenOrUnusable_IsIgnored) {
    const UiElement go = root.Find("Panel/Go");
    int presses = 0;
    go.OnPress(nullptr, [&] { ++presses; });
    go.Press();
    go.SetInteractable(false);
    go.Press();
    // Made usable again before its parent is hidden, so the third press can be refused for the
    // hidden panel alone. Of the three presses, the first one counts.
    go.SetInteractable(true);
    root.Find("Panel").SetActive(false);
    go.Press();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(go.Label(), "");
}

// The context ties the handler to the lifetime of an object: once that is gone, a press on the
// living button must not run a handler that may refer to it.
TEST_F(UiElementTest, OnPress_ContextDestroyed_HandlerNotCalled) {
    const UiElement go = root.Find("Panel/Go");
    auto context = std::make_unique<QObject>();
    int presses = 0;
    go.OnPress(context.get(), [&] { ++presses; });
    context.reset();
    go.Press();
    EXPECT_EQ(presses, 0);
}

TEST_F(UiElementTest, Properties_SetAndRead_RoundTrip) {
    const UiElement label = root.Find("Panel/Label");
    label.SetColor(Qt::red);
    label.SetFontSize(42);
    EXPECT_EQ(label.Color(), QColor(Qt::red));
    EXPECT_EQ(label.FontSize(), 42);

    const UiElement field = root.Find("Field");
    EXPECT_TRUE(field.IsMasked());
    field.SetMasked(false);
    field.SetText("secret");
    EXPECT_FALSE(field.IsMasked());
    EXPECT_EQ(field.Text(), "secret");

    const UiElement choice = root.Find("Choice");
    choice.SetOptions({"A", "B"});
    choice.SetCurrentIndex(1);
    EXPECT_EQ(choice.Options(), (QStringList{"A", "B"}));
    EXPECT_EQ(choice.CurrentIndex(), 1);

    const UiElement picture = root.Find("Picture");
    picture.SetImage("Images/Misc/eye_on");
    // A short image name is expanded to a resource address with the ".svg" ending.
    EXPECT_EQ(picture.ImageSource(), "qrc:/jovanta/Images/Misc/eye_on.svg");
    QImage frame(8, 8, QImage::Format_RGB32);
    frame.fill(Qt::green);
    picture.SetPicture(frame);
    const QString first = picture.ImageSource();
    // The same frame is set a second time. Qt Quick reloads an image when its source changes, so
    // an unchanged address would leave the old picture on the screen.
    picture.SetPicture(frame);
    EXPECT_TRUE(first.startsWith("image://jovanta-picture/"));
    EXPECT_NE(picture.ImageSource(), first) << "a new picture needs a new address";
}

// The position runs from 1 at the top to 0 at the bottom, so the offset is (1 - position) × (500 -
// 100): 0 gives 400, 1 gives 0, and 0.25 gives 300, which reads back as 0.25.
TEST_F(UiElementTest, ScrollPosition_TopAndBottom_MapToContentOffsets) {
    const UiElement scroll = root.Find("Scroll");
    scroll.SetScrollPosition(0.0);
    EXPECT_DOUBLE_EQ(scroll.Item()->property("contentY").toReal(), 400.0);
    scroll.SetScrollPosition(1.0);
    EXPECT_DOUBLE_EQ(scroll.Item()->property("contentY").toReal(), 0.0);
    scroll.SetScrollPosition(0.25);
    EXPECT_DOUBLE_EQ(scroll.ScrollPosition(), 0.25);
}

TEST_F(UiElementTest, ScrollToStart_FromTheContentInside_TopShownAndKeptWhileContentGrows) {
    const UiElement scroll = root.Find("Scroll");
    // Starts at the bottom, so that the jump to the top has something to move. The call is made on
    // the content and has to reach the Flickable around it.
    scroll.SetScrollPosition(0.0);
    root.Find("Scroll/Lines").ScrollToStart();
    EXPECT_DOUBLE_EQ(scroll.Item()->property("contentY").toReal(), 0.0);
    // Lines added later do not carry the view away from the first.
    scroll.Item()->setProperty("contentHeight", 900);
    EXPECT_DOUBLE_EQ(scroll.Item()->property("contentY").toReal(), 0.0);
    EXPECT_DOUBLE_EQ(scroll.ScrollPosition(), 1.0);
}

// No events are pumped between the calls, so the element must be out of reach by the time
// `Destroy()` returns.
TEST_F(UiElementTest, Destroy_Element_GoneFromLookupsAtOnce) {
    UiElement label = root.Find("Panel/Label");
    label.Destroy();
    EXPECT_FALSE(label.IsValid());
    EXPECT_FALSE(root.Find("Panel/Label").IsValid());
}

TEST(CanvasScaler, Attach_StageSizes_MatchHeight) {
    JovantaTest::EnsureApplication();
    QQuickItem stage;
    // The canvas is a child of the stage and is deleted with it.
    auto* canvas = new QQuickItem(&stage);
    stage.setSize({600, 960});
    // Attached once; the later sizes must be followed without another call. The scale is stage
    // height / 1920, here 960 / 1920 = 0.5, and the width is 600 / 0.5 = 1200.
    CanvasScaler::Attach(canvas, &stage);
    EXPECT_DOUBLE_EQ(canvas->scale(), 0.5);
    EXPECT_DOUBLE_EQ(canvas->width(), 1200.0);
    EXPECT_DOUBLE_EQ(canvas->height(), 1920.0);
    EXPECT_DOUBLE_EQ(canvas->x(), 0.0);
    // A narrower stage shows less canvas width at the same height scale.
    stage.setSize({450, 960});
    EXPECT_DOUBLE_EQ(canvas->scale(), 0.5);
    EXPECT_DOUBLE_EQ(canvas->width(), 900.0);
    EXPECT_DOUBLE_EQ(canvas->x(), 0.0);
    // A landscape stage keeps the portrait canvas, centred between two empty bands.
    stage.setSize({1600, 960});
    // At this scale the stage would have room for 3200 units, but the canvas stays at 1200, which
    // is 600 on the stage. The rest is split evenly: (1600 - 600) / 2 = 500. At full height the
    // scale is 1 and the offset (1600 - 1200) / 2 = 200.
    EXPECT_DOUBLE_EQ(canvas->scale(), 0.5);
    EXPECT_DOUBLE_EQ(canvas->width(), 1200.0);
    EXPECT_DOUBLE_EQ(canvas->x(), 500.0);
    stage.setHeight(1920);
    EXPECT_DOUBLE_EQ(canvas->scale(), 1.0);
    EXPECT_DOUBLE_EQ(canvas->x(), 200.0);
}

// The same landscape stage with the other fit: the width is not held at 1200 but becomes 1600 /
// 0.5 = 3200, so no bands remain and the offset is 0.
TEST(CanvasScaler, FillWidth_LandscapeStage_TakesTheWholeWidth) {
    JovantaTest::EnsureApplication();
    QQuickItem stage;
    auto* canvas = new QQuickItem(&stage);
    stage.setSize({1600, 960});
    CanvasScaler::Attach(canvas, &stage, CanvasScaler::kReferenceWidth,
                         CanvasScaler::kReferenceHeight, CanvasScaler::Fit::FillWidth);
    EXPECT_DOUBLE_EQ(canvas->width(), 3200.0);
    EXPECT_DOUBLE_EQ(canvas->x(), 0.0);
}

} // namespace
