/*
 * Shows how many guests take part and lets the moderator switch that number on or off. Show sets
 * up the operation panel with the show and hide buttons in place of yes and no, fills in the count
 * and marks the stored setting. ShowParticipantsNum then passes a new choice to the model and
 * moves the mark.
 */
#include "ParticipantCountMenu.h"

#include "jovanta/model/ModeratorModel.h"
#include "OptionMenuPaths.h"

namespace Jovanta::Presenter::Internal {

using namespace OptionMenuPaths;

void ParticipantCountMenu::Show() const {
    m_panel.Show(QStringLiteral("参加ゲスト数表示"),
                 QStringLiteral("参加しているゲストの\r\n総数の表示設定を変更\r\nできます。"),
                 OperationPanel::kMenuHeight);
    m_panel.YesButton().SetActive(false);
    m_panel.NoButton().SetActive(false);
    m_panel.ShowButton().SetActive(true);
    m_panel.HideButton().SetActive(true);
    const Platform::UiElement& root = m_context.root;
    root.Find(kCloseButton).SetActive(true);
    root.Find(kCountShowImage).SetOpacity(1);
    // The guests taking part in the count; before the server names them, the party's guests.
    Model::ModeratorModel& model = m_context.model;
    const auto contents = model.GetContents();
    // A missing contents record and an empty joined list are treated alike: with nobody joined and
    // 80 guests in the party, the text is 80.
    const std::size_t participants = contents && !contents->joinedGuests.empty()
                                         ? contents->joinedGuests.size()
                                         : model.GetGuests().size();
    root.Find(kCountShowNumber).SetText(QString::number(participants));
    const auto config = model.GetPartyConfig();
    // Without a party config the hide button gets the mark.
    MarkShown(config && config->countShow.totalDisplay);
}

void ParticipantCountMenu::ShowParticipantsNum(bool activate) const {
    m_context.model.EditCountShow(activate);
    // Goes by the argument, not the party config, so the mark moves without reading the config
    // again.
    MarkShown(activate);
}

// Sets both lines from one flag, so that exactly one of the two buttons is marked.
void ParticipantCountMenu::MarkShown(bool shown) const {
    m_panel.ShowButton().Find(kSelectedLine).SetActive(shown);
    m_panel.HideButton().Find(kSelectedLine).SetActive(!shown);
}

} // namespace Jovanta::Presenter::Internal
