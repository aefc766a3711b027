// The programme display laid over the main menu, against a loopback server.

#include "jovanta/screens/menu/ProgramCanvasPresenter.h"

#include "jovanta/wire/data/RecievePartyConfig.h"
#include "support/ScreensHarness.h"
#include "support/SentRequests.h"

#include <gtest/gtest.h>

namespace {

using namespace JovantaTest;
using Jovanta::Presenter::ProgramCanvasPresenter;

// Opens the programme display over the main menu with three lines, 31, 32 and 33, and checks its
// records, the selection and the commands it sends. The fixture first brings the party and its
// programme into the model, then opens the display with the menu's button and keeps a pointer to
// the presenter on top of the view stack. The tests press records and buttons, and Sent() reduces
// the contents requests the server received to type, operation and progress, so that a whole
// sequence can be compared at once. A selected line travels as the progress value, 0 standing for
// none.
struct SentCommand {
    int type;
    int operation;
    int progress;
    bool operator==(const SentCommand&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints failed comparisons with it;
// without it a mismatch would appear as raw bytes.
void PrintTo(const SentCommand& c, std::ostream* out) {
    *out << "{type " << c.type << ", operation " << c.operation << ", progress " << c.progress
         << "}";
}

class ProgramDisplay : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.OpenMainMenuByAutoLogin());
        ASSERT_TRUE(h.SendPartyData());
        DataType::PartyConfig config;
        config.partyId = kPartyId;
        config.program = {
            {31, "開宴", "新郎新婦入場"}, {32, "乾杯", ""}, {33, "余興", "ビンゴ大会"}};
        DataType::RecievePartyConfig message;
        message.partyConfigs = std::vector<DataType::PartyConfig>{config};
        h.server.Broadcast(message);
        // The programme must be in the model before the display is opened, since the tests read
        // the records right after SetUp().
        ASSERT_TRUE(h.EventsUntil([this] { return h.model->GetPartyConfig() != nullptr; }));
        ASSERT_TRUE(h.FramesUntil(
            [this] { return h.Base().Find("UI/ProgramShowButton").IsInteractable(); }));
        h.Base().Find("UI/ProgramShowButton").Press();
        h.Frame();
        // The main menu stays at the bottom and the display comes on top, hence two views and
        // back().
        ASSERT_EQ(h.manager->Views().size(), 2U);
        // The cast gives null for another kind of view, which the next check catches. The pointer
        // is borrowed: once the display is closed it must not be used again.
        program = dynamic_cast<ProgramCanvasPresenter*>(h.manager->Views().back());
        ASSERT_NE(program, nullptr);
    }

    UiElement Root() const { return program->Root(); }
    std::vector<UiElement> Records() const {
        return Root().Find("ProgramPanel/Scroll/Viewport/Content").Children();
    }
    UiElement ShowButton() const { return Root().Find("ProgramPanel/ShowButton"); }
    UiElement Button(const char* label) const {
        for (const auto& button : Root().Buttons()) {
            if (button.Label() == QString::fromUtf8(label)) {
                return button;
            }
        }
        return {};
    }
    std::vector<SentCommand> Sent() {
        // Never true, so events run up to the limit and commands still on their way get in. The
        // result covers all requests since the start of the test, in order.
        h.EventsUntil([] { return false; }, 100);
        std::vector<SentCommand> sent;
        for (const auto& request :
             SentRequests(h.server.received, Enum::ActionType::MNG_CONTENTS)) {
            sent.push_back({request["type"].toInt(), request["operation"].toInt(),
                            request["progress"].toInt()});
        }
        return sent;
    }
    static bool Red(const UiElement& record) {
        return record.ImageSource().contains(QStringLiteral("gradient_red"));
    }
    static bool Gray(const UiElement& record) {
        return record.ImageSource().contains(QStringLiteral("gradient_gray"));
    }

    ScreensHarness h;
    ProgramCanvasPresenter* program = nullptr;
};

TEST_F(ProgramDisplay, Open_RecordsInProgrammeOrder_LowerTextOnItsOwnLine) {
    const auto records = Records();
    ASSERT_EQ(records.size(), 3U);
    EXPECT_EQ(records[0].Find("Text").Text(), QStringLiteral("開宴\n新郎新婦入場"));
    // No lower text: one line, no trailing line break.
    EXPECT_EQ(records[1].Find("Text").Text(), QStringLiteral("乾杯"));
    EXPECT_EQ(records[2].Find("ProgramId").Text(), QStringLiteral("33"));
    EXPECT_FALSE(records[2].Find("ProgramId").IsActiveInHierarchy());
    // Laid over the main menu, which stays.
    EXPECT_EQ(h.BaseName(), QStringLiteral("MainMenuCanvas"));
}

TEST_F(ProgramDisplay, NothingSelected_ShowUnusable_HideSendsProgressZero) {
    EXPECT_FALSE(ShowButton().IsInteractable());
    EXPECT_TRUE(ShowButton().ImageSource().contains("texture_button_important_disabled"));
    // Pressed although it is unusable: the list below then has only the hide command, so this
    // press sent nothing.
    ShowButton().Press();
    Button("表示取消").Press();
    EXPECT_EQ(Sent(), (std::vector<SentCommand>{{8, 90, 0}}));
}

TEST_F(ProgramDisplay, Select_ShowAndHide_SendTheSelectedLine) {
    Records()[1].Press();
    EXPECT_TRUE(ShowButton().IsInteractable());
    EXPECT_TRUE(ShowButton().ImageSource().endsWith("texture_button_important.svg"));
    EXPECT_EQ(program->TargetProgramId(), 32);
    ShowButton().Press();
    Button("表示取消").Press();
    EXPECT_EQ(Sent(), (std::vector<SentCommand>{{8, 1, 32}, {8, 90, 32}}));
}

TEST_F(ProgramDisplay, SelectAnother_PreviousTurnsGray_SameTwiceStaysRed) {
    const auto records = Records();
    records[0].Press();
    // The second press on the same record must neither clear the selection nor turn the record
    // gray.
    records[0].Press();
    EXPECT_TRUE(Red(records[0]));
    records[2].Press();
    EXPECT_TRUE(Gray(records[0]));
    EXPECT_TRUE(Red(records[2]));
    // Never pressed, so gray is also the colour of a record at rest.
    EXPECT_TRUE(Gray(records[1]));
    EXPECT_EQ(program->TargetProgramId(), 33);
}

TEST_F(ProgramDisplay, Close_RemovesOnlyTheDisplay) {
    Button("閉じる").Press();
    h.Frame();
    ASSERT_EQ(h.manager->Views().size(), 1U);
    EXPECT_EQ(h.BaseName(), QStringLiteral("MainMenuCanvas"));
}

TEST_F(ProgramDisplay, ConnectionLost_MainMenuRemovesTheDisplay) {
    h.server.GoDown();
    // The loss is noticed some frames after the server has gone, so the number of views is waited
    // for.
    ASSERT_TRUE(h.FramesUntil([this] { return h.manager->Views().size() == 1U; }));
    EXPECT_EQ(h.BaseName(), QStringLiteral("MainMenuCanvas"));
}

} // namespace
