#pragma once

#include "jovanta/platform/Subscription.h"

#include <functional>
#include <memory>

namespace Jovanta::Platform {

/// An observable boolean property. A subscriber receives the current value at once when it
/// subscribes and afterwards every change; setting the value it already holds notifies nobody.
///
/// Safe to use from any thread. Notifications of one property are delivered one at a time and in
/// the order of the changes. Set, called outside any notification, returns once its change has
/// reached every subscriber (delivered by the calling thread, or by another thread delivering at
/// the same moment). A subscriber may set the property inside its own callback (the usual "note
/// the event and reset the flag" pattern): the new value is delivered to every subscriber right
/// after the current notification; nothing deadlocks and nothing is lost. Dropping a subscription
/// waits for a notification of it that is running on another thread, so once the token is gone
/// the callback is never running and never called again. Callbacks must be short and must not
/// wait for other threads.
class ObservableBool {
public:
    explicit ObservableBool(bool initial = false);
    ~ObservableBool();
    ObservableBool(const ObservableBool&) = delete;
    ObservableBool& operator=(const ObservableBool&) = delete;

    bool Value() const;
    void Set(bool value);

    /// Calls `observer` with the current value, then with every change, until the token is
    /// dropped. Outside any notification the first call has happened when this returns; from
    /// inside a notification it may come right after that notification instead.
    Subscription Subscribe(std::function<void(bool)> observer);

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace Jovanta::Platform
