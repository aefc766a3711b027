#include "jovanta/platform/FrameLoop.h"

#include "internal/Logging.h"
#include "internal/RestPlan.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <limits>
#include <mutex>
#include <optional>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <vector>

namespace Jovanta::Platform {

namespace {

// Time is kept in whole nanoseconds so that waits resume on exactly the frame arithmetic says
// (18 frames of 1/60 s really are 0.3 s), not one frame late because of rounding.
std::int64_t ToNanoseconds(double seconds) {
    return seconds > 0 ? static_cast<std::int64_t>(std::llround(seconds * 1e9)) : 0;
}

constexpr std::int64_t kFixedStepNs = 20'000'000;
constexpr int kFrameIntervalMs = static_cast<int>(FrameLoop::kFrameInterval * 1000);
constexpr int kAnyNumberOfSteps = std::numeric_limits<int>::max();

// The events after which a frame may find something changed: a press or a key, a call handed over
// from another thread or queued by a handler, the window's size. Timers and sockets (the in-process
// stand-in server's among them) change nothing a frame looks at.
bool IsChange(const QEvent& event) {
    if (event.isInputEvent()) {
        return true;
    }
    switch (event.type()) {
    case QEvent::MetaCall:
    case QEvent::Resize:
    case QEvent::Expose:
    case QEvent::Show:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        return true;
    default:
        return false;
    }
}

template <class F> void RunGuarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        qCWarning(Detail::platformLog, "%s failed: %s", what, e.what());
    } catch (...) {
        qCWarning(Detail::platformLog, "%s failed with an unknown exception", what);
    }
}

// Sees every event delivered on the application's thread, before its receiver does.
class ChangeWatch : public QObject {
public:
    ChangeWatch(std::function<void()> onChange, QObject* parent)
        : QObject(parent), m_onChange(std::move(onChange)) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (IsChange(*event)) {
            m_onChange();
        }
        return false;
    }

private:
    std::function<void()> m_onChange;
};

// A wake asked for by another thread: an event of a type of its own that carries nothing, so the
// only state handed between the threads is the loop's atomics (a queued call's captures would be
// handed over through the toolkit's queue lock, which race checkers cannot see).
const QEvent::Type kWake = static_cast<QEvent::Type>(QEvent::registerEventType());

class WakeReceiver : public QObject {
public:
    WakeReceiver(std::function<void()> onWake, QObject* parent)
        : QObject(parent), m_onWake(std::move(onWake)) {}

protected:
    void customEvent(QEvent*) override { m_onWake(); }

private:
    std::function<void()> m_onWake;
};

} // namespace

struct FrameLoop::State {
    struct Callback {
        std::uint64_t id;
        // Shared so that a callback keeps existing while it runs, even when it unregisters
        // itself or when registrations made by it grow the list.
        std::shared_ptr<std::function<void()>> function;
    };
    struct Delayed {
        std::int64_t dueNs;
        std::int64_t registeredFrame;
        std::uint64_t order;
        std::function<void()> action;
    };

    std::int64_t timeNs = 0;
    std::int64_t deltaNs = 0;
    std::int64_t fixedAccumulatorNs = 0;
    std::int64_t frameCount = 0;
    std::uint64_t nextId = 1;
    std::uint64_t nextOrder = 1;
    int iterating = 0;
    bool inFrame = false;
    std::vector<Callback> frameCallbacks;
    std::vector<Callback> fixedCallbacks;
    std::vector<Delayed> delayed;

    QPointer<QTimer> timer;
    QElapsedTimer clock;
    std::int64_t lastTickNs = 0;

    // Resting. `resting` and `wakeRequested` are read and written by any thread (Wake); the rest
    // by the loop's thread only.
    std::atomic<bool> resting{false};
    std::atomic<bool> wakeRequested{false};
    std::atomic<bool> wakePosted{false};
    std::mutex wakeTargetMutex;
    QObject* wakeTarget = nullptr;
    bool changeSeen = false;
    bool frameEndsRest = false;
    int idleFrames = 0;
    int keepAwake = 0;

    Subscription Add(std::vector<Callback>& list, std::function<void()> callback,
                     const std::shared_ptr<State>& self) {
        const std::uint64_t id = nextId++;
        list.push_back({id, std::make_shared<std::function<void()>>(std::move(callback))});
        Nudge();
        const bool fixed = &list == &fixedCallbacks;
        return Subscription([weak = std::weak_ptr<State>(self), id, fixed] {
            if (auto state = weak.lock()) {
                state->Remove(fixed ? state->fixedCallbacks : state->frameCallbacks, id);
            }
        });
    }

