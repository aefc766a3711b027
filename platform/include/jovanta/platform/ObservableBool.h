#pragma once

#include "jovanta/platform/Subscription.h"

#include <functional>
#include <memory>

namespace Jovanta::Platform {

/// An observable boolean property. A subscriber receives the current value at once when it
/// subscribes and afterwards every change; setting the value it already holds notifies nobody.
///
/// Safe to use from any thread. Notifications of one property are delivered one at a time, in
/// the order of the changes, on the thread that set the value (or on the thread already
/// delivering when several threads set it at once). A subscriber may set the property inside its
/// own callback (the usual "note the event and reset the flag" pattern): the new value is
/// delivered to every subscriber after the current notification, nothing deadlocks and nothing
/// is lost. Dropping a subscription waits for a notification of it that is running on another
/// thread, so once the token is gone the callback is never running and never called again.
class ObservableBool {
public:
    explicit ObservableBool(bool initial = false);
    ~ObservableBool();
    ObservableBool(const ObservableBool&) = delete;
    ObservableBool& operator=(const ObservableBool&) = delete;

    bool Value() const;
    void Set(bool value);

    /// Calls `observer` with the current value before returning (unless called from inside a
    /// notification of this property on the same thread: then right after that notification),
    /// then with every change, until the token is dropped.
    Subscription Subscribe(std::function<void(bool)> observer);

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace Jovanta::Platform
