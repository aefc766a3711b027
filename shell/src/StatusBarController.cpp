#include "jovanta/shell/StatusBarController.h"

#include "jovanta/platform/DeviceFacts.h"
#include "jovanta/platform/FrameLoop.h"

#include <cmath>

namespace Jovanta::ScreenTransition {

StatusBarController* StatusBarController::Attach(const Platform::UiElement& bar,
                                                 Platform::FrameLoop& loop,
                                                 Platform::DeviceFacts& device) {
    if (!bar.IsValid()) {
        return nullptr;
    }
    return new StatusBarController(bar, loop, device);
}

StatusBarController::StatusBarController(const Platform::UiElement& bar, Platform::FrameLoop& loop,
                                         Platform::DeviceFacts& device)
    : QObject(bar.Item()), timeText(bar.Find(QStringLiteral("timeText"))),
      batteryText(bar.Find(QStringLiteral("batteryText"))),
      batteryBackImage(bar.Find(QStringLiteral("batteryBackImage"))),
      batteryRateImage(bar.Find(QStringLiteral("batteryBackImage/batteryRateImage"))),
      m_device(device), m_frame(loop.OnFrame([this] { Update(); })) {}

void StatusBarController::Update() {
    timeText.SetText(m_device.LocalTime().toString(QStringLiteral("HH:mm:ss")));
    // A device without a battery (a desktop) shows a full one.
    batteryPercent = m_device.BatteryLevel().value_or(1.0F);
    batteryRateImage.SetSize(
        {batteryPercent * batteryBackImage.Size().width(), batteryRateImage.Size().height()});
    batteryText.SetText(QString::number(std::lround(batteryPercent * 100.0F)));
}

} // namespace Jovanta::ScreenTransition
