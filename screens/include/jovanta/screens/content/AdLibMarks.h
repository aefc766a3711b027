#pragma once

#include "jovanta/wire/enum/ContentsType.h"

#include <set>

namespace Jovanta::Presenter {

/// Whether the ad-lib answer prompt of a quiz-type content is open, one mark per content. The
/// content's screen sets its mark when it opens the option menu for the answer; the option menu
/// clears the running content's mark when the moderator confirms the answer; each screen start
/// clears its own. The screens registered with one screen manager share one set, which outlives
/// any one screen object; another manager (a second window, another test) has its own.
/// Used on the user-interface thread only.
class AdLibMarks {
public:
    [[nodiscard]] bool IsOpen(Server::Enum::ContentsType contents) const {
        return m_open.contains(contents);
    }
    void Open(Server::Enum::ContentsType contents) { m_open.insert(contents); }
    void Clear(Server::Enum::ContentsType contents) { m_open.erase(contents); }

private:
    std::set<Server::Enum::ContentsType> m_open;
};

} // namespace Jovanta::Presenter
