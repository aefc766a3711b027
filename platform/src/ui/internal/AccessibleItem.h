#pragma once

#include <QAccessible>
#include <QtQuick/private/qaccessiblequickitem_p.h>

namespace Jovanta::Platform::Internal {

/// Qt Quick's accessible item with the geometry, states, actions and editable text of what is on
/// the screen (see `Accessibility`).
class AccessibleItem : public QAccessibleQuickItem, public QAccessibleEditableTextInterface {
public:
    explicit AccessibleItem(QQuickItem* item);

    /// The factory Qt asks for every object; it takes the items Qt Quick would make accessible.
    static QAccessibleInterface* Create(const QString& className, QObject* object);

    QAccessible::Role role() const override;
    QRect rect() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString& text) override;
    void doAction(const QString& actionName) override;
    QStringList actionNames() const override;

    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

protected:
    void* interface_cast(QAccessible::InterfaceType type) override;

private:
    [[nodiscard]] bool IsTextField() const;
    [[nodiscard]] bool TakesInput() const;
    [[nodiscard]] bool HidesLabel() const;
    [[nodiscard]] bool AcceptsEdit() const;
    [[nodiscard]] QString FieldText() const;
    void SetFieldText(const QString& text);
    /// A button's name: its shown label first, then its other shown texts; `own` when it shows
    /// none.
    [[nodiscard]] QString ButtonName(const QString& own) const;
    /// The shown texts below the item in reading order, without those of buttons inside it.
    [[nodiscard]] QStringList OwnTexts() const;
};

} // namespace Jovanta::Platform::Internal
