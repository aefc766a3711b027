/*
 * Ties each view title to a factory and an element table, then hands the factories to the view
 * manager. Registration and table collection both walk the one list from Screens(), so a screen
 * added there reaches both. A presenter is built only when the manager calls its factory, which
 * passes on the shared ad-lib marks.
 */
#include "jovanta/screens/RegisterScreens.h"

#include "jovanta/screens/content/BingoCanvasPresenter.h"
#include "jovanta/screens/content/ControllerCheckCanvasPresenter.h"
#include "jovanta/screens/content/CountShowCanvasPresenter.h"
#include "jovanta/screens/content/GroupQuizCanvasPresenter.h"
#include "jovanta/screens/content/ParadeCanvasPresenter.h"
#include "jovanta/screens/content/QuizCanvasPresenter.h"
#include "jovanta/screens/content/TeamQuizCanvasPresenter.h"
#include "jovanta/screens/login/TopCanvasPresenter.h"
#include "jovanta/screens/menu/LeaderSettingCanvasPresenter.h"
#include "jovanta/screens/menu/MainMenuCanvasPresenter.h"
#include "jovanta/screens/menu/ProgramCanvasPresenter.h"
#include "jovanta/screens/overlays/GuestListCanvasPresenter.h"
#include "jovanta/screens/overlays/OptionListCanvasPresenter.h"
#include "jovanta/screens/overlays/OptionMenuCanvasPresenter.h"

#include <type_traits>

namespace Jovanta::Presenter {

using ScreenTransition::GameViewManager;
using ScreenTransition::ViewTitle;

namespace {

template <class Presenter> ScreenRegistration Screen(ViewTitle title) {
    return {title,
            [](GameViewManager& manager,
               AdLibMarks& adLibMarks) -> std::unique_ptr<ScreenTransition::GameBaseView> {
                // The choice is made at compile time by constructor: OptionMenuCanvasPresenter
                // takes the marks as its second argument, while ProgramCanvasPresenter is built
                // from the manager alone and keeps needInit at false.
                if constexpr (std::is_constructible_v<Presenter, GameViewManager&, AdLibMarks&>) {
                    return std::make_unique<Presenter>(manager, adLibMarks);
                } else {
                    static_cast<void>(adLibMarks);
                    return std::make_unique<Presenter>(manager);
                }
            },
            &Presenter::Elements};
}

} // namespace

const std::vector<ScreenRegistration>& Screens() {
    // Built on the first call and kept until the program ends, so references to its entries stay
    // valid.
    static const std::vector<ScreenRegistration> screens{
        Screen<TopCanvasPresenter>(ViewTitle::Top),
        Screen<MainMenuCanvasPresenter>(ViewTitle::MainMenu),
        Screen<LeaderSettingCanvasPresenter>(ViewTitle::TeamQuizSetting),
        Screen<ProgramCanvasPresenter>(ViewTitle::Program),
        Screen<GuestListCanvasPresenter>(ViewTitle::GuestList),
        Screen<QuizCanvasPresenter>(ViewTitle::Quiz),
        Screen<GroupQuizCanvasPresenter>(ViewTitle::GroupQuiz),
        Screen<TeamQuizCanvasPresenter>(ViewTitle::TeamQuiz),
        Screen<CountShowCanvasPresenter>(ViewTitle::CountShow),
        Screen<BingoCanvasPresenter>(ViewTitle::Bingo),
        Screen<ParadeCanvasPresenter>(ViewTitle::Parade),
        Screen<ControllerCheckCanvasPresenter>(ViewTitle::ControllerCheck),
        Screen<OptionMenuCanvasPresenter>(ViewTitle::OptionMenu),
        Screen<OptionListCanvasPresenter>(ViewTitle::OptionList),
    };
    return screens;
}

void RegisterScreens(GameViewManager& manager, std::shared_ptr<AdLibMarks> adLibMarks) {
    // The counters are static and outlive any one presenter, so a new registration has to zero
    // them.
    MainMenuCanvasPresenter::userNum = 0;
    MainMenuCanvasPresenter::teamUserNum = 0;
    for (const ScreenRegistration& screen : Screens()) {
        manager.RegisterView(screen.title,
                             [factory = screen.factory, adLibMarks](GameViewManager& owner) {
                                 return factory(owner, *adLibMarks);
                             });
    }
}

std::vector<const ScreenTransition::ElementTable*> ElementTables() {
    // The base view's table comes first, so 14 registered screens give 15 entries. The pointers
    // are not owned by the caller.
    std::vector<const ScreenTransition::ElementTable*> tables{
        &ScreenTransition::GameBaseView::Elements()};
    for (const ScreenRegistration& screen : Screens()) {
        tables.push_back(&screen.elements());
    }
    return tables;
}

} // namespace Jovanta::Presenter
