/*
 * Lets the moderator pick a prize picture and send it to the screen. Show rebuilds the buttons
 * from the running content's prizes and chooses the first. A press goes to SelectReward, which
 * moves the mark and stores the number, and IntroduceRewards sends the stored number. The mark and
 * m_rewardNo have to change together, because the mark is what shows the choice.
 */
#include "PrizeMenu.h"

#include "jovanta/model/ModeratorModel.h"
#include "jovanta/platform/ui/UiTemplates.h"
#include "jovanta/util/JovantaUtility.h"
#include "jovanta/wire/enum/ContentsOperationType.h"
#include "OptionMenuPaths.h"
#include "RunningContent.h"

namespace Jovanta::Presenter::Internal {

using namespace OptionMenuPaths;
using Platform::UiElement;

void PrizeMenu::Show() {
    const UiElement& root = m_context.root;
    root.Find(kOptionTitle).SetText(QStringLiteral("賞品紹介"));
    const UiElement content = root.Find(kMenuContent);
    content.SetActive(true);
    // Removes the elements made by an earlier Show; the list is then emptied so that
    // MoveSelectedLine no longer visits them.
    for (UiElement& button : m_imageButtons) {
        button.Destroy();
    }
    m_imageButtons.clear();
    const std::vector<std::string> rewards = m_context.content.Rewards();
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        UiElement button = m_context.templates.Instantiate(kImageButton, content);
        // Prizes count from 1 while the vector starts at 0, so rewards[2] is prize 3.
        const int number = static_cast<int>(i) + 1;
        button.Find(kNumberText).SetText(QString::number(number));
        button.Find(kImageButtonImage)
            .SetPicture(
                Utility::JovantaUtility::Base64ToTexture2D(QString::fromStdString(rewards[i])));
        button.Find(kSelectedLine).SetActive(i == 0);
        // The number is captured by value because it ends with this pass of the loop. `this` is a
        // bare pointer, so the menu must stay at its address while the buttons can be pressed.
        button.Find(kImageButtonButton).OnPress(m_context.owner, [this, number] {
            SelectReward(number);
        });
        m_imageButtons.push_back(button);
    }
    // Must agree with the mark set on the first button above.
    m_rewardNo = 1;
    EnableRunButton(m_panel.EnterButton(), m_context.content);
}

void PrizeMenu::SelectReward(int no) {
    MoveSelectedLine(m_imageButtons, kNumberText, QString::number(no));
    m_rewardNo = no;
}

void PrizeMenu::IntroduceRewards() const {
    // The type is the one read at the content's last Refresh; the two optional arguments before
    // the prize number are left unset.
    m_context.model.MngContents(m_context.content.Type(),
                                Server::Enum::ContentsOperationType::PRIZE_DISPLAY, std::nullopt,
                                std::nullopt, m_rewardNo);
}

} // namespace Jovanta::Presenter::Internal