    void Remove(std::vector<Callback>& list, std::uint64_t id) {
        for (auto& entry : list) {
            if (entry.id == id) {
                entry.function.reset();
            }
        }
        if (iterating == 0) {
            Compact(list);
        }
    }

    static void Compact(std::vector<Callback>& list) {
        std::erase_if(list, [](const Callback& entry) { return !entry.function; });
    }

    void RunList(std::vector<Callback>& list, const char* what) {
        ++iterating;
        // Only the callbacks registered before this pass run in it.
        const std::size_t count = list.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (auto function = list[i].function) {
                RunGuarded(what, *function);
            }
        }
        --iterating;
        if (iterating == 0) {
            Compact(list);
        }
    }

    void RunDueActions() {
        std::vector<Delayed> due;
        std::vector<Delayed> later;
        for (auto& entry : delayed) {
            const bool isDue = entry.registeredFrame < frameCount && entry.dueNs <= timeNs;
            (isDue ? due : later).push_back(std::move(entry));
        }
        // Actions scheduled by the ones about to run land in `delayed` and wait for a later frame.
        delayed.swap(later);
        std::sort(due.begin(), due.end(), [](const Delayed& a, const Delayed& b) {
            return a.dueNs != b.dueNs ? a.dueNs < b.dueNs : a.order < b.order;
        });
        for (auto& entry : due) {
            RunGuarded("Delayed frame action", entry.action);
        }
    }

    void Frame(std::int64_t deltaNanoseconds, int maxFixedSteps = kAnyNumberOfSteps) {
        if (inFrame) {
            qCWarning(Detail::platformLog, "A frame was started from inside a frame; ignored");
            return;
        }
        inFrame = true;
        ++frameCount;
        deltaNs = deltaNanoseconds;
        timeNs += deltaNanoseconds;
        fixedAccumulatorNs += deltaNanoseconds;
        for (int steps = 0; fixedAccumulatorNs >= kFixedStepNs; ++steps) {
            if (steps == maxFixedSteps) {
                fixedAccumulatorNs %= kFixedStepNs;
                break;
            }
            fixedAccumulatorNs -= kFixedStepNs;
            RunList(fixedCallbacks, "Fixed step callback");
        }
        RunList(frameCallbacks, "Frame callback");
        RunDueActions();
        inFrame = false;
    }

    void Schedule(std::int64_t dueNs, std::function<void()> action) {
        delayed.push_back({dueNs, frameCount, nextOrder++, std::move(action)});
        Nudge();
    }

    // A frame of the timer: after a rest its delta may span the rest, and it runs the fixed step
    // once instead of once for every 20 ms slept (nothing that needs the step in time lets the
    // loop rest).
    void TimerFrame() {
        const bool endsRest = std::exchange(frameEndsRest, false);
        resting = false;
        const std::int64_t now = clock.nsecsElapsed();
        const std::int64_t delta = std::min(
            now - lastTickNs, ToNanoseconds(endsRest ? kMaxRestDeltaTime : kMaxTimerDeltaTime));
        lastTickNs = now;
        Frame(delta, endsRest ? 1 : kAnyNumberOfSteps);
        PlanNextFrame();
    }

    void PlanNextFrame() {
        if (!timer) {
            return;
        }
        const bool busy = std::exchange(changeSeen, false) | wakeRequested.exchange(false) |
                          (keepAwake > 0) | ActionDueNextFrame();
        idleFrames = busy ? 0 : idleFrames + 1;
        if (idleFrames < kIdleFramesBeforeRest) {
            Arm(kFrameIntervalMs);
            return;
        }
        resting = true;
        // A wake from another thread between the look above and `resting` saw no rest to end.
        if (wakeRequested.load()) {
            resting = false;
            Arm(kFrameIntervalMs);
            return;
        }
        frameEndsRest = true;
        Arm(Detail::RestMilliseconds(NextDueInNs(), QDateTime::currentMSecsSinceEpoch()));
    }

    void Arm(int milliseconds) {
        if (!timer->isActive() || timer->interval() != milliseconds) {
            timer->start(milliseconds);
        }
    }

    // On the loop's thread: something a frame may look at has changed.
    void Nudge() {
        changeSeen = true;
        EndRest();
    }

    void EndRest() {
        if (resting.exchange(false) && timer) {
            timer->start(0);
        }
    }

    bool ActionDueNextFrame() const {
        return std::any_of(delayed.begin(), delayed.end(),
                           [this](const Delayed& entry) { return entry.dueNs <= timeNs; });
    }

    std::optional<std::int64_t> NextDueInNs() const {
        std::optional<std::int64_t> next;
        for (const auto& entry : delayed) {
            if (!next || entry.dueNs - timeNs < *next) {
                next = entry.dueNs - timeNs;
            }
        }
        return next;
    }

    void RequestWake() {
        wakeRequested = true;
        if (!resting.load() || wakePosted.exchange(true)) {
            return;
        }
        std::lock_guard lock(wakeTargetMutex);
        if (wakeTarget == nullptr) {
            wakePosted = false;
            return;
        }
        QCoreApplication::postEvent(wakeTarget, new QEvent(kWake));
    }
};

