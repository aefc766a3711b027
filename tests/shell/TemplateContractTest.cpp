// Every template loads, and every element path and image the presenters use exists: a renamed
// element fails here, not during a show.

#include "support/ShellHarness.h"

#include <gtest/gtest.h>
#include <QDirIterator>
#include <QQmlError>

using Jovanta::Platform::UiElement;
using Jovanta::Platform::UiTemplates;

namespace {

// What the presenters need from one template: whether it is a canvas, which element paths lead
// somewhere from its root, and which texts its buttons carry.
struct TemplatePaths {
    const char* templatePath;
    bool canvas;
    std::vector<const char*> paths;
    // Looked up among all buttons of the template, so a button may move within the layout as long
    // as its text stays. An empty list asks for no particular text, but the buttons still need a
    // label element.
    std::vector<const char*> buttonLabels;
};

// A path starts below the template's root and lists the named elements on the way down. When a
// presenter begins to use another element, its path belongs here, or a later rename goes
// unnoticed.
const std::vector<TemplatePaths> kContract = {
    {"Prefabs/Canvas/TopCanvas",
     true,
     {"LoginButton", "PasswordImage", "PasswordErrorText", "StoreCode", "Password"},
     {"Quit", "PasswordEye", "ログイン"}},
    {"Prefabs/Canvas/MainMenuCanvas",
     true,
     {"UI", "UI/VideoScreen/VideoView", "UI/VideoScreen/VideoView/ErrorView",
      "UI/ProgramShowButton", "UI/NameListButton",
      "UI/ContentPanel/MenuScroll/Viewport/MenuContent", "UI/StatusBar/timeText",
      "UI/StatusBar/batteryText", "UI/StatusBar/batteryBackImage",
      "UI/StatusBar/batteryBackImage/batteryRateImage", "ConfirmationModal",
      "ConfirmationModal/UI/ModalPanel/TitlePanel/Title",
      "ConfirmationModal/UI/ModalPanel/TitlePanel/Explanation",
      "ConfirmationModal/UI/ModalPanel/Supplement", "ConfirmationModal/UI/ModalPanel/Limitation",
      "ConfirmationModal/UI/ModalPanel/Limitation/LimitationText",
      "ConfirmationModal/UI/ModalPanel/Limitation/ControllerText",
      "ConfirmationModal/UI/ModalPanel/Image"},
     {"演目表示", "名簿", "ログアウト", "Quit", "スタート", "閉じる"}},
    {"Prefabs/UI/Modal/ErrorModal", false, {"ModalPanel/Explanation", "ModalPanel/NoButton"}, {}},
    {"Prefabs/UI/Modal/ErrorSelectModal",
     false,
     {"ModalPanel/Explanation", "ModalPanel/YesButton", "ModalPanel/NoButton"},
     {}},
    {"Prefabs/UI/Modal/LoginLoadingModal", false, {"Spinner/rotationBar"}, {}},
    {"Prefabs/UI/Modal/DataCheckLoadingModal", false, {"Spinner/rotationBar"}, {}},
    {"Prefabs/UI/Modal/QuitAppConfirmModal",
     false,
     {"ModalPanel/YesButton", "ModalPanel/NoButton"},
     {}},
    {"Prefabs/UI/Modal/LogoutModal", false, {"ModalPanel/YesButton", "ModalPanel/NoButton"}, {}},
    {"Prefabs/UI/Modal/ContentsReturnModal",
     false,
     {"ModalPanel/ContentsTitle/Title", "ModalPanel/Selection/OKButton",
      "ModalPanel/Selection/CancelButton"},
     {}},
};

// Written as the presenters write them, without a file ending; the lookup finds the file.
const char* const kImages[] = {
    "Images/Button/texture_button_important",
    "Images/Button/texture_button_important_disabled",
    "Images/Misc/eye_on",
    "Images/Misc/eye_off",
    "Images/ScreenAppImages/menu_parade",
    "Images/ScreenAppImages/menu_quiz",
    "Images/ScreenAppImages/menu_group_quiz",
    "Images/ScreenAppImages/menu_team_quiz",
    "Images/ScreenAppImages/menu_count_show",
    "Images/ScreenAppImages/menu_bingo",
    "Images/ScreenAppImages/menu_controller_check",
    "Images/Splash/fade_ver",
    "Images/Splash/fade_ver_upsidedown",
    "Images/Splash/fade_hor_left",
    "Images/Splash/fade_hor_right",
};

class TemplateContract : public testing::Test {
protected:
    void SetUp() override {
        JovantaTest::EnsureApplication();
        // Warnings are gathered instead of failing at once, since one can arrive at any point of
        // loading. Only the test that loads every template reads the list.
        QObject::connect(&engine, &QQmlEngine::warnings, [this](const QList<QQmlError>& list) {
            for (const auto& warning : list) {
                warnings.push_back(warning.toString());
            }
        });
        stage = std::make_unique<QQuickItem>();
        // At a height of 1920 a canvas has scale 1, as the CanvasScaler tests show.
        stage->setSize({1200, 1920});
    }

