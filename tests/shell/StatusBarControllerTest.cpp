/*
 * Checks that the status bar's clock, battery percentage and gauge follow the device from frame to
 * frame. The test builds the bar from its template, attaches the controller to it and to the
 * harness loop, then changes the device's public fields and steps one frame before reading the
 * elements. The steps share one bar and one controller, so each begins with what the step before
 * it left on screen.
 */
#include "jovanta/shell/StatusBarController.h"

#include "support/ShellHarness.h"

#include <gtest/gtest.h>

using Jovanta::Platform::UiElement;
using Jovanta::ScreenTransition::StatusBarController;

namespace {

// Time and battery level are read from the public fields on every call, so assigning to them
// between two frames acts as a change of the real device.
class SettableDevice final : public Jovanta::Platform::DeviceFacts {
public:
    std::string DeviceUniqueId() const override { return "device-1"; }
    std::string PlatformName() const override { return "Android"; }
    Jovanta::Platform::DeviceOrientation Orientation() const override {
        return Jovanta::Platform::DeviceOrientation::Portrait;
    }
    std::optional<float> BatteryLevel() const override { return battery; }
    QDateTime LocalTime() const override { return time; }
    std::vector<Jovanta::Platform::NetworkInterfaceInfo> NetworkInterfaces() const override {
        return {};
    }
    std::optional<float> battery = 0.0F;
    // The offset of nine hours is fixed in the value, so the expected clock texts do not depend on
    // the time zone of the machine that runs the test.
    QDateTime time = QDateTime(QDate(2026, 12, 23), QTime(9, 5, 7), Qt::OffsetFromUTC, 9 * 3600);
};

TEST(StatusBarController, EachFrame_ClockAndBattery_FollowTheDevice) {
    JovantaTest::ShellHarness h;
    const UiElement bar = h.templates->Instantiate(QStringLiteral("Style/StatusBar"),
                                                   UiElement(h.window->contentItem()));
    ASSERT_TRUE(bar.IsValid());
    SettableDevice device;
    // The returned pointer is checked and not kept; the bar goes on being updated through the loop
    // alone.
    ASSERT_NE(StatusBarController::Attach(bar, h.loop, device), nullptr);
    const UiElement time = bar.Find(QStringLiteral("timeText"));
    const UiElement percent = bar.Find(QStringLiteral("batteryText"));
    const UiElement back = bar.Find(QStringLiteral("batteryBackImage"));
    const UiElement rate = bar.Find(QStringLiteral("batteryBackImage/batteryRateImage"));
    // Taken from the template rather than written as a number, so a redesigned bar does not break
    // the expected gauge widths.
    const qreal backWidth = back.Size().width();

    struct Step {
        const char* name;
        QDateTime time;
        std::optional<float> battery;
        QString shownTime;
        QString shownPercent;
        qreal rateWidth;
    };
    const QDateTime start = device.time;
    // The order matters, as rows build on each other. A level of 0.25 shows 25 and a quarter of
    // the background's width, while a device without a battery shows 100 and the full width. Two
    // seconds after the start it is 09:05:09 at nine hours' offset and 00:05:09 at offset zero.
    const Step steps[] = {
        // An empty battery is shown as such on the very first frame.
        {"first frame", start, 0.0F, "09:05:07", "0", 0.0},
        {"same second", start.addMSecs(400), 0.0F, "09:05:07", "0", 0.0},
        {"next second", start.addSecs(1), 0.25F, "09:05:08", "25", 0.25 * backWidth},
        {"no battery", start.addSecs(2), std::nullopt, "09:05:09", "100", backWidth},
        // The same instant in another zone is another wall-clock time.
        {"zone changed", start.addSecs(2).toOffsetFromUtc(0), std::nullopt, "00:05:09", "100",
         backWidth},
    };
    for (const Step& step : steps) {
        device.time = step.time;
        device.battery = step.battery;
        h.loop.StepFrames(1);
        EXPECT_EQ(time.Text(), step.shownTime) << step.name;
        EXPECT_EQ(percent.Text(), step.shownPercent) << step.name;
        EXPECT_DOUBLE_EQ(rate.Size().width(), step.rateWidth) << step.name;
    }

    // The bar's own width changes the gauge's width for the same level.
    back.SetSize({backWidth * 2, back.Size().height()});
    // Time and battery are still those of the last step, so the gauge has to notice the new width
    // although the device reports nothing new.
    h.loop.StepFrames(1);
    EXPECT_DOUBLE_EQ(rate.Size().width(), backWidth * 2);
}

} // namespace
