/*
 * Runs the point stepper for a reversal chance and writes the result to the question. Show loads
 * the starting value and wires the two buttons; taps arrive through Tap and holds through the
 * button controllers, and both end in ChangePointNum. ChangeChanceSetting then sends the value to
 * the model. The stepper's value is kept in the points shown on screen, so it is scaled down where
 * the group quiz stores it.
 */
#include "ChanceMenu.h"

#include "ChancePoint.h"
#include "jovanta/model/ModeratorModel.h"
#include "jovanta/util/JovantaUtility.h"
#include "jovanta/wire/enum/QuestionType.h"
#include "OptionMenuPaths.h"
#include "OptionTexts.h"
#include "RunningContent.h"

#include <utility>

namespace Jovanta::Presenter::Internal {

using namespace OptionMenuPaths;
using Platform::UiElement;
using Server::Enum::ContentsType;
using Server::Enum::QuestionType;

namespace {

// In stored units: ChangeChanceSetting writes these two values as they are, without the scale.
constexpr int kNormalPoint = 1;
constexpr int kTeamNormalPoint = 10;

QString FullWidth(int number) {
    return Utility::JovantaUtility::ChangeNumToFullWidth(QString::number(number));
}

} // namespace

ChanceMenu::ChanceMenu(const OptionPanelContext& context, const OperationPanel& panel)
    : m_context(context), m_panel(panel), m_upButton(context.loop), m_downButton(context.loop) {}

void ChanceMenu::Show() {
    const RunningContent& content = m_context.content;
    const auto next = content.NextQuestion();
    const bool chance = next && next->kind == QuestionType::CHANCE;
    // Converts stored points to shown ones: with the group quiz's factor of ten, a stored 3 is
    // displayed as 30. Without a next question the text gets 0.
    const int shown = next ? next->point * ChancePointScale(content.Type()) : 0;
    m_panel.Show(QStringLiteral("最終問題"), ChanceText(chance, shown),
                 OperationPanel::kTallMenuHeight);
    m_context.root.Find(kSetting).SetActive(true);
    SetLongPressButton(PointStep::Up);
    SetLongPressButton(PointStep::Down);
    m_point = InitialChancePoint(content.Type(), next.get());
    m_pointText = m_context.root.Find(kPointNum);
    m_pointText.SetText(FullWidth(m_point));
}

void ChanceMenu::Tap(PointStep step) {
    // Reads and clears the flag in one go, so a hold that repeated swallows only the one click
    // that follows its release; the next tap steps again.
    if (!std::exchange(m_holdStepped, false)) {
        ChangePointNum(step == PointStep::Up);
    }
}

void ChanceMenu::ChangeChanceSetting(bool activate) const {
    Model::ModeratorModel& model = m_context.model;
    const ContentsType contents = m_context.content.Type();
    const QuestionType kind = activate ? QuestionType::CHANCE : QuestionType::NORMAL;
    switch (contents) {
    case ContentsType::TEAM_QUIZ:
        model.EditTeamQuestion(model.GetCurrentTeamQuizNum(), activate ? m_point : kTeamNormalPoint,
                               std::nullopt, kind);
        break;
    case ContentsType::GROUP_QUIZ:
        model.EditQuestion(model.GetCurrentGroupQuizNum(),
                           activate ? m_point / ChancePointScale(contents) : kNormalPoint,
                           std::nullopt, std::nullopt, kind);
        break;
    case ContentsType::QUIZ:
        model.EditQuestion(model.GetCurrentQuizNum(), activate ? m_point : kNormalPoint,
                           std::nullopt, std::nullopt, kind);
        break;
    default:
        break;
    }
}

void ChanceMenu::SetLongPressButton(PointStep step) {
    const bool up = step == PointStep::Up;
    // A display built again on the same overlay keeps the wiring of the first.
    bool& wired = up ? m_upWired : m_downWired;
    if (std::exchange(wired, true)) {
        return;
    }
    const UiElement button = m_context.root.Find(up ? kUpButton : kDownButton);
    Ui::ButtonController& controller = up ? m_upButton : m_downButton;
    button.OnPressDown(m_context.owner, [this, &controller, up] {
        // Each press starts clean, so a flag left by a hold whose release brought no click cannot
        // swallow a later tap.
        m_holdStepped = false;
        controller.PressButton([this](bool addNum) { ChangePointNum(addNum); }, up);
    });
    button.OnRelease(m_context.owner, [this, &controller] {
        // Asked before ReleaseButton, since that call ends the press whose repeating is in
        // question.
        m_holdStepped = controller.IsRepeating();
        controller.ReleaseButton();
    });
}

void ChanceMenu::ChangePointNum(bool addNum) {
    m_point = StepChancePoint(m_context.content.Type(), m_point, addNum);
    m_pointText.SetText(FullWidth(m_point));
}

} // namespace Jovanta::Presenter::Internal
