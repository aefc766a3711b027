/*
 * Builds the element paths that come from a list or an enum and gathers them with the fixed ones
 * into one table. PanelPath turns an enumerator's name into a path, PanelPaths does so for each
 * described enumerator, and CanvasPaths joins these with the constants and the option buttons'
 * labels. The functions keep no state and build new lists at each call. A new constant does not
 * reach the table by itself: it has to be added to CanvasPaths by hand.
 */
#include "OptionMenuPaths.h"

#include <boost/describe/enum_to_string.hpp>
#include <boost/mp11/algorithm.hpp>

namespace Jovanta::Presenter::Internal::OptionMenuPaths {

using Utility::Enum::DisplayTitle;

// The enumerator's spelling becomes the last part of the path, so renaming a member of
// DisplayTitle changes which element is looked up.
QString PanelPath(DisplayTitle panel) {
    return QStringLiteral("ModalPanel/") +
           QString::fromLatin1(boost::describe::enum_to_string(panel, ""));
}

std::vector<QString> PanelPaths() {
    std::vector<QString> paths;
    // Walks the enumerators in the order they are described, so a new panel joins the list once
    // its member is described.
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<DisplayTitle>>(
        [&](auto member) { paths.push_back(PanelPath(member.value)); });
    return paths;
}

// The order is a contract with OptionButtonMenu::Show, which matches entry i with face i of the
// layout.
std::array<QString, 4> OptionButtonPaths() {
    return {QStringLiteral("ModalPanel/ButtonMenu/Menu1/OptionButton1"),
            QStringLiteral("ModalPanel/ButtonMenu/Menu1/OptionButton2"),
            QStringLiteral("ModalPanel/ButtonMenu/Menu2/OptionButton1"),
            QStringLiteral("ModalPanel/ButtonMenu/Menu2/OptionButton2")};
}

// Names relative to a button, such as kSelectedLine, cannot stand here alone, so they are joined
// to their parent's path first.
std::vector<QString> CanvasPaths() {
    std::vector<QString> paths{kOptionTitle,
                               kMenu1Explanation,
                               kMenu2,
                               kOperationHeading,
                               kOperationMenu,
                               kOperationText,
                               kYesButton,
                               kNoButton,
                               kShowButton,
                               kHideButton,
                               kSetting,
                               kUpButton,
                               kDownButton,
                               kPointNum,
                               kCloseButton,
                               kCountShowImage,
                               kCountShowNumber,
                               kConfirmationText,
                               kOkButton,
                               kListText,
                               kEnterButton,
                               kMenuScroll,
                               kMenuContent,
                               kBoardContent,
                               kBoardTitle,
                               kBoardText1,
                               kBoardText2,
                               kBoardText3,
                               kScrollbar,
                               kSortPanel,
                               kOrderButtonText,
                               kAdLibButtons,
                               kAdLibText,
                               kDecideButton,
                               kShowButton + QLatin1Char('/') + kSelectedLine,
                               kHideButton + QLatin1Char('/') + kSelectedLine};
    for (const QString& panel : PanelPaths()) {
        paths.push_back(panel);
    }
    // Adds two paths for each button, eight in all, for example
    // "ModalPanel/ButtonMenu/Menu1/OptionButton1/Title".
    for (const QString& button : OptionButtonPaths()) {
        paths.push_back(button + QLatin1Char('/') + kOptionButtonTitle);
        paths.push_back(button + QLatin1Char('/') + kOptionButtonText);
    }
    return paths;
}

} // namespace Jovanta::Presenter::Internal::OptionMenuPaths
