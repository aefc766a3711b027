#pragma once

namespace Jovanta::ScreenTransition {

/// The extra data of `SwitchState(MainMenu, …)`: whether the main menu goes on to the content
/// the server is running (after a login or a reconnection) instead of staying on the menu.
struct MainMenuOpening {
    bool followRunningContents = false;
};

} // namespace Jovanta::ScreenTransition
