#pragma once

#include "jovanta/platform/ui/UiElement.h"
#include "jovanta/wire/enum/ContentsType.h"

#include <QString>
#include <vector>

namespace Jovanta::ScreenTransition {
class GameBaseView;
}

namespace Jovanta::Presenter {

/// A main-menu button that opens a content's launch dialog and fills it with the content's
/// title, explanation, player limit, registered-player count and picture.
class ShowModalButton {
public:
    ShowModalButton(ScreenTransition::GameBaseView* targetPresenter,
                    Platform::UiElement targetModal, Server::Enum::ContentsType contentsType,
                    QString modalType);

    void ShowModal();
    void HideModal();
    void SetModalContent();
    void SetMinNumText();

    /// The picture of a content's launch dialog; empty for contents without one.
    static QString ImagePath(Server::Enum::ContentsType contentsType);
    /// The elements looked up under the launch dialog.
    static const std::vector<QString>& ElementPaths();

    [[nodiscard]] Server::Enum::ContentsType GetContentsType() const { return contentsType; }
    [[nodiscard]] const QString& ConnectedNum() const { return connectedNum; }

private:
    ScreenTransition::GameBaseView* targetPresenter;
    Platform::UiElement TargetModal;
    Server::Enum::ContentsType contentsType;
    QString modalType;
    int userNum;
    QString connectedNum;
    Platform::UiElement LimitationTextField;
};

} // namespace Jovanta::Presenter
