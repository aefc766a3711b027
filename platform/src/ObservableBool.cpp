#include "jovanta/platform/ObservableBool.h"

#include "internal/Logging.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace Jovanta::Platform {

namespace {

struct Observer {
    std::uint64_t id;
    std::function<void(bool)> callback;
    // Changes numbered up to this one happened before the subscription and are not delivered.
    std::uint64_t subscribedAt;
    bool active = true;
    bool initialDelivered = false;
};

struct Notification {
    std::uint64_t sequence;
    bool value;
    // 0: a change for every observer; otherwise the first value for that observer only.
    std::uint64_t onlyFor;
};

} // namespace

// Changes are queued and delivered by one thread at a time (the "dispatcher"). A Set made while
// another delivery runs only queues, which keeps the order of notifications equal to the order
// of changes for every observer and lets a callback set the flag without recursion or deadlock.
struct ObservableBool::State {
    std::mutex mutex;
    std::condition_variable delivered;
    bool value;
    std::uint64_t sequence = 0;
    std::uint64_t nextObserverId = 1;
    std::vector<std::shared_ptr<Observer>> observers;
    std::deque<Notification> queue;
    bool dispatching = false;
    std::thread::id dispatcher;
    const Observer* inFlight = nullptr;

    explicit State(bool initial) : value(initial) {}

    bool DispatchingHere() const { return dispatching && dispatcher == std::this_thread::get_id(); }

    // Called with the lock held; returns with it held.
    void Dispatch(std::unique_lock<std::mutex>& lock) {
        if (dispatching) {
            return;
        }
        dispatching = true;
        dispatcher = std::this_thread::get_id();
        while (!queue.empty()) {
            const Notification notification = queue.front();
            queue.pop_front();
            const auto recipients = observers;
            for (const auto& observer : recipients) {
                const bool wanted = notification.onlyFor == 0
                                        ? notification.sequence > observer->subscribedAt
                                        : notification.onlyFor == observer->id;
                if (!observer->active || !wanted) {
                    continue;
                }
                inFlight = observer.get();
                lock.unlock();
                Deliver(*observer, notification.value);
                lock.lock();
                inFlight = nullptr;
                if (notification.onlyFor != 0) {
                    observer->initialDelivered = true;
                }
                delivered.notify_all();
            }
        }
        dispatching = false;
        delivered.notify_all();
    }

    static void Deliver(const Observer& observer, bool value) {
        try {
            observer.callback(value);
        } catch (const std::exception& e) {
            qCWarning(Detail::platformLog, "A flag observer failed: %s", e.what());
        } catch (...) {
            qCWarning(Detail::platformLog, "A flag observer failed with an unknown exception");
        }
    }

    void Unsubscribe(std::uint64_t id) {
        std::unique_lock lock(mutex);
        std::shared_ptr<Observer> observer;
        for (auto it = observers.begin(); it != observers.end(); ++it) {
            if ((*it)->id == id) {
                observer = *it;
                observers.erase(it);
                break;
            }
        }
        if (!observer) {
            return;
        }
        observer->active = false;
        // A callback running on this very thread (the caller is inside it) cannot be waited for.
        if (!DispatchingHere()) {
            delivered.wait(lock, [&] { return inFlight != observer.get(); });
        }
    }
};

ObservableBool::ObservableBool(bool initial) : m_state(std::make_shared<State>(initial)) {}

ObservableBool::~ObservableBool() = default;

bool ObservableBool::Value() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->value;
}

void ObservableBool::Set(bool value) {
    // Keeps the state alive while this thread delivers, even if the property goes away meanwhile.
    const auto state = m_state;
    std::unique_lock lock(state->mutex);
    if (state->value == value) {
        return;
    }
    state->value = value;
    state->queue.push_back({++state->sequence, value, 0});
    state->Dispatch(lock);
}

Subscription ObservableBool::Subscribe(std::function<void(bool)> observer) {
    const auto state = m_state;
    std::unique_lock lock(state->mutex);
    const std::uint64_t id = state->nextObserverId++;
    auto entry = std::make_shared<Observer>(Observer{id, std::move(observer), state->sequence});
    state->observers.push_back(entry);
    state->queue.push_back({state->sequence, state->value, id});
    if (!state->DispatchingHere()) {
        state->Dispatch(lock);
        // Another thread may be the dispatcher: wait until it has given this observer its value.
        state->delivered.wait(lock, [&] { return entry->initialDelivered || !entry->active; });
    }
    return Subscription([weak = std::weak_ptr<State>(state), id] {
        if (auto alive = weak.lock()) {
            alive->Unsubscribe(id);
        }
    });
}

} // namespace Jovanta::Platform
