#pragma once

#include <functional>

namespace Jovanta::Model {
class ModeratorModel;
}
namespace Jovanta::Platform {
class DeviceFacts;
class FrameLoop;
class UiTemplates;
class VideoPlayer;
} // namespace Jovanta::Platform

namespace Jovanta::ScreenTransition {

/// What every screen works with; the application passes the process-wide objects, tests their
/// own.
struct ShellServices {
    Model::ModeratorModel& model;
    Platform::FrameLoop& loop;
    Platform::UiTemplates& templates;
    Platform::DeviceFacts& device;
    /// The scene's video player; none where no video is shown.
    Platform::VideoPlayer* videoPlayer = nullptr;
    /// Ends the application.
    std::function<void()> quitApplication;
};

} // namespace Jovanta::ScreenTransition
