#pragma once

#include "jovanta/platform/DeviceOrientation.h"
#include "jovanta/platform/Subscription.h"
#include "jovanta/platform/ui/UiElement.h"

#include <functional>
#include <QSizeF>

namespace Jovanta::Platform {
class DeviceFacts;
class FrameLoop;
} // namespace Jovanta::Platform

namespace Jovanta::ScreenTransition {

/// The launch splash: fades the picture for the way the device is held in and out, one step per
/// frame, then reports that the application may go on.
class FadeController {
public:
    static constexpr double fadeSpeed = 0.02;
    static constexpr const char* kTemplatePath = "Prefabs/Canvas/SplashCanvas";

    /// `splash` holds the pictures "fadeImage_ver", "fadeImage_ver_upsidedown",
    /// "fadeImage_hor_left" and "fadeImage_hor_right"; `screenSize` decides an unknown
    /// orientation.
    FadeController(Platform::UiElement splash, Platform::DeviceFacts& device,
                   Platform::FrameLoop& loop, QSizeF screenSize, std::function<void()> finished);

    /// The picture's name for a way of holding the device.
    static const char* ImageName(Platform::DeviceOrientation orientation, QSizeF screenSize);

    void Update();
    [[nodiscard]] bool IsFinished() const { return m_finished; }
    [[nodiscard]] const Platform::UiElement& CurrentImage() const { return m_image; }

private:
    Platform::UiElement Image(Platform::DeviceOrientation orientation) const;

    Platform::UiElement m_splash;
    Platform::DeviceFacts& m_device;
    QSizeF m_screenSize;
    std::function<void()> m_onFinished;
    Platform::DeviceOrientation m_orientation;
    Platform::UiElement m_image;
    double m_alpha = 0;
    bool m_fadingIn = true;
    bool m_finished = false;
    Platform::Subscription m_frame;
    // The fade moves on every frame, not on events.
    Platform::Subscription m_awake;
};

} // namespace Jovanta::ScreenTransition
