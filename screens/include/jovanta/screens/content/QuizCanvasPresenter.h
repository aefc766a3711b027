#pragma once

#include "jovanta/screens/content/AdLibModalOpened.h"
#include "jovanta/screens/content/QuizStyleCanvasPresenter.h"

namespace Jovanta::Presenter {

/// The all-guest quiz's screen.
class QuizCanvasPresenter final : public QuizStyleCanvasPresenter {
public:
    /// The ending step.
    static constexpr int kEndingProgress = 10120;
    /// The class's ad-lib prompt mark, shared with the option menu.
    static inline std::atomic<bool>& adLibModalOpened = AdLibModalOpened::quiz;

    explicit QuizCanvasPresenter(ScreenTransition::GameViewManager& manager);

    static const ScreenTransition::ElementTable& Elements();
};

} // namespace Jovanta::Presenter
