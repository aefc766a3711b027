#pragma once

#include "jovanta/platform/TimedStep.h"
#include "jovanta/screens/content/StepStarter.h"
#include "jovanta/scripts/enum/AutoTransitionType.h"
#include "jovanta/scripts/WaitItem.h"

#include <cstddef>
#include <functional>
#include <variant>
#include <vector>

namespace Jovanta::Presenter {

/// The resume position of one paged list, which `ResetCoroutine` sets back to 0.
class PagePosition {
public:
    virtual ~PagePosition() = default;
    [[nodiscard]] std::size_t Position() const { return m_position; }
    void ResetPosition() { m_position = 0; }

protected:
    std::size_t m_position = 0;
};

/// The walk of one script list in pages (`SetContentMessage`, `SetOptionButton`,
/// `SetEffectButton`, `SetNextButton`): items are applied from the resume position; a wait item
/// stores the position after it and starts `AutoTransition`, which after the wait turns the page
/// (the screen's page action for this list's `AutoTransitionType`) and walks on. The end of the
/// list sets the position back to 0.
template <class Item> class PagedList final : public PagePosition {
public:
    using List = std::vector<std::variant<Item, Utility::WaitItem>>;
    using Type = Utility::Enum::AutoTransitionType;

    /// `apply` shows one item; `turnPage` runs when a wait is over, before the walk goes on;
    /// `start` starts the `AutoTransition` steps (into `coroutineList` where the screen keeps one);
    /// `pageShown` runs once the items of a turned page are shown.
    PagedList(Type type, std::function<void(const Item&)> apply, std::function<void()> turnPage,
              StepStarter start, std::function<void()> pageShown = {})
        : m_type(type), m_apply(std::move(apply)), m_turnPage(std::move(turnPage)),
          m_start(std::move(start)), m_pageShown(std::move(pageShown)) {}

    void Walk(const List& list) {
        if (m_position > list.size()) {
            m_position = 0;
        }
        for (std::size_t i = m_position; i < list.size(); ++i) {
            if (const auto* wait = std::get_if<Utility::WaitItem>(&list[i])) {
                m_position = i + 1;
                m_start(AutoTransition(wait->seconds, list));
                return;
            }
            m_apply(std::get<Item>(list[i]));
        }
        m_position = 0;
    }

    [[nodiscard]] Type AutoTransitionType() const { return m_type; }

private:
    Platform::TimedStep AutoTransition(float waitTime, List list) {
        co_await Platform::Seconds(waitTime);
        if (m_turnPage) {
            m_turnPage();
        }
        Walk(list);
        if (m_pageShown) {
            m_pageShown();
        }
    }

    Type m_type;
    std::function<void(const Item&)> m_apply;
    std::function<void()> m_turnPage;
    StepStarter m_start;
    std::function<void()> m_pageShown;
};

} // namespace Jovanta::Presenter
