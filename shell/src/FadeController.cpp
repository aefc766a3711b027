/*
 * Moves one alpha value from 0 to 1 and back, a step of fadeSpeed per frame, and applies it to the
 * picture that matches the orientation. When the device turns, the picture is swapped but the fade
 * carries on from the same alpha. Back at zero, the frame and keep-awake subscriptions are dropped
 * and the finish callback runs.
 */
#include "jovanta/shell/FadeController.h"

#include "jovanta/platform/DeviceFacts.h"
#include "jovanta/platform/FrameLoop.h"

namespace Jovanta::ScreenTransition {

using Platform::DeviceOrientation;

// Image() reads m_splash and m_screenSize, so both must stay declared before m_image.
FadeController::FadeController(Platform::UiElement splash, Platform::DeviceFacts& device,
                               Platform::FrameLoop& loop, QSizeF screenSize,
                               std::function<void()> finished)
    : m_splash(std::move(splash)), m_device(device), m_screenSize(screenSize),
      m_onFinished(std::move(finished)), m_orientation(device.Orientation()),
      m_image(Image(m_orientation)), m_frame(loop.OnFrame([this] { Update(); })),
      m_awake(loop.KeepAwake()) {
    m_image.SetOpacity(0);
    m_image.SetActive(true);
}

const char* FadeController::ImageName(DeviceOrientation orientation, QSizeF screenSize) {
    switch (orientation) {
    case DeviceOrientation::LandscapeRight:
        return "fadeImage_hor_right";
    case DeviceOrientation::LandscapeLeft:
        return "fadeImage_hor_left";
    case DeviceOrientation::PortraitUpsideDown:
        return "fadeImage_ver_upsidedown";
    case DeviceOrientation::Unknown:
        // A square size counts as landscape.
        return screenSize.width() < screenSize.height() ? "fadeImage_ver" : "fadeImage_hor_left";
    default:
        return "fadeImage_ver";
    }
}

Platform::UiElement FadeController::Image(DeviceOrientation orientation) const {
    return m_splash.Find(QString::fromLatin1(ImageName(orientation, m_screenSize)));
}

void FadeController::Update() {
    if (m_finished) {
        return;
    }
    const DeviceOrientation now = m_device.Orientation();
    if (now != m_orientation) {
        m_orientation = now;
        m_image.SetActive(false);
        m_image = Image(now);
        m_image.SetActive(true);
    }
    if (m_fadingIn) {
        // Fifty steps of 0.02 reach 1 only up to rounding; the tolerance below keeps such an error
        // from costing another frame.
        m_alpha = std::min(1.0, m_alpha + fadeSpeed);
        // The fade-out begins on the frame after the picture is fully shown.
        m_fadingIn = m_alpha < 1.0 - 1e-9;
    } else {
        m_alpha = std::max(0.0, m_alpha - fadeSpeed);
        if (m_alpha <= 1e-9) {
            m_alpha = 0;
            m_image.SetActive(false);
            m_finished = true;
            m_frame.Reset();
            m_awake.Reset();
        }
    }
    m_image.SetOpacity(m_alpha);
    if (m_finished && m_onFinished) {
        // Runs last, when IsFinished() is true and the opacity is zero.
        m_onFinished();
    }
}

} // namespace Jovanta::ScreenTransition
