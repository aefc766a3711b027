#pragma once

#include "jovanta/scripts/OptionModalInfo.h"
#include "OptionPanelContext.h"

namespace Jovanta::Presenter::Internal {

/// The confirmation panel after a new featured guest was chosen: the guest's relation and the
/// reading of the name.
class FeaturedGuestMenu {
public:
    explicit FeaturedGuestMenu(const OptionPanelContext& context) : m_context(context) {}

    /// `info.dataObject` carries the guest id.
    void Show(const Utility::OptionModalInfo& info) const;

private:
    void SetGuestInfo(int guestId) const;

    OptionPanelContext m_context;
};

} // namespace Jovanta::Presenter::Internal
