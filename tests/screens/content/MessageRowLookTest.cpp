// The look of the message area's rows, read from the real templates: the bubble colours the
// script names ("（青色フキダシ＝自動音声）", "（赤色フキダシ＝司会者セリフ例↓）"), lit text that
// reads at 7:1 or better, a dimmed line clearly apart from a lit one, and every space of the
// script's text kept on screen.

#include "jovanta/platform/ui/UiTemplates.h"
#include "jovanta/screens/content/RowFactory.h"
#include "jovanta/screens/content/ScriptText.h"
#include "jovanta/shell/GameViewManager.h"
#include "support/ShellHarness.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <QColor>
#include <QQmlEngine>
#include <QQuickItem>

namespace {

using Jovanta::Platform::UiElement;
using Jovanta::Platform::UiTemplates;
using Jovanta::Presenter::RowFactory;
using Jovanta::ScreenTransition::GameViewManager;
using Jovanta::ScreenTransition::ViewTitle;
using Kind = RowFactory::Kind;

/// `top` laid over `bottom` by its alpha.
QColor Over(const QColor& top, const QColor& bottom) {
    const double a = top.alphaF();
    return QColor::fromRgbF(static_cast<float>(a * top.redF() + (1 - a) * bottom.redF()),
                            static_cast<float>(a * top.greenF() + (1 - a) * bottom.greenF()),
                            static_cast<float>(a * top.blueF() + (1 - a) * bottom.blueF()));
}

/// Relative luminance and contrast ratio as the accessibility guidelines define them.
double Luminance(const QColor& c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class MessageRowLook : public testing::Test {
protected:
    void SetUp() override {
        m_stage.setSize({1200, 1920});
        m_canvas = m_templates.Instantiate(GameViewManager::TemplatePath(ViewTitle::Quiz),
                                           UiElement(&m_stage));
        ASSERT_TRUE(m_canvas.IsValid());
        m_panel = m_canvas.Find(QStringLiteral("UI/ContentPanel"))
                      .Item()
                      ->property("color")
                      .value<QColor>();
    }
    UiElement Row(Kind kind) {
        return m_templates.Instantiate(
            RowFactory::TemplatePath(kind),
            m_canvas.Find(QStringLiteral("UI/ContentPanel/ContentScroll/Viewport/Content")));
    }
    /// What a row of `kind` shows: its bubble over the message area, its text and, when the
    /// overlay is shown, both under the overlay.
    struct Look {
        QColor bubble;
        QColor text;
    };
    Look LookOf(Kind kind, bool dimmed) {
        const UiElement row = Row(kind);
        const QColor bubble =
            Over(row.Find(QStringLiteral("RoundedRect")).Item()->property("color").value<QColor>(),
                 m_panel);
        const QColor text = RowFactory::TextOf(row).Color();
        if (!dimmed) {
            return {bubble, text};
        }
        const QColor overlay = RowFactory::Overlay(row).Item()->property("color").value<QColor>();
        return {Over(overlay, bubble), Over(overlay, text)};
    }

    QQmlEngine m_engine;
    UiTemplates m_templates{m_engine};
    QQuickItem m_stage;
    UiElement m_canvas;
    QColor m_panel;
};

struct BubbleCase {
    const char* name;
    Kind kind;
    /// The hue the script names for the kind, in degrees; none for a kind it names no colour of.
    std::optional<int> hue;
};

class BubbleColours : public MessageRowLook, public testing::WithParamInterface<BubbleCase> {};

TEST_P(BubbleColours, LitAndDimmed_ScriptsColourLitTextAtLeast7To1DimmedClearlyApart) {
    const Look lit = LookOf(GetParam().kind, false);
    const Look dimmed = LookOf(GetParam().kind, true);
    if (GetParam().hue) {
        const int hue = lit.bubble.hslHue();
        const int off =
            std::min(std::abs(hue - *GetParam().hue), 360 - std::abs(hue - *GetParam().hue));
        EXPECT_LE(off, 25) << "bubble " << lit.bubble.name().toStdString() << " has hue " << hue;
        EXPECT_GE(lit.bubble.hslSaturationF(), 0.5) << lit.bubble.name().toStdString();
    }
    EXPECT_GE(Contrast(lit.text, lit.bubble), 7.0)
        << lit.text.name().toStdString() << " on " << lit.bubble.name().toStdString();
    // A dimmed line reads as not yet: its text far fainter than a lit line's.
    EXPECT_LE(Contrast(dimmed.text, dimmed.bubble), 3.0);
    EXPECT_GE(Contrast(lit.text, lit.bubble) / Contrast(dimmed.text, dimmed.bubble), 3.0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BubbleColours,
    testing::Values(BubbleCase{"auto_reading_blue", Kind::AUTO_READING, 215},
                    BubbleCase{"moderator_reading_red", Kind::MODERATOR_READING, 355},
                    BubbleCase{"instruction", Kind::INSTRUCTION, std::nullopt},
                    BubbleCase{"explanation", Kind::EXPLANATION, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageRowLook, BlueAndRedBubbles_StandOutFromTheInstructions) {
    const QColor instruction = LookOf(Kind::INSTRUCTION, false).bubble;
    EXPECT_LT(instruction.hslSaturationF(),
              LookOf(Kind::AUTO_READING, false).bubble.hslSaturationF() / 2);
    EXPECT_LT(instruction.hslSaturationF(),
              LookOf(Kind::MODERATOR_READING, false).bubble.hslSaturationF() / 2);
}

TEST_F(MessageRowLook, FullWidthSpacesAtTheStart_RowText_KeepsTheirWidth) {
    const UiElement row = Row(Kind::MODERATOR_READING);
    QQuickItem* text = RowFactory::TextOf(row).Item();
    text->setProperty("text", Jovanta::Presenter::ScriptTextToStyledText("青"));
    const qreal one = text->property("contentWidth").toReal();
    text->setProperty("text", Jovanta::Presenter::ScriptTextToStyledText("　　青"));
    EXPECT_NEAR(text->property("contentWidth").toReal(), 3 * one, one * 0.1);
    text->setProperty("text", Jovanta::Presenter::ScriptTextToStyledText("青\n　　青"));
    EXPECT_NEAR(text->property("contentWidth").toReal(), 3 * one, one * 0.1)
        << "the spaces at the start of the second line";
}

} // namespace
