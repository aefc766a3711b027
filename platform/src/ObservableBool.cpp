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
};

struct Notification {
    std::uint64_t ticket;
    std::uint64_t sequence;
    bool value;
    // 0: a change for every observer; otherwise the first value for that observer only.
    std::uint64_t onlyFor;
    // Whether the thread that queued it waits for its delivery (and will deliver it itself
    // when nobody else does). Items queued from inside a notification have no waiter.
    bool awaited;
};

// How many notifications (of any property) the current thread is delivering right now.
thread_local int t_deliveryDepth = 0;

} // namespace

// Changes are queued in order and delivered by one thread at a time, the dispatcher. A thread
// that sets the value (or subscribes) outside any notification waits until its own item has
// been delivered, and delivers the queue itself whenever no one else does; it never delivers
// past its own item unless the item after it has nobody waiting for it, so no thread is kept
// busy with other threads' changes. A value set from inside a notification is only queued and
// is delivered right after the current notification by the dispatcher, which keeps the order of
// notifications equal to the order of changes and lets a callback reset the flag safely.
struct ObservableBool::State {
    std::mutex mutex;
    std::condition_variable progress;
    bool value;
    std::uint64_t sequence = 0;
    std::uint64_t nextTicket = 1;
    std::uint64_t deliveredTicket = 0;
    std::uint64_t nextObserverId = 1;
    std::vector<std::shared_ptr<Observer>> observers;
    std::deque<Notification> queue;
    bool dispatching = false;
    std::thread::id dispatcher;
    const Observer* inFlight = nullptr;

    explicit State(bool initial) : value(initial) {}

    bool DispatchingHere() const { return dispatching && dispatcher == std::this_thread::get_id(); }

    // Queues a notification and sees it delivered as the class comment says. Called with the
    // lock held; returns with it held.
    void Enqueue(std::unique_lock<std::mutex>& lock, std::uint64_t changeSequence, bool notified,
                 std::uint64_t onlyFor) {
        const bool here = DispatchingHere();
        const bool awaited = !here && t_deliveryDepth == 0;
        const std::uint64_t ticket = nextTicket++;
        queue.push_back({ticket, changeSequence, notified, onlyFor, awaited});
        if (here) {
            return;
        }
        if (!awaited) {
            if (!dispatching) {
                Dispatch(lock, ticket);
            }
            return;
        }
        while (deliveredTicket < ticket) {
            if (!dispatching) {
                Dispatch(lock, ticket);
            } else {
                progress.wait(lock);
            }
        }
    }

    void Dispatch(std::unique_lock<std::mutex>& lock, std::uint64_t target) {
        dispatching = true;
        dispatcher = std::this_thread::get_id();
        while (!queue.empty()) {
            const Notification notification = queue.front();
            if (notification.ticket > target && notification.awaited) {
                break;
            }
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
                progress.notify_all();
            }
            deliveredTicket = notification.ticket;
            progress.notify_all();
        }
        dispatching = false;
        progress.notify_all();
    }

    static void Deliver(const Observer& observer, bool value) {
        ++t_deliveryDepth;
        try {
            observer.callback(value);
        } catch (const std::exception& e) {
            qCWarning(Detail::platformLog, "A flag observer failed: %s", e.what());
        } catch (...) {
            qCWarning(Detail::platformLog, "A flag observer failed with an unknown exception");
        }
        --t_deliveryDepth;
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
            progress.wait(lock, [&] { return inFlight != observer.get(); });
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
    state->Enqueue(lock, ++state->sequence, value, 0);
}

Subscription ObservableBool::Subscribe(std::function<void(bool)> observer) {
    const auto state = m_state;
    std::unique_lock lock(state->mutex);
    const std::uint64_t id = state->nextObserverId++;
    state->observers.push_back(
        std::make_shared<Observer>(Observer{id, std::move(observer), state->sequence}));
    state->Enqueue(lock, state->sequence, state->value, id);
    return Subscription([weak = std::weak_ptr<State>(state), id] {
        if (auto alive = weak.lock()) {
            alive->Unsubscribe(id);
        }
    });
}

} // namespace Jovanta::Platform
