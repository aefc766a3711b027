/*
 * Wraps a Qt Quick item together with the path it was looked up by, and reads, changes and listens
 * to it through property and signal names. A lookup that fails gives an element without an item
 * but with its path, so calls can be chained: setters then log and do nothing, and getters return
 * a neutral value. Most writes go through SetProperty and signal hookups through Connect, both of
 * which log a name the item does not have. Copies share the item and its state.
 */
#include "jovanta/platform/ui/UiElement.h"

#include "internal/PictureRegistry.h"
#include "internal/PressRelay.h"
#include "internal/UiLog.h"
#include "jovanta/platform/ui/Accessibility.h"
#include "jovanta/platform/ui/UiTemplates.h"

#include <algorithm>
#include <deque>
#include <QFont>
#include <QMetaMethod>
#include <QQmlContext>

namespace Jovanta::Platform {

namespace {

// Values of Qt Quick's TextInput.echoMode, written as numbers because the property is set by name.
constexpr int kEchoNormal = 0;
constexpr int kEchoPassword = 2;

// The nearest item named `name` below `root`, looking through unnamed items only.
QQuickItem* FindNamed(QQuickItem* root, const QString& name) {
    // A queue makes this breadth-first, so a shallower match wins over a deeper one.
    std::deque<QQuickItem*> queue(root->childItems().cbegin(), root->childItems().cend());
    while (!queue.empty()) {
        QQuickItem* item = queue.front();
        queue.pop_front();
        const QString objectName = item->objectName();
        if (objectName == name) {
            return item;
        }
        // An item with another name closes off its subtree: a "Text" inside "Panel" is found by
        // "Panel/Text", not by "Text" alone.
        if (objectName.isEmpty()) {
            const auto children = item->childItems();
            queue.insert(queue.end(), children.cbegin(), children.cend());
        }
    }
    return nullptr;
}

bool IsButtonItem(const QQuickItem* item) {
    return item->inherits("QQuickAbstractButton");
}

// Appends buttons depth first, parent before child, including buttons nested in other buttons. A
// child whose `canvas` property is true is skipped with everything below it. The elements get only
// their object name as path, not the full one.
void CollectButtons(QQuickItem* root, std::vector<UiElement>& out) {
    for (QQuickItem* child : root->childItems()) {
        if (child->property("canvas").toBool()) {
            continue;
        }
        if (IsButtonItem(child)) {
            out.emplace_back(child, child->objectName());
        }
        CollectButtons(child, out);
    }
}

// The flickable of a scrolling container: the item itself or a scroll view's content item.
QObject* Flickable(QQuickItem* item) {
    // The presence of a contentY property decides, so list views and other flickables match
    // without naming their types.
    if (item->metaObject()->indexOfProperty("contentY") >= 0) {
        return item;
    }
    auto* content = item->property("contentItem").value<QObject*>();
    if (content != nullptr && content->metaObject()->indexOfProperty("contentY") >= 0) {
        return content;
    }
    return nullptr;
}

void Connect(QQuickItem* item, const char* signal, QObject* context,
             std::function<void()> handler) {
    const QMetaObject* meta = item->metaObject();
    // The signature must match exactly, with its parentheses: "clicked()" does not find a signal
    // of that name that takes arguments.
    const int signalIndex = meta->indexOfSignal(signal);
    if (signalIndex < 0) {
        qCDebug(Internal::lcUi) << "element" << item->objectName() << "has no signal" << signal;
        return;
    }
    // The signal is known only by name at run time, so it cannot be connected to a function
    // directly; the relay offers a slot that can be looked up the same way.
    auto* relay = new Internal::PressRelay(item, context, std::move(handler));
    const int slotIndex = relay->metaObject()->indexOfSlot("Fire()");
    QObject::connect(item, meta->method(signalIndex), relay,
                     relay->metaObject()->method(slotIndex));
}

} // namespace

UiElement::UiElement(QQuickItem* item, QString path) : m_item(item), m_path(std::move(path)) {}

QString UiElement::Name() const {
    return m_item ? m_item->objectName() : QString();
}

bool UiElement::Check(const char* operation) const {
    if (m_item) {
        return true;
    }
    qCDebug(Internal::lcUi) << "no element" << m_path << "for" << operation;
    return false;
}

void UiElement::SetProperty(const char* name, const QVariant& value, const char* operation) const {
    if (!Check(operation)) {
        return;
    }
    // For an undeclared name Qt returns false but still keeps the value as a dynamic property, so
    // a later property() call can read it back.
    if (!m_item->setProperty(name, value)) {
        qCDebug(Internal::lcUi) << "element" << m_path << "has no property" << name;
    }
}

// Resolves one segment at a time, each below the item found for the one before. There is no
// backtracking: for "Panel/Title" the nearest "Panel" is taken, even if only another "Panel" holds
// a "Title". On failure the result still carries the full path, for later log messages.
UiElement UiElement::Find(const QString& path) const {
    const QString fullPath = m_path.isEmpty() ? path : m_path + QLatin1Char('/') + path;
    if (!m_item) {
        qCDebug(Internal::lcUi) << "no element" << fullPath << "(its parent is missing)";
        return UiElement({}, fullPath);
    }
    QQuickItem* current = m_item;
    // Empty segments are dropped, so "A//B" works like "A/B", and an empty path leads back to this
    // same item.
    for (const auto& segment : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        current = FindNamed(current, segment);
        if (current == nullptr) {
            qCDebug(Internal::lcUi) << "no element" << fullPath;
            return UiElement({}, fullPath);
        }
    }
    return UiElement(current, fullPath);
}

// A hidden match comes back as an element without an item, just like a missing one, but with its
// path kept.
UiElement UiElement::FindActive(const QString& path) const {
    UiElement found = Find(path);
    return found.IsActiveInHierarchy() ? found : UiElement({}, found.m_path);
}

std::vector<UiElement> UiElement::Children() const {
    std::vector<UiElement> children;
    if (!Check("Children")) {
        return children;
    }
    // Direct children only, unnamed ones included; the path of an unnamed child ends in a slash.
    for (QQuickItem* child : m_item->childItems()) {
        children.emplace_back(child, m_path + QLatin1Char('/') + child->objectName());
    }
    return children;
}

std::vector<UiElement> UiElement::Buttons() const {
    std::vector<UiElement> buttons;
    if (Check("Buttons")) {
        CollectButtons(m_item, buttons);
    }
    return buttons;
}

bool UiElement::IsButton() const {
    return m_item && IsButtonItem(m_item);
}

QString UiElement::Label() const {
    if (!Check("Label")) {
        return {};
    }
    // Find looks through unnamed items, so the label may sit inside an unnamed content item.
    // Without a "Text" the result is an empty string.
    return Find(QStringLiteral("Text")).Text();
}

void UiElement::SetText(const QString& text) const {
    SetProperty("text", text, "SetText");
}

QString UiElement::Text() const {
    return m_item ? m_item->property("text").toString() : QString();
}

void UiElement::SetImage(const QString& resourcePath) const {
    if (!Check("SetImage")) {
        return;
    }
    const QUrl url = UiTemplates::ImageUrl(resourcePath);
    // An image that is not found is logged, and the empty URL is still set below, so the previous
    // image does not stay on show.
    if (url.isEmpty()) {
        qCDebug(Internal::lcUi) << "no image" << resourcePath << "for" << m_path;
    }
    SetProperty("source", url, "SetImage");
}

void UiElement::SetPicture(const QImage& picture) const {
    if (!Check("SetPicture")) {
        return;
    }
    // The item's address serves as registry key, so every picture set on the same item uses the
    // same key.
    const QString owner = QString::number(reinterpret_cast<quintptr>(m_item.data()), 16);
    // The mark sits on the item because several UiElement objects may wrap it; the cleanup is thus
    // connected once, however often a picture is set. Removing the entry on destruction matters as
    // a later item may get the same address.
    if (!m_item->property("jovantaPicture").toBool()) {
        m_item->setProperty("jovantaPicture", true);
        // The key is captured by value, since the handler runs while the item is being destroyed
        // and must not touch it.
        QObject::connect(m_item, &QObject::destroyed,
                         [owner] { Internal::PictureRegistry::Instance().Remove(owner); });
    }
    SetProperty("source", QUrl(Internal::PictureRegistry::Instance().Put(owner, picture)),
                "SetPicture");
}

// Only the item's source is emptied; a picture from SetPicture stays registered until the item is
// destroyed.
void UiElement::ClearImage() const {
    SetProperty("source", QUrl(), "ClearImage");
}

QString UiElement::ImageSource() const {
    return m_item ? m_item->property("source").toUrl().toString() : QString();
}

void UiElement::SetColor(const QColor& color) const {
    SetProperty("color", color, "SetColor");
}

QColor UiElement::Color() const {
    return m_item ? m_item->property("color").value<QColor>() : QColor();
}

void UiElement::SetFontSize(qreal pixelSize) const {
    if (!Check("SetFontSize")) {
        return;
    }
    // The font is read, changed and written back whole, so family, weight and the rest are kept.
    auto font = m_item->property("font").value<QFont>();
    // Fractions are cut off: 17.9 becomes 17. Qt ignores a pixel size of 0 or less, which leaves
    // the old size.
    font.setPixelSize(static_cast<int>(pixelSize));
    SetProperty("font", font, "SetFontSize");
}

// Gives -1 for a font whose size was set in points, as QFont does.
qreal UiElement::FontSize() const {
    return m_item ? m_item->property("font").value<QFont>().pixelSize() : 0.0;
}

void UiElement::SetSize(const QSizeF& size) const {
    if (Check("SetSize")) {
        m_item->setSize(size);
    }
}

QSizeF UiElement::Size() const {
    return m_item ? m_item->size() : QSizeF();
}

void UiElement::SetOpacity(qreal opacity) const {
    if (Check("SetOpacity")) {
        m_item->setOpacity(opacity);
    }
}

qreal UiElement::Opacity() const {
    return m_item ? m_item->opacity() : 0.0;
}

void UiElement::SetRotation(qreal degrees) const {
    if (Check("SetRotation")) {
        m_item->setRotation(degrees);
    }
}

qreal UiElement::Rotation() const {
    return m_item ? m_item->rotation() : 0.0;
}

void UiElement::SetActive(bool active) const {
    if (Check("SetActive")) {
        // Shown before the focus call, because FocusDialog ignores an item that is not visible.
        m_item->setVisible(active);
        if (active) {
            Accessibility::FocusDialog(m_item);
        }
    }
}

// Qt Quick's isVisible() also takes in the ancestors, so an item under a hidden parent counts as
// inactive.
bool UiElement::IsActiveInHierarchy() const {
    return m_item && m_item->isVisible();
}

void UiElement::SetInteractable(bool interactable) const {
    if (Check("SetInteractable")) {
        m_item->setEnabled(interactable);
    }
}

bool UiElement::IsInteractable() const {
    return m_item && m_item->isEnabled();
}

// Emits the item's clicked signal by name. The pressed and released signals are not emitted, so
// handlers from OnPressDown and OnRelease do not run. A hidden or disabled item is left alone, but
// one that is covered or off screen is still pressed, as IsReachable is not asked.
void UiElement::Press() const {
    if (!Check("Press") || !m_item->isVisible() || !m_item->isEnabled()) {
        return;
    }
    QMetaObject::invokeMethod(m_item.data(), "clicked");
}

void UiElement::PressAndHold() const {
    if (!Check("PressAndHold") || !m_item->isVisible() || !m_item->isEnabled()) {
        return;
    }
    QMetaObject::invokeMethod(m_item.data(), "pressAndHold");
}

void UiElement::OnPress(QObject* context, std::function<void()> handler) const {
    if (Check("OnPress")) {
        Connect(m_item, "clicked()", context, std::move(handler));
    }
}

void UiElement::OnPressAndHold(QObject* context, std::function<void()> handler) const {
    if (Check("OnPressAndHold")) {
        Connect(m_item, "pressAndHold()", context, std::move(handler));
    }
}

void UiElement::OnPressDown(QObject* context, std::function<void()> handler) const {
    if (Check("OnPressDown")) {
        Connect(m_item, "pressed()", context, std::move(handler));
    }
}

// A press ends in either released or canceled, so the handler is attached to both and runs however
// the press ends.
void UiElement::OnRelease(QObject* context, std::function<void()> handler) const {
    if (Check("OnRelease")) {
        // The handler is copied here and moved only in the second call; moving it first would
        // leave the second connection with an empty function.
        Connect(m_item, "released()", context, handler);
        Connect(m_item, "canceled()", context, std::move(handler));
    }
}

void UiElement::OnSubmit(QObject* context, std::function<void()> handler) const {
    if (Check("OnSubmit")) {
        Connect(m_item, "accepted()", context, std::move(handler));
    }
}

bool UiElement::IsReachable() const {
    return Accessibility::IsReachable(m_item.data());
}

// Position 1 is the start and 0 the end, with values outside that range clamped. With
// contentHeight 1000, height 400 and originY 0, the range is 600, and position 0.25 sets contentY
// to 0.75 * 600 = 450.
void UiElement::SetScrollPosition(qreal position) const {
    if (!Check("SetScrollPosition")) {
        return;
    }
    QObject* flickable = Flickable(m_item);
    if (flickable == nullptr) {
        qCDebug(Internal::lcUi) << "element" << m_path << "does not scroll";
        return;
    }
    // Content shorter than the view would give a negative range; with 0 the view stays at its
    // origin.
    const qreal range = std::max<qreal>(0.0, flickable->property("contentHeight").toReal() -
                                                 flickable->property("height").toReal());
    // A list view's content need not begin at 0, so offsets are counted from originY.
    const qreal origin = flickable->property("originY").toReal();
    flickable->setProperty("contentY", origin + (1.0 - std::clamp<qreal>(position, 0, 1)) * range);
}

void UiElement::ScrollToStart() const {
    if (!Check("ScrollToStart")) {
        return;
    }
    QObject* flickable = nullptr;
    // Climbs from the item itself to the nearest scrolling ancestor, so this can be called on
    // something inside the scrolled content.
    for (QQuickItem* item = m_item; item != nullptr && flickable == nullptr;
         item = item->parentItem()) {
        flickable = Flickable(item);
    }
    if (flickable == nullptr) {
        qCDebug(Internal::lcUi) << "element" << m_path << "does not scroll";
        return;
    }
    // A flick still under way would carry the view on past the start.
    QMetaObject::invokeMethod(flickable, "cancelFlick");
    flickable->setProperty("contentY", flickable->property("originY"));
}

// The inverse of SetScrollPosition: an offset of 450 in a range of 600 gives 0.25. Content that
// fits the view, or an element that does not scroll, reads as 1, the start. The result is not
// clamped: dragged 60 past the start, the same view reads 1.1.
qreal UiElement::ScrollPosition() const {
    QObject* flickable = m_item ? Flickable(m_item) : nullptr;
    if (flickable == nullptr) {
        return 1.0;
    }
    const qreal range =
        flickable->property("contentHeight").toReal() - flickable->property("height").toReal();
    if (range <= 0) {
        return 1.0;
    }
    const qreal offset =
        flickable->property("contentY").toReal() - flickable->property("originY").toReal();
    return 1.0 - offset / range;
}

void UiElement::SetMasked(bool masked) const {
    SetProperty("echoMode", masked ? kEchoPassword : kEchoNormal, "SetMasked");
}

// True for the password mode alone; any other echo mode reads as not masked.
bool UiElement::IsMasked() const {
    return m_item && m_item->property("echoMode").toInt() == kEchoPassword;
}

void UiElement::Focus() const {
    if (Check("Focus")) {
        m_item->forceActiveFocus();
    }
}

// This is focus within the item's focus scope, which can be true while the keyboard goes to
// another scope.
bool UiElement::HasFocus() const {
    return m_item && m_item->hasFocus();
}

void UiElement::SetOptions(const QStringList& options) const {
    SetProperty("model", options, "SetOptions");
}

QStringList UiElement::Options() const {
    return m_item ? m_item->property("model").toStringList() : QStringList();
}

void UiElement::SetCurrentIndex(int index) const {
    SetProperty("currentIndex", index, "SetCurrentIndex");
}

// Gives -1 without an item, but 0 when the item has no currentIndex property.
int UiElement::CurrentIndex() const {
    return m_item ? m_item->property("currentIndex").toInt() : -1;
}

void UiElement::SetModel(QObject* model) const {
    // The variant carries just the pointer, so ownership of the model does not pass with it.
    SetProperty("model", QVariant::fromValue(model), "SetModel");
}

// Scrolls the list as a side effect. An index without a row gives an element without an item,
// whose path, such as "List[7]", still names the row.
UiElement UiElement::ListRow(int index) const {
    if (!Check("ListRow")) {
        return {};
    }
    const QString path = m_path + QStringLiteral("[%1]").arg(index);
    // ListView.Contain: the least scrolling that shows the whole row.
    constexpr int kContain = 4;
    // The view has to be moved first: a list keeps delegates only for rows near its visible part,
    // and itemAtIndex returns null for the others.
    QMetaObject::invokeMethod(m_item.data(), "positionViewAtIndex", Q_ARG(int, index),
                              Q_ARG(int, kContain));
    QQuickItem* row = nullptr;
    QMetaObject::invokeMethod(m_item.data(), "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row),
                              Q_ARG(int, index));
    return UiElement(row, path);
}

// Returns the lowest and highest row index near the view, both inclusive, or -1 and -1 when there
// is none.
std::pair<int, int> UiElement::ShownRows() const {
    std::pair<int, int> shown{-1, -1};
    if (!Check("ShownRows")) {
        return shown;
    }
    // Rows added or moved since the last frame get their delegates now.
    QMetaObject::invokeMethod(m_item.data(), "forceLayout");
    auto* content = m_item->property("contentItem").value<QQuickItem*>();
    if (content == nullptr) {
        return shown;
    }
    // The list also keeps its current row's delegate when it is far away: only the rows near
    // the view count.
    const qreal margin = m_item->property("cacheBuffer").toReal();
    // With contentY 500, height 300 and a cacheBuffer of 100, the band runs from 400 to 900. A row
    // at y 350 with height 60 ends at 410 and counts; one that ends at 390 does not.
    const qreal top = m_item->property("contentY").toReal() - margin;
    const qreal bottom = m_item->property("contentY").toReal() + m_item->height() + margin;
    for (const QQuickItem* row : content->childItems()) {
        const QQmlContext* context = qmlContext(row);
        const bool near = row->isVisible() && row->y() + row->height() >= top && row->y() <= bottom;
        const QVariant index = context != nullptr && near
                                   ? context->contextProperty(QStringLiteral("index"))
                                   : QVariant();
        // The content item may also hold items that are not rows; they yield no index and are
        // passed over.
        if (!index.isValid() || index.toInt() < 0) {
            continue;
        }
        const int at = index.toInt();
        // While first is still -1 the index is taken as it is, since the minimum would stay at -1.
        // The child order is not relied on to follow the row order.
        shown.first = shown.first < 0 ? at : std::min(shown.first, at);
        shown.second = std::max(shown.second, at);
    }
    return shown;
}

// The last sibling is painted on top of the others with the same z; a sibling with a higher z
// still covers it.
void UiElement::SetAsLastSibling() const {
    if (!Check("SetAsLastSibling") || m_item->parentItem() == nullptr) {
        return;
    }
    // The item is itself a child of this parent, so the list cannot be empty here.
    QQuickItem* last = m_item->parentItem()->childItems().constLast();
    if (last != m_item) {
        m_item->stackAfter(last);
    }
}

void UiElement::Destroy() {
    if (!Check("Destroy")) {
        return;
    }
    // Out of the tree at once, so that a lookup in the same frame no longer finds it.
    m_item->setVisible(false);
    m_item->setParentItem(nullptr);
    // Deletion waits for the event loop, so an item may be destroyed from a handler of its own
    // signal.
    m_item->deleteLater();
    // This element counts as missing from here on, and a second Destroy only logs.
    m_item.clear();
}

} // namespace Jovanta::Platform
