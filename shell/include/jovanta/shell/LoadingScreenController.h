#pragma once

#include "jovanta/platform/Subscription.h"
#include "jovanta/platform/ui/UiElement.h"

#include <QObject>

namespace Jovanta::Platform {
class FrameLoop;
}

namespace Jovanta::ScreenTransition {

/// Turns a loading dialog's spinner bar each frame; lives as long as the dialog.
class LoadingScreenController : public QObject {
public:
    static constexpr double kDegreesPerSecond = -100.0;

    /// Starts turning the "Spinner/rotationBar" of `dialog`; none when the dialog is missing.
    static LoadingScreenController* Attach(const Platform::UiElement& dialog,
                                           Platform::FrameLoop& loop);

    void Update();

private:
    LoadingScreenController(const Platform::UiElement& dialog, Platform::FrameLoop& loop);

    Platform::UiElement rotationBar;
    Platform::FrameLoop& m_loop;
    Platform::Subscription m_frame;
    // The spinner turns on every frame, not on events.
    Platform::Subscription m_awake;
};

} // namespace Jovanta::ScreenTransition
