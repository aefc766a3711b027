/*
 * Names the newly chosen guest in the confirmation text, looked up in the model by the id that the
 * modal's data carries.
 */
#include "FeaturedGuestMenu.h"

#include "internal/ScreensLog.h"
#include "jovanta/model/ModeratorModel.h"
#include "OptionMenuPaths.h"
#include "OptionTexts.h"

namespace Jovanta::Presenter::Internal {

using namespace OptionMenuPaths;

void FeaturedGuestMenu::Show(const Utility::OptionModalInfo& info) const {
    m_context.root.Find(kOptionTitle).SetText(QStringLiteral("注目ゲスト変更"));
    // The pointer form of any_cast gives null instead of throwing when the data is empty or not an
    // int; the confirmation text then stays untouched.
    if (const int* guestId = std::any_cast<int>(&info.dataObject)) {
        SetGuestInfo(*guestId);
    }
}

void FeaturedGuestMenu::SetGuestInfo(int guestId) const {
    const auto guest = m_context.model.GetGuest(guestId);
    if (!guest) {
        qCWarning(lcScreens) << "option menu: no guest" << guestId;
        return;
    }
    m_context.root.Find(kConfirmationText).SetText(FeaturedGuestText(*guest));
}

} // namespace Jovanta::Presenter::Internal
