#pragma once

#include "jovanta/platform/ui/UiElement.h"

#include <QString>
#include <vector>

class QObject;

namespace Jovanta::Model {
class ModeratorModel;
}
namespace Jovanta::Platform {
class FrameLoop;
class TimedStepOwner;
class UiTemplates;
} // namespace Jovanta::Platform

namespace Jovanta::Presenter::Internal {

class RunningContent;

/// What the option menu's menus share: the overlay they draw on, the model they read and
/// command, and the content running below. Everything here lives as long as the overlay.
struct OptionPanelContext {
    /// The overlay's presenter: the context of the menus' button callbacks.
    QObject* owner;
    /// The overlay's root; bound when the template is attached, after the menus are made.
    const Platform::UiElement& root;
    Model::ModeratorModel& model;
    Platform::UiTemplates& templates;
    Platform::FrameLoop& loop;
    Platform::TimedStepOwner& steps;
    const RunningContent& content;
};

/// A button that runs a step of the content: usable, with the normal sprite, only while the server
/// waits for the moderator.
void EnableRunButton(const Platform::UiElement& button, const RunningContent& content);

/// Puts the "SelectedLine" mark on the buttons whose text at `childPath` is `value`, and takes it
/// off the others.
void MoveSelectedLine(const std::vector<Platform::UiElement>& buttons, const QString& childPath,
                      const QString& value);

} // namespace Jovanta::Presenter::Internal
