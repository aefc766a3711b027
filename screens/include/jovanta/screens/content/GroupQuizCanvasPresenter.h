#pragma once

#include "jovanta/screens/content/QuizStyleCanvasPresenter.h"

namespace Jovanta::Presenter {

/// The group quiz's screen: the quiz's screen with the group quiz's script.
class GroupQuizCanvasPresenter final : public QuizStyleCanvasPresenter {
public:
    /// The ending step.
    static constexpr int kEndingProgress = 10120;
    /// `adLibMarks` are shared with the option menu.
    GroupQuizCanvasPresenter(ScreenTransition::GameViewManager& manager, AdLibMarks& adLibMarks);

    static const ScreenTransition::ElementTable& Elements();
};

} // namespace Jovanta::Presenter
