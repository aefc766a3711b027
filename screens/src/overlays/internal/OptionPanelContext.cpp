/*
 * Keeps the look of the menus' buttons in step with the state behind them. Both helpers set the
 * elements once, from what holds at the call, so a menu has to call them again when the server's
 * status or the choice changes.
 */
#include "OptionPanelContext.h"

#include "OptionMenuPaths.h"
#include "RunningContent.h"

namespace Jovanta::Presenter::Internal {

using namespace OptionMenuPaths;
using Platform::UiElement;

void EnableRunButton(const UiElement& button, const RunningContent& content) {
    const bool usable = content.IsWaitingModerator();
    button.SetInteractable(usable);
    button.SetImage(usable ? kNormalSprite : kDisabledSprite);
}

void MoveSelectedLine(const std::vector<UiElement>& buttons, const QString& childPath,
                      const QString& value) {
    // Compares the exact text: buttons with equal text would share the mark, and a value that
    // matches none clears it everywhere.
    for (const UiElement& button : buttons) {
        button.Find(kSelectedLine).SetActive(button.Find(childPath).Text() == value);
    }
}

} // namespace Jovanta::Presenter::Internal
