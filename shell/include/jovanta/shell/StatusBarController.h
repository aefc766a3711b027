#pragma once

#include "jovanta/platform/Subscription.h"
#include "jovanta/platform/ui/UiElement.h"

#include <QObject>
#include <QString>
#include <vector>

namespace Jovanta::Platform {
class DeviceFacts;
class FrameLoop;
} // namespace Jovanta::Platform

namespace Jovanta::ScreenTransition {

/// The clock and battery of a status bar, refreshed each frame; lives as long as the bar.
class StatusBarController : public QObject {
public:
    static StatusBarController* Attach(const Platform::UiElement& bar, Platform::FrameLoop& loop,
                                       Platform::DeviceFacts& device);

    void Update();

    /// The elements the controller looks up under its bar.
    static const std::vector<QString>& ElementPaths();

private:
    StatusBarController(const Platform::UiElement& bar, Platform::FrameLoop& loop,
                        Platform::DeviceFacts& device);

    Platform::UiElement timeText;
    Platform::UiElement batteryText;
    Platform::UiElement batteryBackImage;
    Platform::UiElement batteryRateImage;
    float batteryPercent = 0;
    // What the bar shows now: the texts change once a second at most, and formatting and setting
    // them again on every frame would be most of the bar's cost.
    qint64 m_shownSecond = -1;
    int m_shownOffset = 0;
    float m_shownBattery = -1;
    qreal m_shownBackWidth = -1;
    Platform::DeviceFacts& m_device;
    Platform::Subscription m_frame;
};

} // namespace Jovanta::ScreenTransition
