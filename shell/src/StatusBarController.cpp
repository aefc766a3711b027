/*
 * Shows the clock and the battery level in a status bar, polled on every frame. Each value is
 * compared with the one last shown, so the elements are written only on a change. The controller
 * is a Qt child of the bar's item and is deleted with it.
 */
#include "jovanta/shell/StatusBarController.h"

#include "jovanta/platform/DeviceFacts.h"
#include "jovanta/platform/FrameLoop.h"

#include <cmath>

namespace Jovanta::ScreenTransition {

namespace {

const QString kTimeText = QStringLiteral("timeText");
const QString kBatteryText = QStringLiteral("batteryText");
const QString kBatteryBackImage = QStringLiteral("batteryBackImage");
const QString kBatteryRateImage = QStringLiteral("batteryBackImage/batteryRateImage");

} // namespace

const std::vector<QString>& StatusBarController::ElementPaths() {
    static const std::vector<QString> paths{kTimeText, kBatteryText, kBatteryBackImage,
                                            kBatteryRateImage};
    return paths;
}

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
    : QObject(bar.Item()), timeText(bar.Find(kTimeText)), batteryText(bar.Find(kBatteryText)),
      batteryBackImage(bar.Find(kBatteryBackImage)), batteryRateImage(bar.Find(kBatteryRateImage)),
      m_device(device), m_frame(loop.OnFrame([this] { Update(); })) {}

void StatusBarController::Update() {
    const QDateTime now = m_device.LocalTime();
    // The offset is checked too: a time zone change leaves the epoch second alike but alters the
    // wall clock text.
    if (now.toSecsSinceEpoch() != m_shownSecond || now.offsetFromUtc() != m_shownOffset) {
        m_shownSecond = now.toSecsSinceEpoch();
        m_shownOffset = now.offsetFromUtc();
        timeText.SetText(now.toString(QStringLiteral("HH:mm:ss")));
    }
    // A device without a battery (a desktop) shows a full one.
    batteryPercent = m_device.BatteryLevel().value_or(1.0F);
    const qreal backWidth = batteryBackImage.Size().width();
    // The width counts as well as the level: at 0.5 a back image 40 wide gives a bar of 20, and
    // after a resize to 60 it must become 30.
    if (batteryPercent != m_shownBattery || backWidth != m_shownBackWidth) {
        m_shownBattery = batteryPercent;
        m_shownBackWidth = backWidth;
        batteryRateImage.SetSize({batteryPercent * backWidth, batteryRateImage.Size().height()});
        // Rounds to the nearest whole percent, so 0.756 shows as 76.
        batteryText.SetText(QString::number(std::lround(batteryPercent * 100.0F)));
    }
}

} // namespace Jovanta::ScreenTransition
