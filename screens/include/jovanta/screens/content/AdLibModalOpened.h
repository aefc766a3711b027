#pragma once

#include <atomic>

namespace Jovanta::Presenter {

/// Whether a quiz-type content screen's ad-lib answer prompt is open, one mark per screen class.
/// The screen sets its mark when it opens the option menu for the answer; the option menu clears it
/// when the moderator confirms the answer. The marks outlive a screen object; each screen start
/// clears its own, and RegisterScreens clears all of them.
struct AdLibModalOpened {
    static inline std::atomic<bool> quiz{false};
    static inline std::atomic<bool> teamQuiz{false};
    static inline std::atomic<bool> groupQuiz{false};

    static void ResetAll() {
        quiz = false;
        teamQuiz = false;
        groupQuiz = false;
    }
};

} // namespace Jovanta::Presenter
