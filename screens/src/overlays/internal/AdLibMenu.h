#pragma once

#include "jovanta/screens/content/AdLibMarks.h"
#include "jovanta/wire/data/Question.h"
#include "jovanta/wire/enum/Button.h"
#include "OptionPanelContext.h"

#include <memory>
#include <vector>

namespace Jovanta::Presenter::Internal {

/// The ad-lib menu: one answer button per choice of the running question, for the moderator to
/// name the correct answer of a question that has none fixed.
class AdLibMenu {
public:
    /// `adLibMarks` are the content screens' marks of an open prompt.
    AdLibMenu(const OptionPanelContext& context, AdLibMarks& adLibMarks)
        : m_context(context), m_adLibMarks(adLibMarks) {}

    void Show();
    /// Marks `button`'s answer as the chosen one.
    void SelectAdLibAnswer(Server::Enum::Button button);
    /// Sends the chosen answer (without the question's choices there is none to send) and
    /// clears the running content's mark of an open prompt.
    void Decide();

    [[nodiscard]] Server::Enum::Button Answer() const { return m_answer; }

private:
    /// The question of the running ad-lib step; none when the code or the question is unknown.
    [[nodiscard]] std::shared_ptr<const Server::DataType::Question> RunningQuestion() const;
    /// The answer button of choice `index` (0 for "Ａ"), whose text is `detail`.
    Platform::UiElement AddAnswerButton(const Platform::UiElement& menu, int index,
                                        const QString& detail);

    OptionPanelContext m_context;
    AdLibMarks& m_adLibMarks;
    Server::Enum::Button m_answer = Server::Enum::Button::A_BUTTON;
    std::vector<Platform::UiElement> m_buttons;
};

} // namespace Jovanta::Presenter::Internal
