#pragma once

#include "jovanta/screens/content/PagedList.h"
#include "jovanta/screens/content/StepStarter.h"
#include "jovanta/scripts/ContentsMessage.h"

namespace Jovanta::Presenter {

/// How a content screen lights and dims its lines: each line gets its row through the screen's
/// row factory; the scheme decides what the line's timing does to the row's overlay.
class LineScheme {
public:
    virtual ~LineScheme() = default;

    /// Appends the row of `line` (nothing for a kind the screen skips).
    virtual void Show(const Utility::ContentsMessage& line) = 0;
    /// Destroys every row and forgets them (`InitContentMessage`).
    virtual void Clear() = 0;

    /// The script's message list in pages over this scheme: each line shown, each turn of a page
    /// clearing the rows.
    PagedList<Utility::ContentsMessage> Pages(StepStarter start) {
        return {Utility::Enum::AutoTransitionType::CONTENTS_MESSAGE,
                [this](const Utility::ContentsMessage& line) { Show(line); }, [this] { Clear(); },
                std::move(start)};
    }
};

} // namespace Jovanta::Presenter