FrameLoop::FrameLoop() : m_state(std::make_shared<State>()) {}

FrameLoop::~FrameLoop() {
    Stop();
}

FrameLoop& FrameLoop::GetInstance() {
    static FrameLoop instance;
    return instance;
}

void FrameLoop::Start() {
    if (m_state->timer) {
        return;
    }
    // Parented to the application so the timer goes away with it even if Stop is never called.
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setTimerType(Qt::PreciseTimer);
    State* state = m_state.get();
    QObject::connect(timer, &QTimer::timeout, timer, [state] { state->TimerFrame(); });
    QCoreApplication::instance()->installEventFilter(
        new ChangeWatch([state] { state->Nudge(); }, timer));
    m_state->timer = timer;
    {
        std::lock_guard lock(m_state->wakeTargetMutex);
        // A child of the timer: a wake still queued when the timer goes is dropped with it.
        m_state->wakeTarget = new WakeReceiver(
            [state] {
                state->wakePosted = false;
                state->EndRest();
            },
            timer);
    }
    m_state->clock.start();
    m_state->lastTickNs = 0;
    m_state->idleFrames = 0;
    m_state->frameEndsRest = false;
    m_state->resting = false;
    timer->start(kFrameIntervalMs);
}

void FrameLoop::Stop() {
    if (m_state->timer) {
        {
            std::lock_guard lock(m_state->wakeTargetMutex);
            m_state->wakeTarget = nullptr;
        }
        m_state->resting = false;
        delete m_state->timer.data();
    }
}

bool FrameLoop::IsRunning() const {
    return !m_state->timer.isNull();
}

bool FrameLoop::IsResting() const {
    return m_state->resting.load();
}

void FrameLoop::Wake() {
    m_state->RequestWake();
}

Subscription FrameLoop::KeepAwake() {
    ++m_state->keepAwake;
    m_state->Nudge();
    return Subscription([weak = std::weak_ptr<State>(m_state)] {
        if (auto state = weak.lock()) {
            --state->keepAwake;
        }
    });
}

void FrameLoop::Advance(double deltaSeconds) {
    m_state->Frame(ToNanoseconds(deltaSeconds));
}

void FrameLoop::StepFrames(int frames, double deltaSeconds) {
    for (int i = 0; i < frames; ++i) {
        Advance(deltaSeconds);
    }
}

double FrameLoop::Time() const {
    return static_cast<double>(m_state->timeNs) / 1e9;
}

double FrameLoop::DeltaTime() const {
    return static_cast<double>(m_state->deltaNs) / 1e9;
}

std::int64_t FrameLoop::FrameCount() const {
    return m_state->frameCount;
}

Subscription FrameLoop::OnFrame(std::function<void()> callback) {
    return m_state->Add(m_state->frameCallbacks, std::move(callback), m_state);
}

Subscription FrameLoop::OnFixedStep(std::function<void()> callback) {
    return m_state->Add(m_state->fixedCallbacks, std::move(callback), m_state);
}

void FrameLoop::RunAfter(double seconds, std::function<void()> action) {
    m_state->Schedule(m_state->timeNs + ToNanoseconds(seconds), std::move(action));
}

void FrameLoop::RunNextFrame(std::function<void()> action) {
    m_state->Schedule(m_state->timeNs, std::move(action));
}

} // namespace Jovanta::Platform
