#pragma once

#include <atomic>
#include <functional>

namespace Jovanta::Presenter {

/// The ad-lib answer prompt of a quiz-type screen: at the script's ad-lib step it opens the
/// option menu for the answer once (`AdLibQuiz`), marking the screen class's shared
/// `adLibModalOpened`, which the option menu clears when the moderator confirms the answer.
class AdLibPrompt {
public:
    /// `isAdlibQuiz` and `doAdlibSelectInit` are the script's; `open` opens the option menu.
    AdLibPrompt(std::atomic<bool>& adLibModalOpened, std::function<bool(int)> isAdlibQuiz,
                std::function<bool(int)> doAdlibSelectInit, std::function<void()> open)
        : m_opened(adLibModalOpened), m_isAdlibQuiz(std::move(isAdlibQuiz)),
          m_doAdlibSelectInit(std::move(doAdlibSelectInit)), m_open(std::move(open)) {}

    /// Screen start: the class's mark is cleared.
    void Start() { m_opened = false; }
    /// A rebuild at `progress` clears `AdlibSelectDone` where the script says so.
    void OnRebuild(int progress) {
        if (AdlibSelectDone && m_doAdlibSelectInit(progress)) {
            AdlibSelectDone = false;
        }
    }
    /// `AdLibQuiz()`, after every rebuild.
    void AdLibQuiz(int progress) {
        if (!m_opened && !AdlibSelectDone && m_isAdlibQuiz(progress)) {
            m_opened = true;
            m_open();
            AdlibSelectDone = true;
        }
    }
    [[nodiscard]] bool SelectDone() const { return AdlibSelectDone; }

private:
    std::atomic<bool>& m_opened;
    std::function<bool(int)> m_isAdlibQuiz;
    std::function<bool(int)> m_doAdlibSelectInit;
    std::function<void()> m_open;
    bool AdlibSelectDone = false;
};

} // namespace Jovanta::Presenter
