/*
 * Checks how the screen manager opens, replaces and goes back to screens, and what its error
 * dialog leads to. The fixture registers presenters for two titles before a test switches to them,
 * because a title without a presenter leaves the current screen in place. A switch puts a new view
 * at the front and its title at the front of the history, which is read by index from the newest
 * entry. A view exists as soon as the switch returns, but it takes button presses only after its
 * first frame.
 */
#include "jovanta/shell/GameViewManager.h"

#include "support/ShellHarness.h"
#include "support/StubView.h"

#include <gtest/gtest.h>

using Jovanta::ScreenTransition::GameViewManager;
using Jovanta::ScreenTransition::ViewTitle;

namespace {

/// Remembers the extra data it was opened with.
class DataView final : public Jovanta::ScreenTransition::GameBaseView {
public:
    using GameBaseView::GameBaseView;
    bool getNeedInit() override { return false; }
    void SetSubscribe() override {}
    void AfterBaseStart() override {}
    void AfterBaseUpdate() override {}
    void ReceiveAdditionData(const std::any& data) override {
        // The pointer form of any_cast gives null instead of throwing when the value is empty or
        // of another type. std::any(1) holds an int, so it ends as false just like an empty value.
        const bool* value = std::any_cast<bool>(&data);
        received = value != nullptr && *value;
    }
    bool received = false;
};

class ScreenManager : public testing::Test {
protected:
    void SetUp() override {
        h.manager->RegisterView(ViewTitle::Top,
                                [](auto& m) { return std::make_unique<JovantaTest::StubView>(m); });
        // The test of the extra data casts the MainMenu view to DataView, so this title has to
        // stay registered with that type.
        h.manager->RegisterView(ViewTitle::MainMenu,
                                [](auto& m) { return std::make_unique<DataView>(m); });
    }

    GameViewManager& M() { return *h.manager; }

    JovantaTest::ShellHarness h;
};

TEST_F(ScreenManager, SwitchState_SameTitleTwice_OneEntryNewScreen) {
    EXPECT_EQ(M().GetSelectSceneName(0), ViewTitle::None);
    M().SwitchState(ViewTitle::Top);
    auto* first = M().Views().front();
    M().SwitchState(ViewTitle::Top);
    h.Frame();
    ASSERT_EQ(M().Views().size(), 1U);
    // The same title gives a new view object, while the history still has one entry: repeating a
    // title rebuilds the screen without adding a step to go back to.
    EXPECT_NE(M().Views().front(), first);
    EXPECT_EQ(M().History().size(), 1U);
    EXPECT_EQ(M().Views().front()->Root().Name(), "TopCanvas");
    EXPECT_EQ(M().GetCurrentSceneObject(), M().Views().front()->Root());
    EXPECT_EQ(h.window->contentItem()->childItems().size(), 1) << "the replaced screen is gone";
}

TEST_F(ScreenManager, ExtraData_MainMenu_OnlyTrueReachesThePresenter) {
    const std::pair<std::any, bool> cases[] = {{std::any(true), true},
                                               {std::any(false), false},
                                               {std::any(), false},
                                               {std::any(1), false}};
    for (const auto& [data, expected] : cases) {
        M().SwitchState(ViewTitle::MainMenu, data);
        // No frame is needed before this read: the data has reached the view by the time
        // SwitchState returns.
        EXPECT_EQ(static_cast<DataView*>(M().Views().front())->received, expected);
    }
}

TEST_F(ScreenManager, History_BackAndClear_NewestFirst) {
    EXPECT_FALSE(M().IsCanBack());
    M().SwitchState(ViewTitle::Top);
    M().SwitchState(ViewTitle::MainMenu, true);
    EXPECT_EQ(M().GetSelectSceneName(0), ViewTitle::MainMenu);
    EXPECT_EQ(M().GetSelectSceneName(1), ViewTitle::Top);
    // Two screens were opened, so index 2 lies past the oldest entry and reads as None.
    EXPECT_EQ(M().GetSelectSceneName(2), ViewTitle::None);
    ASSERT_TRUE(M().IsCanBack());
    // Going back drops the newest entry and opens the one below it: MainMenu, Top becomes Top
    // alone.
    M().StateBack();
    EXPECT_EQ(M().Views().front()->Root().Name(), "TopCanvas");
    EXPECT_EQ(M().History().size(), 1U);
    M().SceneAllDelete();
    EXPECT_EQ(M().GetSelectSceneName(0), ViewTitle::None);
}

TEST_F(ScreenManager, TitleWithoutPresenter_Switch_KeepsCurrentScreen) {
    M().SwitchState(ViewTitle::Top);
    auto* top = M().Views().front();
    // Quiz has no presenter in this fixture and None is no screen, so neither call may touch the
    // view in front. After them the newest title reads None although the Top screen is still
    // shown.
    M().SwitchState(ViewTitle::Quiz);
    M().SwitchState(ViewTitle::None);
    ASSERT_EQ(M().Views().size(), 1U);
    EXPECT_EQ(M().Views().front(), top);
    EXPECT_EQ(M().GetSelectSceneName(0), ViewTitle::None);
}

TEST_F(ScreenManager, ShowError_OnBaseScreen_ButtonOpensMainMenu) {
    M().SwitchState(ViewTitle::Top);
    h.Frame();
    M().ShowError(Jovanta::Error::ErrorCode::MO_10001);
    const auto dialog = h.Dialog("ErrorModal");
    ASSERT_TRUE(dialog.IsValid());
    EXPECT_EQ(dialog.Find("ModalPanel/Explanation").Text(), "パーティーデータがありません");
    // No frame runs between the press and the next check, so the switch has to happen within the
    // press itself.
    dialog.Find("ModalPanel/NoButton").Press();
    EXPECT_EQ(M().GetSelectSceneName(0), ViewTitle::MainMenu);
}

TEST_F(ScreenManager, ButtonPress_BeforeFirstFrame_Ignored) {
    M().SwitchState(ViewTitle::Top);
    auto* view = static_cast<JovantaTest::StubView*>(M().Views().front());
    // The view is already there but has not had its first frame. The same press after the frame
    // shows that the button is found and wired, so the empty list here is not due to a wrong path.
    view->Root().Find("LoginButton").Press();
    EXPECT_TRUE(view->pressed.empty());
    h.Frame();
    view->Root().Find("LoginButton").Press();
    // The stub records the text ログイン, not the element name LoginButton.
    EXPECT_EQ(view->pressed, (std::vector<QString>{"ログイン"}));
}

} // namespace
