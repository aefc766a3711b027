/*
 * Fills the operation panel for four yes-or-no menus and carries out their commands. The Show
 * methods only set heading, question and box height from the model's present state; the remaining
 * methods send the change to the model. Nothing is remembered between the two steps, so each
 * command reads the running content afresh.
 */
#include "ContentOperationMenus.h"

#include "jovanta/model/ModeratorModel.h"
#include "jovanta/wire/enum/ContentsOperationType.h"
#include "jovanta/wire/enum/QuestionType.h"
#include "OptionTexts.h"
#include "RunningContent.h"

namespace Jovanta::Presenter::Internal {

using Server::Enum::ContentsOperationType;
using Server::Enum::QuestionType;

namespace {

constexpr int kBonusPoint = 2;
constexpr int kNormalPoint = 1;

} // namespace

void ContentOperationMenus::ShowRankingDisplay() const {
    m_panel.Show(QStringLiteral("中間発表"),
                 QStringLiteral("中間発表として\r\nランキングをスクリーンに\r\n表示しますか？"),
                 OperationPanel::kMenuHeight);
    // The two menus that send a contents operation, this one and the skip, pass their Yes button
    // through EnableRunButton with the running content; the bonus and order menus, which edit
    // settings, do not.
    EnableRunButton(m_panel.YesButton(), m_context.content);
}

void ContentOperationMenus::ShowSkip() const {
    m_panel.Show(QStringLiteral("最終問題にスキップ"),
                 QStringLiteral("次の問題を最終問題まで\r\nスキップしますか？"),
                 OperationPanel::kShortMenuHeight);
    EnableRunButton(m_panel.YesButton(), m_context.content);
}

void ContentOperationMenus::ShowBonus() const {
    const auto next = m_context.content.NextQuestion();
    // Without a next question the text is built for "no bonus" and 0 points.
    const bool bonus = next && next->kind == QuestionType::BONUS;
    m_panel.Show(QStringLiteral("ボーナス問題"), BonusText(bonus, next ? next->point : 0),
                 OperationPanel::kTallMenuHeight);
}

void ContentOperationMenus::ShowRankingReverse() const {
    m_panel.Show(QStringLiteral("発表順入替"),
                 RankingReverseText(m_context.model.GetRankingReverse()),
                 OperationPanel::kTallMenuHeight);
}

void ContentOperationMenus::DisplayRanking() const {
    const RunningContent& content = m_context.content;
    if (content.IsQuizOrGroupQuiz()) {
        m_context.model.MngContents(content.Type(), ContentsOperationType::RANKING_DISPLAY, -1);
    }
}

void ContentOperationMenus::SkipToLastQuestion() const {
    m_context.model.MngContents(m_context.content.Type(),
                                ContentsOperationType::SKIP_LAST_QUESTION);
}

// Points and kind are sent together, 2 with BONUS or 1 with NORMAL, so switching the bonus off
// also takes back the doubled points.
void ContentOperationMenus::ChangeBonusSetting(bool activate) const {
    const RunningContent& content = m_context.content;
    const int index = content.IsQuizOrGroupQuiz() ? content.CurrentQuestionNum() : 0;
    m_context.model.EditQuestion(index, activate ? kBonusPoint : kNormalPoint, std::nullopt,
                                 std::nullopt,
                                 activate ? QuestionType::BONUS : QuestionType::NORMAL);
}

void ContentOperationMenus::ChangeRankingReverse() const {
    // Negates what the model holds at the moment of the call, not what ShowRankingReverse
    // displayed earlier.
    m_context.model.EditRankingReverse(!m_context.model.GetRankingReverse());
}

} // namespace Jovanta::Presenter::Internal
