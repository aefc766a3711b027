#pragma once

#include "jovanta/shell/ElementTable.h"
#include "jovanta/shell/GameViewManager.h"
#include "jovanta/shell/ViewTitle.h"

#include <vector>

namespace Jovanta::Presenter {

/// One screen of the application: its title, how its presenter is made, and the template
/// elements and images it uses.
struct ScreenRegistration {
    ScreenTransition::ViewTitle title;
    ScreenTransition::GameViewManager::ViewFactory factory;
    const ScreenTransition::ElementTable& (*elements)();
};

/// Every screen of the application, once; the application and the test harnesses register the
/// same list.
const std::vector<ScreenRegistration>& Screens();

/// Registers every screen with `manager` and clears the marks that screens share across
/// instances, so a fresh manager (a test's, too) starts from them clear.
void RegisterScreens(ScreenTransition::GameViewManager& manager);

/// Every element table: each screen's and the base presenter's dialogs.
std::vector<const ScreenTransition::ElementTable*> ElementTables();

} // namespace Jovanta::Presenter
