#pragma once

#include "jovanta/platform/Subscription.h"

#include <functional>
#include <map>
#include <memory>

namespace Jovanta::Ui {

/// Values a control emits to whoever listens, on the user-interface thread. A listener added
/// while a value is delivered first hears the next one; a dropped token is never called again.
template <class T> class EventStream {
public:
    using Observer = std::function<void(const T&)>;

    [[nodiscard]] Platform::Subscription Subscribe(Observer observer) {
        const int id = m_state->nextId++;
        m_state->observers.emplace(id, std::move(observer));
        return Platform::Subscription([weak = std::weak_ptr<State>(m_state), id] {
            if (const auto state = weak.lock()) {
                state->observers.erase(id);
            }
        });
    }

    void Emit(const T& value) const {
        // A copy, so a listener may subscribe or unsubscribe while it is called.
        const auto observers = m_state->observers;
        for (const auto& [id, observer] : observers) {
            if (m_state->observers.contains(id)) {
                observer(value);
            }
        }
    }

private:
    struct State {
        std::map<int, Observer> observers;
        int nextId = 0;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace Jovanta::Ui
