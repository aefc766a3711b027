#pragma once

#include "jovanta/screens/content/AdLibMarks.h"

#include <functional>

namespace Jovanta::Presenter {

/// The ad-lib answer prompt of a quiz-type screen: at the script's ad-lib step it opens the
/// option menu for the answer once (`AdLibQuiz`), setting its content's ad-lib mark, which the
/// option menu clears when the moderator confirms the answer.
class AdLibPrompt {
public:
    /// `isAdlibQuiz` and `doAdlibSelectInit` are the script's; `open` opens the option menu.
    AdLibPrompt(AdLibMarks& marks, Server::Enum::ContentsType contents,
                std::function<bool(int)> isAdlibQuiz, std::function<bool(int)> doAdlibSelectInit,
                std::function<void()> open)
        : m_marks(marks), m_contents(contents), m_isAdlibQuiz(std::move(isAdlibQuiz)),
          m_doAdlibSelectInit(std::move(doAdlibSelectInit)), m_open(std::move(open)) {}

    /// Screen start: the content's mark is cleared.
    void Start() { m_marks.Clear(m_contents); }
    /// A rebuild at `progress` clears `AdlibSelectDone` where the script says so.
    void OnRebuild(int progress) {
        if (AdlibSelectDone && m_doAdlibSelectInit(progress)) {
            AdlibSelectDone = false;
        }
    }
    /// `AdLibQuiz()`, after every rebuild.
    void AdLibQuiz(int progress) {
        if (!m_marks.IsOpen(m_contents) && !AdlibSelectDone && m_isAdlibQuiz(progress)) {
            m_marks.Open(m_contents);
            m_open();
            AdlibSelectDone = true;
        }
    }
    [[nodiscard]] bool SelectDone() const { return AdlibSelectDone; }

private:
    AdLibMarks& m_marks;
    Server::Enum::ContentsType m_contents;
    std::function<bool(int)> m_isAdlibQuiz;
    std::function<bool(int)> m_doAdlibSelectInit;
    std::function<void()> m_open;
    bool AdlibSelectDone = false;
};

} // namespace Jovanta::Presenter
