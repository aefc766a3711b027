#pragma once

#include "jovanta/platform/Subscription.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Jovanta::Platform {

/// The user-interface thread's heartbeat and the only source of UI-side time.
///
/// Each frame: the frame time moves on by the frame's delta; the fixed physics step runs once for
/// every whole 20 ms that has accumulated; the per-frame callbacks run in registration order; then
/// the actions that became due (timed steps resuming) run. In the application a Qt timer drives
/// the frames (Start); tests leave it stopped and call Advance / StepFrames, so no test sleeps.
///
/// A timer-driven loop rests when a few frames in a row had nothing to do: no wake, no input or
/// queued call reaching its thread, no new registration, no action due in the next frame and no
/// KeepAwake token. Per-frame callbacks only look at state that such an event changes, so resting
/// loses nothing. Timers, sockets and events of a type of their own (the video's pictures) do not
/// count as a change. A resting loop runs its next frame at the first due action, at the next whole
/// second of the wall clock (the clock on screen) or at once on a wake, whichever comes first; the
/// frame time still follows the wall clock across a rest, and that frame runs the fixed step once.
///
/// Everything here but Wake is for the thread that owns the loop. Registering or unregistering,
/// also from inside a callback of the running frame, is safe: a callback added during a frame first
/// runs in the next one, a callback removed during a frame does not run again, not even later in
/// that frame.
class FrameLoop {
public:
    static constexpr double kFrameInterval = 1.0 / 60.0;
    static constexpr double kFixedDeltaTime = 0.02;
    /// A timer-driven frame never advances by more than this, so a stalled process does not
    /// replay a burst of physics steps when it wakes up.
    static constexpr double kMaxTimerDeltaTime = 0.1;
    /// The same bound for the frame that ends a rest, which may follow a whole second.
    static constexpr double kMaxRestDeltaTime = 1.5;
    /// Frames in a row with nothing to do before a timer-driven loop rests.
    static constexpr int kIdleFramesBeforeRest = 3;

    FrameLoop();
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    /// The application's loop. Tests construct their own.
    static FrameLoop& GetInstance();

    /// Drives frames from a Qt timer on the calling thread, which needs a running event loop and
    /// is the application's main thread: the events that end a rest are watched there.
    void Start();
    void Stop();
    bool IsRunning() const;
    /// Whether the timer-driven loop is resting (waits for a due action, the next second or a
    /// wake before its next frame).
    bool IsResting() const;

    /// Ends a rest at once. Any thread: for changes the loop cannot see by itself, such as a
    /// notification handled on the network thread.
    void Wake();
    /// While the token lives the loop runs every frame: for work that moves with the frame time
    /// without any event (an animation, a button held down).
    Subscription KeepAwake();

    /// Runs one frame that advances the frame time by `deltaSeconds` (negative counts as 0).
    void Advance(double deltaSeconds);
    /// Runs `frames` frames of `deltaSeconds` each.
    void StepFrames(int frames, double deltaSeconds = kFrameInterval);

    /// Frame time in seconds since the loop was created, as of the current frame.
    double Time() const;
    /// Seconds between the previous frame and the current one.
    double DeltaTime() const;
    double FixedDeltaTime() const { return kFixedDeltaTime; }
    /// Frames run so far.
    std::int64_t FrameCount() const;

    /// Calls `callback` once per frame until the token is dropped.
    Subscription OnFrame(std::function<void()> callback);
    /// Calls `callback` once per fixed physics step until the token is dropped.
    Subscription OnFixedStep(std::function<void()> callback);

    /// Runs `action` once, in the first later frame whose frame time has reached now + `seconds`.
    void RunAfter(double seconds, std::function<void()> action);
    /// Runs `action` once, in the next frame.
    void RunNextFrame(std::function<void()> action);

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace Jovanta::Platform
