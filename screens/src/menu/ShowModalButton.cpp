/*
 * Ties one content type to the dialog that introduces it, filling in title, explanation, minimum,
 * player count and picture before the dialog is shown. ShowModal also tells the main menu which
 * type was chosen, and the menu's start button relies on that. Several instances can share one
 * dialog, so SetModalContent has to overwrite or hide whatever the previous content left there.
 * The counts come from the static atomics of MainMenuCanvasPresenter.
 */
#include "jovanta/screens/menu/ShowModalButton.h"

#include "jovanta/screens/menu/MainMenuCanvasPresenter.h"
#include "jovanta/scripts/FixedPhrases.h"

namespace Jovanta::Presenter {

using Server::Enum::ContentsType;

namespace {

// A missing text becomes an empty string, which wipes the text another content left in the shared
// dialog.
QString FromOptional(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString();
}

const QString kLimitation = QStringLiteral("UI/ModalPanel/Limitation");
const QString kTitle = QStringLiteral("UI/ModalPanel/TitlePanel/Title");
const QString kExplanation = QStringLiteral("UI/ModalPanel/TitlePanel/Explanation");
const QString kSupplement = QStringLiteral("UI/ModalPanel/Supplement");
const QString kLimitationText = QStringLiteral("UI/ModalPanel/Limitation/LimitationText");
const QString kImage = QStringLiteral("UI/ModalPanel/Image");
const QString kControllerText = QStringLiteral("UI/ModalPanel/Limitation/ControllerText");

} // namespace

const std::vector<QString>& ShowModalButton::ElementPaths() {
    static const std::vector<QString> paths{kLimitation,     kTitle, kExplanation,   kSupplement,
                                            kLimitationText, kImage, kControllerText};
    return paths;
}

// The presenter is kept as a plain pointer and not owned, so it has to outlive this object.
ShowModalButton::ShowModalButton(ScreenTransition::GameBaseView* targetPresenter,
                                 Platform::UiElement targetModal,
                                 Server::Enum::ContentsType contentsType, QString modalType)
    : targetPresenter(targetPresenter), TargetModal(std::move(targetModal)),
      contentsType(contentsType), modalType(std::move(modalType)),
      userNum(MainMenuCanvasPresenter::userNum.load()) {}

// Content is filled in just for the modal type "menu"; a dialog of another type is shown as it
// stands. The cast gives null when the presenter is not the main menu, and the type is then not
// passed on. Activation comes last, so the dialog appears with its new content.
void ShowModalButton::ShowModal() {
    if (modalType == QLatin1String("menu")) {
        SetModalContent();
    }
    if (auto* menu = dynamic_cast<MainMenuCanvasPresenter*>(targetPresenter)) {
        menu->SetContentsType(contentsType);
    }
    TargetModal.SetActive(true);
}

void ShowModalButton::HideModal() {
    TargetModal.SetActive(false);
}

void ShowModalButton::SetModalContent() {
    LimitationTextField = TargetModal.Find(kLimitation);
    const auto phrases = Utility::FixedPhrases::GetPhrases(contentsType);
    TargetModal.Find(kTitle).SetText(QString::fromStdString(phrases.title));
    TargetModal.Find(kExplanation).SetText(FromOptional(phrases.explanation));
    TargetModal.Find(kSupplement).SetText(FromOptional(phrases.supplement));
    const Platform::UiElement limitation = TargetModal.Find(kLimitationText);
    // A minNum of 2 gives "［ プレイ可能人数：2人～ ］". The line is activated again explicitly, because a
    // content without a minimum may have hidden it before.
    if (phrases.minNum) {
        limitation.SetText(QStringLiteral("［ プレイ可能人数：%1人～ ］").arg(*phrases.minNum));
        limitation.SetActive(true);
    } else {
        limitation.SetActive(false);
    }
    // This field holds the panel around the limitation texts, and the count is written just when
    // that panel was found.
    if (LimitationTextField.IsValid()) {
        SetMinNumText();
    }
    const Platform::UiElement image = TargetModal.Find(kImage);
    const QString path = ImagePath(contentsType);
    // Without a picture of its own, a content must clear the image, or the previous content's
    // picture would stay.
    if (path.isEmpty()) {
        image.ClearImage();
    } else {
        image.SetImage(path);
    }
}

// Writes the registered count, not the minimum. It is the last known number, 9 giving "登録人数：9人";
// the menu's RefreshUserNum later writes a fresh one in the same format.
void ShowModalButton::SetMinNumText() {
    userNum = contentsType == ContentsType::TEAM_QUIZ ? MainMenuCanvasPresenter::teamUserNum.load()
                                                      : MainMenuCanvasPresenter::userNum.load();
    connectedNum = QStringLiteral("登録人数：%1人").arg(userNum);
    TargetModal.Find(kControllerText).SetText(connectedNum);
}

// The main menu lists these pictures in its element table, so a new case needs its type added
// there. An empty result means no picture.
QString ShowModalButton::ImagePath(Server::Enum::ContentsType contentsType) {
    switch (contentsType) {
    case ContentsType::PARADE:
        return QStringLiteral("Images/ScreenAppImages/menu_parade");
    case ContentsType::QUIZ:
        return QStringLiteral("Images/ScreenAppImages/menu_quiz");
    case ContentsType::GROUP_QUIZ:
        return QStringLiteral("Images/ScreenAppImages/menu_group_quiz");
    case ContentsType::TEAM_QUIZ:
        return QStringLiteral("Images/ScreenAppImages/menu_team_quiz");
    case ContentsType::COUNT_SHOW:
        return QStringLiteral("Images/ScreenAppImages/menu_count_show");
    case ContentsType::BINGO:
        return QStringLiteral("Images/ScreenAppImages/menu_bingo");
    case ContentsType::CONTROLLER_CHECK:
        return QStringLiteral("Images/ScreenAppImages/menu_controller_check");
    default:
        return {};
    }
}

} // namespace Jovanta::Presenter
