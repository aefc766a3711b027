// The drop-down, the text field and the answer-button label control over real Qt Quick controls.

#include "jovanta/platform/FrameLoop.h"
#include "jovanta/util/ui/DropdownController.h"
#include "jovanta/util/ui/InputFieldController.h"
#include "jovanta/util/ui/LoginButtonController.h"
#include "OffscreenApplication.h"

#include <gtest/gtest.h>
#include <memory>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <vector>

namespace {

using Jovanta::Platform::FrameLoop;
using Jovanta::Platform::UiElement;
using Jovanta::Server::Enum::Button;
using namespace Jovanta::Ui;

// Registered while static objects are initialised, so googletest runs its SetUp before the first
// test and before a fixture builds its QQmlEngine. googletest owns the object and deletes it.
testing::Environment* const kApplication =
    testing::AddGlobalTestEnvironment(new Jovanta::Testing::OffscreenApplication);

// The objectName values are the keys the tests look up: root.Find("Choice") for a child,
// "Answer/Label" for a nested one. Renaming an item here means changing the Find calls too.
const char* const kForm = R"(
import QtQuick
import QtQuick.Controls.Basic
Column {
    ComboBox { objectName: "Choice" }
    TextField { objectName: "Field" }
    Text { objectName: "Placeholder" }
    Button { objectName: "Answer"; Text { objectName: "Label"; text: "a" } }
}
)";

