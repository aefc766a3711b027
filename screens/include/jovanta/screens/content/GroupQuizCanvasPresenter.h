#pragma once

#include "jovanta/screens/content/AdLibModalOpened.h"
#include "jovanta/screens/content/QuizStyleCanvasPresenter.h"

namespace Jovanta::Presenter {

/// The group quiz's screen: the quiz's screen with the group quiz's script.
class GroupQuizCanvasPresenter final : public QuizStyleCanvasPresenter {
public:
    /// The ending step.
    static constexpr int kEndingProgress = 10120;
    /// The class's ad-lib prompt mark, shared with the option menu.
    static inline std::atomic<bool>& adLibModalOpened = AdLibModalOpened::groupQuiz;

    explicit GroupQuizCanvasPresenter(ScreenTransition::GameViewManager& manager);

    static const ScreenTransition::ElementTable& Elements();
};

} // namespace Jovanta::Presenter
