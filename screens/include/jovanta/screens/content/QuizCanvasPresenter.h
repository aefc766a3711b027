#pragma once

#include "jovanta/screens/content/QuizStyleCanvasPresenter.h"

namespace Jovanta::Presenter {

/// The all-guest quiz's screen.
class QuizCanvasPresenter final : public QuizStyleCanvasPresenter {
public:
    /// The ending step.
    static constexpr int kEndingProgress = 10120;
    /// `adLibMarks` are shared with the option menu.
    QuizCanvasPresenter(ScreenTransition::GameViewManager& manager, AdLibMarks& adLibMarks);

    static const ScreenTransition::ElementTable& Elements();
};

} // namespace Jovanta::Presenter