// Builds the form anew for each test, so text, index and label changes do not carry over between
// tests. Members are destroyed in reverse order, which frees the item while the engine that
// created it still exists; keep engine declared before item.
class FormControls : public testing::Test {
protected:
    // The form is inline data, so it is ready as soon as setData returns. create() hands the
    // object to the caller, hence the unique_ptr, and the item outlives the local component. With
    // a QML error the cast gives null, and the assertion stops the test with the parser's message.
    void SetUp() override {
        QQmlComponent component(&engine);
        component.setData(kForm, QUrl("qrc:/Form.qml"));
        item.reset(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_TRUE(item) << component.errorString().toStdString();
        root = UiElement(item.get(), "Form");
    }

    QQmlEngine engine;
    std::unique_ptr<QQuickItem> item;
    UiElement root;
    FrameLoop loop;
};

// Index 0 is the prompt that SetOptions puts in front of the choices, so it counts as nothing
// chosen. Index 2 is then the second real choice, 女性, which is valid and leaves the message empty.
TEST_F(FormControls, Dropdown_PromptOrChoice_ValidityAndMessage) {
    struct Case {
        DropdownType type;
        int chosen;
        bool valid;
        QString message;
    };
    const Case cases[] = {
        {DropdownType::Sex, 0, false, "性別を選択して下さい。"},
        {DropdownType::Grade, 0, false, "学年を選択して下さい。"},
        {DropdownType::StudyPace, 0, false, "学習のペースを選択して下さい。"},
        {DropdownType::Sex, 2, true, ""},
        // A drop-down of no kind has no label to name.
        {DropdownType::None, 0, false, ""},
    };
    // All rounds share one ComboBox, so each sets its options and index again before checking; the
    // result must not depend on the row before.
    for (const Case& c : cases) {
        DropdownController dropdown(loop, root.Find("Choice"), c.type);
        dropdown.SetOptions("選択して下さい", {"男性", "女性"});
        EXPECT_EQ(root.Find("Choice").Options(), (QStringList{"選択して下さい", "男性", "女性"}));
        root.Find("Choice").SetCurrentIndex(c.chosen);
        EXPECT_EQ(dropdown.IsSuccessValidation(), c.valid) << static_cast<int>(c.type);
        EXPECT_EQ(dropdown.GetErrorMessageValidation(), c.message) << static_cast<int>(c.type);
    }
}

// The index is reported once per frame, and only if it differs from the last one reported. Two
// frames at the start give a single 0, and three frames at index 2 give a single 2.
TEST_F(FormControls, DropdownOnChage_FirstFrameThenEveryChange_OncePerValue) {
    DropdownController dropdown(loop, root.Find("Choice"), DropdownType::Prefectures);
    dropdown.SetOptions("選択して下さい", {"北海道", "青森県", "岩手県"});
    std::vector<int> seen;
    auto subscription = dropdown.OnChage().Subscribe([&](int index) { seen.push_back(index); });
    EXPECT_TRUE(seen.empty()) << "nothing before the control starts";
    loop.StepFrames(2);
    root.Find("Choice").SetCurrentIndex(2);
    loop.StepFrames(3);
    // Both changes fall between two frames, so 1 is overwritten before it can be reported and only
    // 3 arrives.
    root.Find("Choice").SetCurrentIndex(1);
    root.Find("Choice").SetCurrentIndex(3);
    loop.StepFrames(1);
    EXPECT_EQ(seen, (std::vector<int>{0, 2, 3})) << "changes within one frame count once";
    // After Reset the move to index 0 is still a change, but the handler no longer hears it, so
    // the size stays 3.
    subscription.Reset();
    root.Find("Choice").SetCurrentIndex(0);
    loop.StepFrames(1);
    EXPECT_EQ(seen.size(), 3U);
}

// The message depends on the text as well as the type: an empty last name asks for input, while
// one that is too long names the limit. A valid field has an empty message, but an empty message
// does not prove validity: a field of type None is invalid and silent.
TEST_F(FormControls, InputField_TextTable_ValidityAndMessage) {
    struct Case {
        const char* name;
        InputFieldType type;
        QString text;
        bool valid;
        QString message;
    };
    // One character over the limit of 32; left(32) of the same text gives the longest valid name,
    // so the two rows pin the limit from both sides.
    const QString name33(33, QChar(u'山'));
    const Case cases[] = {
        {"empty last name", InputFieldType::LastName, "", false, "姓を入力して下さい。"},
        {"empty mail", InputFieldType::MailAddress, "", false, "メールアドレスを入力して下さい。"},
        {"last name of 33", InputFieldType::LastName, name33, false,
         "姓は32文字以下で入力して下さい。"},
        {"first name of 33", InputFieldType::FirstName, name33, false,
         "名は32文字以下で入力して下さい。"},
        {"first name of 32", InputFieldType::FirstName, name33.left(32), true, ""},
        {"bad mail", InputFieldType::MailAddress, "taro@@example.jp", false,
         "正しいメールアドレスを入力して下さい。"},
        {"mail", InputFieldType::MailAddress, "taro.yamada@example.jp", true, ""},
        {"short password", InputFieldType::Password, "abc123", false,
         "パスワードは8文字以上16文字以下の半角英数、\n記号で入力して下さい。"},
        {"password", InputFieldType::Password, "abc12345", true, ""},
        // Not compared with the password field: any text is valid.
        {"password check", InputFieldType::PasswordCheck, "x", true, ""},
        {"school", InputFieldType::SchoolName, "第一高校", true, ""},
        {"answer of 51", InputFieldType::SecretAnswer, QString(51, QChar('a')), false,
         "秘密の質問の答えは50文字以下で入力して下さい。"},
        {"empty field of no kind", InputFieldType::None, "", false, ""},
        {"field of no kind", InputFieldType::None, "text", false, ""},
    };
    for (const Case& c : cases) {
        InputFieldController field(root.Find("Field"), root.Find("Placeholder"), c.type);
        // The text is set after the controller is built, so the answers have to come from the
        // field's present content, not from a copy taken at construction.
        root.Find("Field").SetText(c.text);
        EXPECT_EQ(field.GetInputText(), c.text) << c.name;
        EXPECT_EQ(field.IsSuccessValidation(), c.valid) << c.name;
        EXPECT_EQ(field.GetErrorMessageValidation(), c.message) << c.name;
    }
}

// The placeholder is a separate Text item handed to the controller, not the TextField's own
// placeholderText property.
TEST_F(FormControls, InputFieldPlaceholder_Set_ShowsOnTheLabel) {
    InputFieldController field(root.Find("Field"), root.Find("Placeholder"),
                               InputFieldType::SchoolName);
    field.SetPlaceholderText("学校名を入力");
    EXPECT_EQ(root.Find("Placeholder").Text(), "学校名を入力");
}

// The order of labels matters. The form starts with "a", so beginning with "c" shows that SetLabel
// changes the answer. "OK" follows "b", so the repeated B_BUTTON can only be the kept answer and
// not a fallback to A_BUTTON.
TEST_F(FormControls, AnswerButton_LabelTable_ClickReportsTheLettersAnswer) {
    LoginButtonController button(root.Find("Answer"), root.Find("Answer/Label"));
    std::vector<Button> seen;
    auto subscription = button.OnClick().Subscribe([&](Button value) { seen.push_back(value); });
    for (const char* label : {"c", "b", "OK", "d", "a"}) {
        button.SetLabel(label);
        root.Find("Answer").Press();
    }
    // Another label keeps the answer the button stood for before.
    EXPECT_EQ(seen, (std::vector<Button>{Button::C_BUTTON, Button::B_BUTTON, Button::B_BUTTON,
                                         Button::D_BUTTON, Button::A_BUTTON}));
}

// The QML button outlives its controller here. The first press counts; the second comes after the
// inner scope has ended and must not call into the destroyed controller, so the count stays 1.
TEST_F(FormControls, AnswerButton_ControllerGone_ClickReachesNothing) {
    int clicks = 0;
    {
        LoginButtonController button(root.Find("Answer"), root.Find("Answer/Label"));
        auto subscription = button.OnClick().Subscribe([&](Button) { ++clicks; });
        root.Find("Answer").Press();
    }
    root.Find("Answer").Press();
    EXPECT_EQ(clicks, 1);
}

} // namespace
