// Every template loads, and every element path and image the presenters use exists: a renamed
// element fails here, not during a show.

#include "jovanta/screens/RegisterScreens.h"
#include "jovanta/wire/enum/ContentsType.h"
#include "jovanta/wire/EnumUtils.h"
#include "support/ShellHarness.h"

#include <gtest/gtest.h>
#include <QDirIterator>
#include <QQmlError>

using Jovanta::Platform::UiElement;
using Jovanta::Platform::UiTemplates;

namespace {

using Jovanta::Presenter::ElementTables;
using Jovanta::ScreenTransition::ElementTable;
using Jovanta::ScreenTransition::TemplateElements;

// Gives each test its own engine and a parent item of 1200 by 1920 for the templates it
// instantiates. QML warnings are collected throughout, but the instantiation test is the one that
// turns them into failures.
class TemplateContract : public testing::Test {
protected:
    void SetUp() override {
        JovantaTest::EnsureApplication();
        QObject::connect(&engine, &QQmlEngine::warnings, [this](const QList<QQmlError>& list) {
            for (const auto& warning : list) {
                warnings.push_back(warning.toString());
            }
        });
        stage = std::make_unique<QQuickItem>();
        stage->setSize({1200, 1920});
    }

    // Declared before the stage, so it is destroyed after it.
    QQmlEngine engine;
    std::unique_ptr<QQuickItem> stage;
    std::vector<QString> warnings;
};

TEST_F(TemplateContract, EveryTemplate_Instantiates_WithoutWarnings) {
    UiTemplates templates(engine);
    int loaded = 0;
    QDirIterator it(QStringLiteral(":/jovanta/Prefabs"), {QStringLiteral("*.qml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // ":/jovanta/Prefabs/Canvas/QuizCanvas.qml" becomes "Prefabs/Canvas/QuizCanvas": the
        // resource root goes, and the 4 characters of ".qml".
        const QString path = file.mid(QStringLiteral(":/jovanta/").size()).chopped(4);
        UiElement element = templates.Instantiate(path, UiElement(stage.get()));
        EXPECT_TRUE(element.IsValid()) << path.toStdString();
        // Holds both ways: a template in the canvas folder has to be a canvas, and one elsewhere
        // must not be.
        EXPECT_EQ(UiTemplates::IsCanvas(element), path.startsWith("Prefabs/Canvas/"))
            << path.toStdString();
        element.Destroy();
        ++loaded;
    }
    // Runs before the list is read, so that warnings raised late can still be counted.
    JovantaTest::Pump();
    // Without this an empty resource folder would pass, as the loop would check nothing.
    EXPECT_GT(loaded, 0);
    for (const auto& warning : warnings) {
        ADD_FAILURE() << warning.toStdString();
    }
}

TEST_F(TemplateContract, PresenterPaths_AllTemplates_Resolve) {
    UiTemplates templates(engine);
    for (const ElementTable* table : ElementTables()) {
        for (const TemplateElements& entry : table->templates) {
            const std::string name = entry.templatePath.toStdString();
            UiElement root = templates.Instantiate(entry.templatePath, UiElement(stage.get()));
            // Ends the test at the first template that does not load, since the lookups below need
            // a root. The checks below it carry on after a failure, so one run can list several
            // mismatches.
            ASSERT_TRUE(root.IsValid()) << name;
            for (const QString& path : entry.paths) {
                EXPECT_TRUE(root.Find(path).IsValid()) << name << " " << path.toStdString();
            }
            std::vector<QString> labels;
            for (const auto& button : root.Buttons()) {
                // Applies to every button found in the template, named in the table or not. The
                // label check below goes the other way, so extra buttons are allowed.
                EXPECT_TRUE(button.Find("Text").IsValid())
                    << name << " button without label " << button.Name().toStdString();
                labels.push_back(button.Label());
            }
            for (const QString& label : entry.buttonLabels) {
                EXPECT_NE(std::find(labels.begin(), labels.end(), label), labels.end())
                    << name << " has no button " << label.toStdString();
            }
            for (const QString& property : entry.properties) {
                // indexOfProperty gives -1 for an unknown name, so 0 or more means the template's
                // type declares or inherits it; properties added at run time would not count.
                EXPECT_GE(root.Item()->metaObject()->indexOfProperty(property.toUtf8().constData()),
                          0)
                    << name << " has no property " << property.toStdString();
            }
            root.Destroy();
        }
    }
}

// Compares tables without loading a template, so no fixture is needed. The path derived from a
// screen's title has to occur among that screen's own entries.
TEST(TemplateContractTables, EveryScreen_DeclaresItsOwnTemplate) {
    for (const auto& screen : Jovanta::Presenter::Screens()) {
        const QString path = Jovanta::ScreenTransition::GameViewManager::TemplatePath(screen.title);
        const auto& templates = screen.elements().templates;
        EXPECT_TRUE(
            std::any_of(templates.begin(), templates.end(),
                        [&](const TemplateElements& entry) { return entry.templatePath == path; }))
            << path.toStdString();
    }
}

TEST_F(TemplateContract, MainMenuContentButtons_EveryStartableContent_HasOne) {
    UiTemplates templates(engine);
    UiElement root = templates.Instantiate("Prefabs/Canvas/MainMenuCanvas", UiElement(stage.get()));
    std::vector<int> types;
    for (const auto& child :
         root.Find("UI/ContentPanel/MenuScroll/Viewport/MenuContent").Children()) {
        EXPECT_TRUE(child.IsButton());
        // A button without the property gives 0, which is not in the expected list and so fails
        // below.
        types.push_back(child.Item()->property("contentsType").toInt());
    }
    // Sorted so that the order in the menu is free; the exact comparison still catches a missing,
    // extra or doubled content.
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, (std::vector<int>{1, 9, 10, 11, 12, 14, 22}));
}

// The title under the quit button names the content running, as the main menu and the quit
// confirmation do.
TEST_F(TemplateContract, ContentScreenTitles_EveryContent_NamesItsContent) {
    using Jovanta::Server::Enum::ContentsType;
    using Jovanta::Server::Enum::EnumUtils;
    const std::pair<QString, ContentsType> screens[] = {
        {"Prefabs/Canvas/QuizCanvas", ContentsType::QUIZ},
        {"Prefabs/Canvas/TeamQuizCanvas", ContentsType::TEAM_QUIZ},
        {"Prefabs/Canvas/GroupQuizCanvas", ContentsType::GROUP_QUIZ},
        {"Prefabs/Canvas/CountShowCanvas", ContentsType::COUNT_SHOW},
        {"Prefabs/Canvas/BingoCanvas", ContentsType::BINGO},
        {"Prefabs/Canvas/ParadeCanvas", ContentsType::PARADE},
        {"Prefabs/Canvas/ControllerCheckCanvas", ContentsType::CONTROLLER_CHECK},
    };
    UiTemplates templates(engine);
    for (const auto& [path, type] : screens) {
        UiElement root = templates.Instantiate(path, UiElement(stage.get()));
        ASSERT_TRUE(root.IsValid()) << path.toStdString();
        // The expected text comes from the enum's description, so changing the title or the
        // description alone fails here.
        EXPECT_EQ(root.Item()->property("title").toString().toStdString(),
                  EnumUtils::GetDescription(type))
            << path.toStdString();
        root.Destroy();
    }
}

TEST(TemplateImages, ImagePaths_AllUsed_Exist) {
    for (const ElementTable* table : ElementTables()) {
        for (const QString& image : table->images) {
            EXPECT_FALSE(UiTemplates::ImageUrl(image).isEmpty()) << image.toStdString();
        }
    }
    // Shows that an unknown image gives an empty address, without which the check above could not
    // fail.
    EXPECT_TRUE(UiTemplates::ImageUrl("Images/Misc/no_such_image").isEmpty());
}

} // namespace
