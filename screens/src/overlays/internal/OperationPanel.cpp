/*
 * Prepares the shared panel and fills in a menu's texts. Reset must come first: it looks up the
 * four buttons that the getters hand out, which are default elements until then.
 */
#include "OperationPanel.h"

#include "OptionMenuPaths.h"

namespace Jovanta::Presenter::Internal {

using namespace OptionMenuPaths;
using Platform::UiElement;

void OperationPanel::Reset() {
    m_show = m_root.Find(kShowButton);
    m_hide = m_root.Find(kHideButton);
    m_yes = m_root.Find(kYesButton);
    m_no = m_root.Find(kNoButton);
    const UiElement menu = m_root.Find(kOperationMenu);
    // Only the height changes, the width being read back. This undoes a taller or shorter box left
    // by an earlier Show.
    menu.SetSize({menu.Size().width(), kMenuHeight});
    m_root.Find(kSetting).SetActive(false);
    m_root.Find(kCloseButton).SetActive(false);
    m_root.Find(kCountShowImage).SetOpacity(0);
    m_yes.SetActive(true);
    m_no.SetActive(true);
    m_show.SetActive(false);
    m_hide.SetActive(false);
}

void OperationPanel::Show(const QString& heading, const QString& text, qreal menuHeight) const {
    m_root.Find(kOperationHeading).SetText(heading);
    m_root.Find(kOperationText).SetText(text);
    const UiElement menu = m_root.Find(kOperationMenu);
    menu.SetSize({menu.Size().width(), menuHeight});
}

} // namespace Jovanta::Presenter::Internal
