#include "AccessibleItem.h"

#include "jovanta/platform/ui/Accessibility.h"
#include "Tap.h"

#include <algorithm>
#include <QQuickWindow>
#include <QTextDocumentFragment>
#include <QtQuick/private/qquickitem_p.h>

namespace Jovanta::Platform::Internal {

namespace {

constexpr int kEchoNormal = 0;

// `Text.textFormat` of Qt Quick's Text.
constexpr int kRichText = 1;
constexpr int kAutoText = 2;
constexpr int kStyledText = 4;

bool IsButton(const QQuickItem* item) {
    return item->inherits("QQuickAbstractButton");
}

bool IsText(const QQuickItem* item) {
    return item->inherits("QQuickText");
}

// What a text element reads as: its words without markup, line breaks as new lines, so that
// a screen reader says "【次へ】ボタンをタッチ", not the tags around it.
QString ReadableText(const QQuickItem* item, const QString& text) {
    const int format = item->property("textFormat").toInt();
    const bool markup = format == kRichText || format == kStyledText ||
                        (format == kAutoText && Qt::mightBeRichText(text));
    if (!markup) {
        return text;
    }
    QString plain = QTextDocumentFragment::fromHtml(text).toPlainText();
    plain.replace(QChar::LineSeparator, QLatin1Char('\n'));
    plain.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    plain.replace(QChar::Nbsp, QLatin1Char(' '));
    return plain;
}

// The shown texts below an item in reading order, without those of buttons inside it.
void CollectTexts(const QQuickItem* item, QStringList& out) {
    for (const QQuickItem* child : item->childItems()) {
        if (!child->isVisible() || IsButton(child)) {
            continue;
        }
        if (IsText(child)) {
            const QString text = ReadableText(child, child->property("text").toString()).trimmed();
            if (!text.isEmpty()) {
                out.push_back(text);
            }
        }
        CollectTexts(child, out);
    }
}

// A button's label element "Text", the text its presses are dispatched on.
const QQuickItem* LabelOf(const QQuickItem* button) {
    const auto* content = qvariant_cast<QQuickItem*>(button->property("contentItem"));
    if (content == nullptr) {
        return nullptr;
    }
    for (const QQuickItem* child : content->childItems()) {
        if (IsText(child) && child->objectName() == QLatin1String("Text")) {
            return child;
        }
    }
    return nullptr;
}

} // namespace

AccessibleItem::AccessibleItem(QQuickItem* item) : QAccessibleQuickItem(item) {}

QAccessibleInterface* AccessibleItem::Create(const QString&, QObject* object) {
    auto* item = qobject_cast<QQuickItem*>(object);
    // Only the items Qt Quick makes accessible: those with accessibility properties.
    if (item == nullptr || !QQuickItemPrivate::get(item)->isAccessible) {
        return nullptr;
    }
    return new AccessibleItem(item);
}

bool AccessibleItem::IsTextField() const {
    return item()->inherits("QQuickTextInput") || item()->inherits("QQuickTextEdit");
}

bool AccessibleItem::TakesInput() const {
    // A text with markup takes the mouse for links it might hold; to a reader it is no control,
    // and a line scrolled out of view is still there to be read.
    return IsTextField() || IsButton(item()) ||
           (!IsText(item()) && item()->acceptedMouseButtons() != Qt::NoButton);
}

bool AccessibleItem::AcceptsEdit() const {
    return IsTextField() && !item()->property("readOnly").toBool() &&
           Accessibility::IsReachable(item());
}

QAccessible::Role AccessibleItem::role() const {
    // Qt Quick Controls set the button role on every button as accessibility starts, over the
    // template's own; a template that means another role says so in `accessibleRole`.
    const QVariant declared = item()->property("accessibleRole");
    return declared.isValid() ? static_cast<QAccessible::Role>(declared.toInt())
                              : QAccessibleQuickItem::role();
}

QRect AccessibleItem::rect() const {
    const QQuickItem* it = item();
    if (it->window() == nullptr || it->width() <= 0 || it->height() <= 0) {
        return QAccessibleQuickItem::rect();
    }
    // Through the scene, so that the scaling of the canvas is part of the size too.
    const QRectF scene = it->mapRectToScene(QRectF(0, 0, it->width(), it->height()));
    return {it->window()->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize()};
}

QAccessible::State AccessibleItem::state() const {
    QAccessible::State state = QAccessibleQuickItem::state();
    if ((role() == QAccessible::StaticText || role() == QAccessible::ColumnHeader) &&
        text(QAccessible::Name).trimmed().isEmpty()) {
        // An empty caption shows nothing, so it is not announced as a label that is there.
        state.invisible = true;
    }
    if (!item()->isEnabled() || (TakesInput() && !Accessibility::IsReachable(item()))) {
        state.disabled = true;
    }
    if (IsTextField() && !state.disabled && !item()->property("readOnly").toBool()) {
        state.editable = true;
    }
    if (role() == QAccessible::Dialog) {
        state.modal = true;
    }
    return state;
}

bool AccessibleItem::HidesLabel() const {
    const QVariant showLabel = item()->property("showLabel");
    return showLabel.isValid() && !showLabel.toBool();
}

QString AccessibleItem::ButtonName(const QString& own) const {
    QStringList texts = OwnTexts();
    if (const QQuickItem* label = LabelOf(item()); label != nullptr && !HidesLabel()) {
        const QString text = label->property("text").toString().trimmed();
        texts.removeOne(text);
        if (!text.isEmpty()) {
            texts.prepend(text);
        }
    }
    return texts.isEmpty() ? own : texts.join(QLatin1Char(' '));
}

QStringList AccessibleItem::OwnTexts() const {
    QStringList texts;
    CollectTexts(item(), texts);
    return texts;
}

QString AccessibleItem::text(QAccessible::Text kind) const {
    const QString own = QAccessibleQuickItem::text(kind);
    if (kind == QAccessible::Name && IsButton(item()) &&
        item()->property("description").toString().isEmpty()) {
        // A button is named by what it shows: its label (which a screen may have changed since
        // the button was made), then its other texts ("A" and "手料理" of an answer button).
        return ButtonName(own);
    }
    if (kind == QAccessible::Name && IsText(item())) {
        return ReadableText(item(), own);
    }
    if (role() == QAccessible::Dialog && own.isEmpty()) {
        // A dialog is announced by its first text (its title or message), then the rest.
        const QStringList texts = OwnTexts();
        if (kind == QAccessible::Name) {
            return texts.value(0);
        }
        if (kind == QAccessible::Description) {
            return texts.mid(1).join(QLatin1Char('\n'));
        }
    }
    if (IsTextField()) {
        // A field is named by what it asks for, which its placeholder says (also when masked).
        if (kind == QAccessible::Name && own.isEmpty()) {
            return item()->property("placeholderText").toString();
        }
        if (kind == QAccessible::Value) {
            return FieldText();
        }
    }
    return own;
}

void AccessibleItem::setText(QAccessible::Text kind, const QString& text) {
    if (kind == QAccessible::Value && IsTextField()) {
        if (AcceptsEdit()) {
            SetFieldText(text);
        }
        return;
    }
    QAccessibleQuickItem::setText(kind, text);
}

void AccessibleItem::doAction(const QString& actionName) {
    // What a tap would do: nothing on an element a tap does not reach.
    if (TakesInput() && !Accessibility::IsReachable(item())) {
        return;
    }
    if (actionName == pressAction() && !IsTextField()) {
        Tap(item());
        return;
    }
    QAccessibleQuickItem::doAction(actionName);
}

QStringList AccessibleItem::actionNames() const {
    QStringList names = QAccessibleQuickItem::actionNames();
    if (IsButton(item()) && !names.contains(pressAction())) {
        names.prepend(pressAction());
    }
    return names;
}

QString AccessibleItem::FieldText() const {
    // A masked field reads as its mask characters, never as the password.
    const bool masked = item()->property("echoMode").toInt() != kEchoNormal;
    return item()->property(masked ? "displayText" : "text").toString();
}

void AccessibleItem::SetFieldText(const QString& text) {
    item()->setProperty("text", text);
}

QString AccessibleItem::text(int startOffset, int endOffset) const {
    if (!IsTextField()) {
        return QAccessibleQuickItem::text(startOffset, endOffset);
    }
    const QString text = FieldText();
    const int start = std::clamp(startOffset, 0, static_cast<int>(text.size()));
    const int end = endOffset < 0 ? static_cast<int>(text.size())
                                  : std::clamp(endOffset, start, static_cast<int>(text.size()));
    return text.mid(start, end - start);
}

int AccessibleItem::characterCount() const {
    return IsTextField() ? static_cast<int>(FieldText().size())
                         : QAccessibleQuickItem::characterCount();
}

void AccessibleItem::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, QString());
}

void AccessibleItem::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

void AccessibleItem::replaceText(int startOffset, int endOffset, const QString& text) {
    if (!AcceptsEdit()) {
        return;
    }
    QString current = item()->property("text").toString();
    const int start = std::clamp(startOffset, 0, static_cast<int>(current.size()));
    const int end = endOffset < 0 ? static_cast<int>(current.size())
                                  : std::clamp(endOffset, start, static_cast<int>(current.size()));
    current.replace(start, end - start, text);
    SetFieldText(current);
}

void* AccessibleItem::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::EditableTextInterface && IsTextField()) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleQuickItem::interface_cast(type);
}

} // namespace Jovanta::Platform::Internal
