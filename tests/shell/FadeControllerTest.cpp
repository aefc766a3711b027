/*
 * Checks which splash picture is chosen for a device orientation and stage size, and how a fade
 * runs from its first frame to its finish callback. The fade test builds the splash from its
 * template, hands it to the controller with a device that can be turned, and steps the harness
 * loop by hand. Opacity, shown picture and callback therefore follow from the number of frames,
 * not from real time.
 */
#include "jovanta/shell/FadeController.h"

#include "support/ShellHarness.h"

#include <gtest/gtest.h>

using Jovanta::Platform::DeviceOrientation;
using Jovanta::Platform::UiElement;
using Jovanta::ScreenTransition::FadeController;

namespace {

class TurnableDevice final : public Jovanta::Platform::DeviceFacts {
public:
    std::string DeviceUniqueId() const override { return "device-1"; }
    std::string PlatformName() const override { return "Android"; }
    // Reads the public field at the time of the call, so a test can turn the device in the middle
    // of a fade.
    DeviceOrientation Orientation() const override { return orientation; }
    std::optional<float> BatteryLevel() const override { return std::nullopt; }
    QDateTime LocalTime() const override { return QDateTime::currentDateTime(); }
    std::vector<Jovanta::Platform::NetworkInterfaceInfo> NetworkInterfaces() const override {
        return {};
    }
    DeviceOrientation orientation = DeviceOrientation::Portrait;
};

TEST(FadeController, ImageName_Orientations_PictureForEach) {
    const QSizeF tall(600, 960);
    const QSizeF wide(960, 600);
    // A known orientation wins over the stage size: those four rows pair it with a stage of the
    // opposite shape. With Unknown the size decides, 600x960 giving the upright picture and
    // 960x600 the landscape-left one.
    const std::tuple<DeviceOrientation, QSizeF, std::string> cases[] = {
        {DeviceOrientation::LandscapeRight, tall, "fadeImage_hor_right"},
        {DeviceOrientation::LandscapeLeft, tall, "fadeImage_hor_left"},
        {DeviceOrientation::PortraitUpsideDown, wide, "fadeImage_ver_upsidedown"},
        {DeviceOrientation::Portrait, wide, "fadeImage_ver"},
        {DeviceOrientation::Unknown, tall, "fadeImage_ver"},
        {DeviceOrientation::Unknown, wide, "fadeImage_hor_left"},
    };
    for (const auto& [orientation, size, expected] : cases) {
        EXPECT_EQ(FadeController::ImageName(orientation, size), expected);
    }
}

TEST(FadeController, Fade_FramesCounted_InThenOutThenFinished) {
    JovantaTest::ShellHarness h;
    UiElement splash =
        h.templates->Instantiate(FadeController::kTemplatePath, UiElement(h.window->contentItem()));
    ASSERT_TRUE(splash.IsValid());
    TurnableDevice device;
    int finished = 0;
    // The device and the counter are declared before the controller, so they outlive it; the
    // callback writes to the counter by reference.
    FadeController fade(splash, device, h.loop, {600, 960}, [&] { ++finished; });
    const UiElement portrait = splash.Find("fadeImage_ver");
    EXPECT_TRUE(portrait.IsActiveInHierarchy());
    EXPECT_DOUBLE_EQ(portrait.Opacity(), 0.0);

    // The fade takes 100 frames: 50 up to full opacity and 50 down again, so 25 frames into the
    // second half leave 0.5.
    h.loop.StepFrames(50);
    EXPECT_NEAR(portrait.Opacity(), 1.0, 1e-6);
    h.loop.StepFrames(25);
    EXPECT_NEAR(portrait.Opacity(), 0.5, 1e-6);

    // Turning the device swaps the picture and keeps the fade going.
    device.orientation = DeviceOrientation::LandscapeLeft;
    h.loop.StepFrames(1);
    EXPECT_FALSE(portrait.IsActiveInHierarchy());
    EXPECT_TRUE(splash.Find("fadeImage_hor_left").IsActiveInHierarchy());
    EXPECT_EQ(finished, 0);
    // 50 + 25 + 1 + 24 makes 100 frames; turning the device must not restart or lengthen the fade.
    h.loop.StepFrames(24);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(fade.IsFinished());
    EXPECT_FALSE(splash.Find("fadeImage_hor_left").IsActiveInHierarchy());
    // Frames after the end must not call the callback a second time.
    h.loop.StepFrames(10);
    EXPECT_EQ(finished, 1);
}

} // namespace
