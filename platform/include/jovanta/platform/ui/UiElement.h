#pragma once

#include <functional>
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace Jovanta::Platform {

/// A null-safe handle to one element of a loaded template.
///
/// Presenters address elements by slash-separated object paths ("ModalPanel/NoButton"). An element
/// that is not there gives a handle whose operations do nothing and write one debug line naming
/// the path, so a renamed element shows in the log instead of crashing a show. Only named items
/// make up a path: unnamed layout items (rows, columns) between two named ones are looked through.
class UiElement {
public:
    UiElement() = default;
    explicit UiElement(QQuickItem* item, QString path = {});

    /// Whether the element exists (still).
    [[nodiscard]] bool IsValid() const { return !m_item.isNull(); }
    explicit operator bool() const { return IsValid(); }
    [[nodiscard]] QQuickItem* Item() const { return m_item.data(); }
    [[nodiscard]] QString Name() const;
    /// The path this handle was looked up by (for log lines).
    [[nodiscard]] const QString& Path() const { return m_path; }

    /// The element at `path` below this one.
    [[nodiscard]] UiElement Find(const QString& path) const;
    /// Like Find, but only when the element and all its ancestors are shown.
    [[nodiscard]] UiElement FindActive(const QString& path) const;
    /// Direct visual children, in order.
    [[nodiscard]] std::vector<UiElement> Children() const;
    /// Every button below this element, in document order, without looking into other screens.
    [[nodiscard]] std::vector<UiElement> Buttons() const;
    [[nodiscard]] bool IsButton() const;
    /// The text of a button's label element "Text".
    [[nodiscard]] QString Label() const;

    void SetText(const QString& text) const;
    [[nodiscard]] QString Text() const;

    /// Shows the image at a resource path such as "Images/Misc/eye_on".
    void SetImage(const QString& resourcePath) const;
    /// Shows a decoded picture (a guest photo, a prize picture, a video frame).
    void SetPicture(const QImage& picture) const;
    void ClearImage() const;
    [[nodiscard]] QString ImageSource() const;

    void SetColor(const QColor& color) const;
    [[nodiscard]] QColor Color() const;
    void SetFontSize(qreal pixelSize) const;
    [[nodiscard]] qreal FontSize() const;
    void SetSize(const QSizeF& size) const;
    [[nodiscard]] QSizeF Size() const;
    void SetOpacity(qreal opacity) const;
    [[nodiscard]] qreal Opacity() const;
    void SetRotation(qreal degrees) const;
    [[nodiscard]] qreal Rotation() const;

    /// Show or hide.
    void SetActive(bool active) const;
    /// Whether the element is shown, its ancestors included.
    [[nodiscard]] bool IsActiveInHierarchy() const;
    /// Usable or unusable (a button that cannot be pressed, an input that cannot be edited).
    void SetInteractable(bool interactable) const;
    [[nodiscard]] bool IsInteractable() const;

    /// Presses the element as a finger would: nothing happens when it is hidden or unusable.
    void Press() const;
    void PressAndHold() const;
    /// Calls `handler` on every press while `context` lives.
    void OnPress(QObject* context, std::function<void()> handler) const;
    void OnPressAndHold(QObject* context, std::function<void()> handler) const;
    /// Calls `handler` when the keyboard's Enter (or done) key is pressed in an input field.
    void OnSubmit(QObject* context, std::function<void()> handler) const;
    /// Whether a tap on the element would reach it: shown, usable and not covered by a dialog.
    [[nodiscard]] bool IsReachable() const;
    /// Calls `handler` when a finger goes down on the element, before it is known whether the
    /// press becomes a click, while `context` lives.
    void OnPressDown(QObject* context, std::function<void()> handler) const;
    /// Calls `handler` when that finger lifts or the press is taken away (slid off, window lost),
    /// while `context` lives.
    void OnRelease(QObject* context, std::function<void()> handler) const;

    /// Vertical scroll position of a scrolling container: 0 = bottom, 1 = top of the content.
    void SetScrollPosition(qreal position) const;
    [[nodiscard]] qreal ScrollPosition() const;
    /// Scrolls this scrolling container (or the one it lies in) to the start of its content, where
    /// it stays while content is added after it.
    void ScrollToStart() const;

    /// Whether an input field masks its text.
    void SetMasked(bool masked) const;
    [[nodiscard]] bool IsMasked() const;
    void Focus() const;
    [[nodiscard]] bool HasFocus() const;

    /// Options of a dropdown.
    void SetOptions(const QStringList& options) const;
    [[nodiscard]] QStringList Options() const;
    void SetCurrentIndex(int index) const;
    [[nodiscard]] int CurrentIndex() const;

    /// Shows the rows of `model` in a list view; the model must outlive the view or be reset
    /// before it ends.
    void SetModel(QObject* model) const;
    /// The delegate of row `index` of a list view, scrolled into view first (a list makes the
    /// delegates of the rows it shows only); null when there is no such row.
    [[nodiscard]] UiElement ListRow(int index) const;
    /// The first and last row whose delegate a list view holds: the rows in view and the margin
    /// it keeps ready above and below; {-1, -1} when it holds none.
    [[nodiscard]] std::pair<int, int> ShownRows() const;

    /// Moves the element after all its siblings, so a positioner lays it out last; reordering
    /// rows this way keeps them instead of creating them again.
    void SetAsLastSibling() const;

    /// Removes the element (at the end of the current event-loop turn); the handle turns null.
    void Destroy();

    friend bool operator==(const UiElement& a, const UiElement& b) {
        return a.m_item.data() == b.m_item.data();
    }

private:
    [[nodiscard]] bool Check(const char* operation) const;
    void SetProperty(const char* name, const QVariant& value, const char* operation) const;

    QPointer<QQuickItem> m_item;
    QString m_path;
};

} // namespace Jovanta::Platform
