#pragma once

#include "jovanta/platform/TimedStep.h"
#include "jovanta/platform/ui/UiElement.h"
#include "jovanta/scripts/ButtonInfo.h"

#include <QString>

namespace Jovanta::Presenter {

/// One button of a content screen (next, option or effect): usable with its image, or unusable
/// with the disabled image, when it ignores presses.
class ContentButton {
public:
    static inline const QString kDisabledImage =
        QStringLiteral("Images/Button/texture_button_disabled");
    static inline const QString kNormalImage =
        QStringLiteral("Images/Button/texture_button_normal");
    static inline const QString kImportantImage =
        QStringLiteral("Images/Button/texture_button_important");
    static inline const QString kLongImage =
        QStringLiteral("Images/Button/texture_button_imp_long");
    static inline const QString kLongDisabledImage =
        QStringLiteral("Images/Button/texture_button_imp_long_dis");

    ContentButton() = default;
    explicit ContentButton(Platform::UiElement button, QString disabledImage = kDisabledImage)
        : m_button(std::move(button)), m_disabledImage(std::move(disabledImage)) {}

    /// Unusable, with the disabled image.
    void Init() const;
    /// Usable, showing `image`.
    void Activate(const QString& image) const;
    /// The text of the button's own label element "Text", which also selects what a press does.
    void SetLabel(const QString& text) const;
    [[nodiscard]] QString Label() const { return m_button.Label(); }
    [[nodiscard]] bool IsUsable() const { return m_button.IsInteractable(); }
    [[nodiscard]] const Platform::UiElement& Element() const { return m_button; }

    /// The timed activation of a button by its `ButtonInfo`: `DISABLE` leaves it as it is,
    /// `SECOND` activates it with `spritePath` after the item's wait time, any other timing at
    /// once.
    static Platform::TimedStep
    ActiveTimingControl(ContentButton button, Utility::ButtonInfo buttonInfo, QString spritePath);

private:
    Platform::UiElement m_button;
    QString m_disabledImage = kDisabledImage;
};

} // namespace Jovanta::Presenter