    QQmlEngine engine;
    // Declared after the engine and so destroyed before it: items still on the stage go before the
    // engine that made them.
    std::unique_ptr<QQuickItem> stage;
    std::vector<QString> warnings;
};

TEST_F(TemplateContract, EveryTemplate_Instantiates_WithoutWarnings) {
    UiTemplates templates(engine);
    int loaded = 0;
    // Walks the resources rather than the table above, so a template without a row there is loaded
    // and checked for warnings too.
    QDirIterator it(QStringLiteral(":/jovanta/Prefabs"), {QStringLiteral("*.qml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // Cuts the resource prefix and the four characters of the ending:
        // ":/jovanta/Prefabs/UI/Modal/ErrorModal.qml" becomes "Prefabs/UI/Modal/ErrorModal", the
        // form Instantiate takes.
        const QString path = file.mid(QStringLiteral(":/jovanta/").size()).chopped(4);
        UiElement element = templates.Instantiate(path, UiElement(stage.get()));
        EXPECT_TRUE(element.IsValid()) << path.toStdString();
        // The folder and the template's own kind must agree: whatever lies under Prefabs/Canvas is
        // a canvas, and nothing else is.
        EXPECT_EQ(UiTemplates::IsCanvas(element), path.startsWith("Prefabs/Canvas/"))
            << path.toStdString();
        element.Destroy();
        ++loaded;
    }
    JovantaTest::Pump();
    // If the resources were not found, the loop would not run and the test would pass without
    // checking anything. The table names different templates, so at least that many must have been
    // loaded.
    EXPECT_GE(loaded, static_cast<int>(kContract.size()));
    for (const auto& warning : warnings) {
        ADD_FAILURE() << warning.toStdString();
    }
}

TEST_F(TemplateContract, PresenterPaths_AllTemplates_Resolve) {
    UiTemplates templates(engine);
    for (const auto& entry : kContract) {
        UiElement root = templates.Instantiate(entry.templatePath, UiElement(stage.get()));
        // Stops here, because without a root each path below would fail as well and hide the real
        // cause.
        ASSERT_TRUE(root.IsValid()) << entry.templatePath;
        EXPECT_EQ(UiTemplates::IsCanvas(root), entry.canvas) << entry.templatePath;
        for (const char* path : entry.paths) {
            // A failed lookup gives an invalid element and does not stop the test, so one run
            // reports all broken paths of a template.
            EXPECT_TRUE(root.Find(path).IsValid()) << entry.templatePath << " " << path;
        }
        std::vector<QString> labels;
        for (const auto& button : root.Buttons()) {
            // A button's label comes from a child element named Text; without it the label would
            // be empty and the search below could not find the button.
            EXPECT_TRUE(button.Find("Text").IsValid())
                << entry.templatePath << " button without label " << button.Name().toStdString();
            labels.push_back(button.Label());
        }
        for (const char* label : entry.buttonLabels) {
            // The order of the buttons, repeated texts and further buttons do not matter; the
            // wanted text has to occur at least once.
            EXPECT_NE(std::find(labels.begin(), labels.end(), QString::fromUtf8(label)),
                      labels.end())
                << entry.templatePath << " has no button " << label;
        }
        root.Destroy();
    }
}

TEST_F(TemplateContract, MainMenuContentButtons_EveryStartableContent_HasOne) {
    UiTemplates templates(engine);
    UiElement root = templates.Instantiate("Prefabs/Canvas/MainMenuCanvas", UiElement(stage.get()));
    std::vector<int> types;
    for (const auto& child :
         root.Find("UI/ContentPanel/MenuScroll/Viewport/MenuContent").Children()) {
        EXPECT_TRUE(child.IsButton());
        // The property is read by name at run time. If it were renamed or absent, the value would
        // become 0, which is not in the expected list, so the comparison below would fail.
        types.push_back(child.Item()->property("contentsType").toInt());
    }
    // Sorted because the order in the menu is free. Comparing the whole list then catches a
    // missing button, an extra one and a number used twice.
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, (std::vector<int>{1, 9, 10, 11, 12, 14, 22}));
}

TEST(TemplateImages, ImagePaths_AllUsed_Exist) {
    for (const char* image : kImages) {
        EXPECT_FALSE(UiTemplates::ImageUrl(image).isEmpty()) << image;
    }
    // The counter-check: a lookup that gave an address for any name would pass the loop above.
    EXPECT_TRUE(UiTemplates::ImageUrl("Images/Misc/no_such_image").isEmpty());
}

} // namespace
