/*
 * Names the elements and resources of the option menu. Paths that start with "ModalPanel" are
 * looked up from the overlay's root; short ones, such as "Text" or "Button/Image", are looked up
 * from a button that was found or made before. The "Prefabs" and "Images" entries name resources,
 * not elements of the overlay. Parents are spelled out in each path, so when one is renamed in the
 * template, the constants below it have to change as well.
 */
#pragma once

#include "jovanta/scripts/enum/DisplayTitle.h"

#include <array>
#include <QString>
#include <vector>

// The element paths of the option menu's template and of the buttons it adds, in one place for the
// presenter and its element table.
namespace Jovanta::Presenter::Internal::OptionMenuPaths {

// Shared by several menus: the prize menu and the bingo history both write their heading here when
// they open.
inline const QString kOptionTitle = QStringLiteral("ModalPanel/OptionTitle");

// Button menu.
inline const QString kMenu1Explanation = QStringLiteral("ModalPanel/ButtonMenu/Menu1/Explanation");
// Parent of B3 and B4, switched by the layout's menu2Shown apart from each button's own flag.
inline const QString kMenu2 = QStringLiteral("ModalPanel/ButtonMenu/Menu2");
// Relative to one option button, so the same name serves all four.
inline const QString kOptionButtonTitle = QStringLiteral("Title");
inline const QString kOptionButtonText = QStringLiteral("Text");

// Operation panel.
inline const QString kOperationHeading =
    QStringLiteral("ModalPanel/Operation/MenuTitle/Explanation");
// Parent of the text and of the yes, no, show and hide buttons; the setting and the close button
// lie beside it, not in it.
inline const QString kOperationMenu = QStringLiteral("ModalPanel/Operation/Menu");
inline const QString kOperationText = QStringLiteral("ModalPanel/Operation/Menu/Text");
inline const QString kYesButton = QStringLiteral("ModalPanel/Operation/Menu/YesButton");
inline const QString kNoButton = QStringLiteral("ModalPanel/Operation/Menu/NoButton");
// This button and kHideButton each have a kSelectedLine child, with which the participant count
// marks the current setting.
inline const QString kShowButton = QStringLiteral("ModalPanel/Operation/Menu/ShowButton");
inline const QString kHideButton = QStringLiteral("ModalPanel/Operation/Menu/HideButton");
inline const QString kSetting = QStringLiteral("ModalPanel/Operation/Setting");
inline const QString kUpButton = QStringLiteral("ModalPanel/Operation/Setting/UpButton");
inline const QString kDownButton = QStringLiteral("ModalPanel/Operation/Setting/DownButton");
inline const QString kPointNum = QStringLiteral("ModalPanel/Operation/Setting/Point/Num");
inline const QString kCloseButton = QStringLiteral("ModalPanel/Operation/CloseButton");
// ParticipantCountMenu raises this element's opacity to 1 and writes the count to its child
// kCountShowNumber.
inline const QString kCountShowImage = QStringLiteral("ModalPanel/Operation/CountShowImage");
inline const QString kCountShowNumber =
    QStringLiteral("ModalPanel/Operation/CountShowImage/Number");

// Confirmation panel.
inline const QString kConfirmationText =
    QStringLiteral("ModalPanel/Confirmation/Image/Exxplanation");
inline const QString kOkButton = QStringLiteral("ModalPanel/Confirmation/OKButton");

// Button-list panel.
inline const QString kListText = QStringLiteral("ModalPanel/ButtonList/Text");
inline const QString kEnterButton = QStringLiteral("ModalPanel/ButtonList/EnterButton");
// The scroll view itself, which the bingo history moves back to the top when its order is set.
inline const QString kMenuScroll = QStringLiteral("ModalPanel/ButtonList/MenuScroll");
// Parent of the picture buttons the prize menu makes; the text board is its sibling in the same
// viewport.
inline const QString kMenuContent =
    QStringLiteral("ModalPanel/ButtonList/MenuScroll/Viewport/MenuContent");
inline const QString kBoardContent =
    QStringLiteral("ModalPanel/ButtonList/MenuScroll/Viewport/BoardContent");
inline const QString kBoardTitle =
    QStringLiteral("ModalPanel/ButtonList/MenuScroll/Viewport/BoardContent/Title");
inline const QString kBoardText1 =
    QStringLiteral("ModalPanel/ButtonList/MenuScroll/Viewport/BoardContent/TextContent/Text1");
inline const QString kBoardText2 =
    QStringLiteral("ModalPanel/ButtonList/MenuScroll/Viewport/BoardContent/TextContent/Text2");
inline const QString kBoardText3 =
    QStringLiteral("ModalPanel/ButtonList/MenuScroll/Viewport/BoardContent/TextContent/Text3");
// The space in the last part belongs to the element's name.
inline const QString kScrollbar =
    QStringLiteral("ModalPanel/ButtonList/MenuScroll/Scrollbar Vertical");
// Switched on by the bingo history, whose order label is kOrderButtonText below it.
inline const QString kSortPanel = QStringLiteral("ModalPanel/ButtonList/SortPanel");
inline const QString kOrderButtonText =
    QStringLiteral("ModalPanel/ButtonList/SortPanel/OrderButton/Text");

// Ad-lib panel.
inline const QString kAdLibButtons = QStringLiteral("ModalPanel/AdLibMenu/Menu");
inline const QString kAdLibText = QStringLiteral("ModalPanel/AdLibMenu/Text");
inline const QString kDecideButton = QStringLiteral("ModalPanel/AdLibMenu/DecideButton");

// The buttons the menus add, and the mark of the chosen one.
inline const QString kAdLibButton = QStringLiteral("Prefabs/UI/Button/AdLibButton");
inline const QString kAdLibButtonButton = QStringLiteral("Button");
inline const QString kAdLibLetter = QStringLiteral("Button/Text");
inline const QString kAdLibDetail = QStringLiteral("Button/AnswerDetail");
inline const QString kHiddenText = QStringLiteral("HiddenText");
// Handed to the templates once per prize; the names that follow are relative to the element this
// returns.
inline const QString kImageButton = QStringLiteral("Prefabs/UI/Button/ImageButton");
inline const QString kImageButtonButton = QStringLiteral("Button");
inline const QString kImageButtonImage = QStringLiteral("Button/Image");
// Holds the prize's number. MoveSelectedLine compares this text with the chosen number, so both
// must be written in the same format, as QString::number gives it.
inline const QString kNumberText = QStringLiteral("NumberText");
// A direct child of the marked button, not of its inner "Button" element.
inline const QString kSelectedLine = QStringLiteral("SelectedLine");

// EnableRunButton swaps this picture and kDisabledSprite together with the button's interactable
// state.
inline const QString kNormalSprite = QStringLiteral("Images/Button/texture_button_normal");
inline const QString kDisabledSprite = QStringLiteral("Images/Button/texture_button_disabled");

/// The panel of a display, named like its member.
QString PanelPath(Utility::Enum::DisplayTitle panel);
/// Every panel under "ModalPanel".
std::vector<QString> PanelPaths();
/// B1 to B4 of the button menu.
std::array<QString, 4> OptionButtonPaths();
/// Every path of the option menu's own template that the presenter looks up.
std::vector<QString> CanvasPaths();

} // namespace Jovanta::Presenter::Internal::OptionMenuPaths
