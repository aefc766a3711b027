#pragma once

#include "jovanta/screens/content/AdLibMarks.h"
#include "jovanta/shell/ElementTable.h"
#include "jovanta/shell/GameViewManager.h"
#include "jovanta/shell/ViewTitle.h"

#include <memory>
#include <vector>

namespace Jovanta::Presenter {

/// One screen of the application: its title, how its presenter is made (with the marks the
/// screens of its manager share), and the template elements and images it uses.
struct ScreenRegistration {
    ScreenTransition::ViewTitle title;
    std::unique_ptr<ScreenTransition::GameBaseView> (*factory)(
        ScreenTransition::GameViewManager& manager, AdLibMarks& adLibMarks);
    const ScreenTransition::ElementTable& (*elements)();
};

/// Every screen of the application, once; the application and the test harnesses register the
/// same list.
const std::vector<ScreenRegistration>& Screens();

/// Registers every screen with `manager` and clears the marks that screens share across
/// instances, so a fresh manager (a test's, too) starts from them clear. The screens of `manager`
/// share `adLibMarks`, which its registrations keep for as long as they exist.
void RegisterScreens(ScreenTransition::GameViewManager& manager,
                     std::shared_ptr<AdLibMarks> adLibMarks = std::make_shared<AdLibMarks>());

/// Every element table: each screen's and the base presenter's dialogs.
std::vector<const ScreenTransition::ElementTable*> ElementTables();

} // namespace Jovanta::Presenter
