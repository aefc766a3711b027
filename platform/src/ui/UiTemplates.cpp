/*
 * Turns resource paths into image URLs and QML templates into live items. Instantiate gets the
 * loaded template from Component, creates the object, names and parents it, and only then
 * completes it. Load failures are logged and come back as an empty element. Loaded templates are
 * cached by path and belong to the engine, which is held by reference and must outlive this
 * object.
 */
#include "jovanta/platform/ui/UiTemplates.h"

#include "internal/PictureRegistry.h"
#include "internal/UiLog.h"
#include "jovanta/platform/ui/Accessibility.h"

#include <QFileInfo>

namespace Jovanta::Platform {

namespace {

// The leading colon is the form QFileInfo reads; putting "qrc" in front turns it into a URL.
const QString kResourceRoot = QStringLiteral(":/jovanta/");

QString LastElement(const QString& path) {
    return path.section(QLatin1Char('/'), -1);
}

} // namespace

UiTemplates::UiTemplates(QQmlEngine& engine) : m_engine(engine) {
    // Several instances may share one engine, so the provider is added only once; the engine takes
    // ownership of it.
    if (m_engine.imageProvider(QLatin1String(Internal::PictureRegistry::kProviderId)) == nullptr) {
        m_engine.addImageProvider(QLatin1String(Internal::PictureRegistry::kProviderId),
                                  new Internal::PictureProvider);
    }
}

QUrl UiTemplates::TemplateUrl(const QString& templatePath) {
    return QUrl(QStringLiteral("qrc") + kResourceRoot + templatePath + QStringLiteral(".qml"));
}

QUrl UiTemplates::ImageUrl(const QString& resourcePath) {
    // The path as given is tried first, so a name with its extension works. For "icons/star" the
    // .svg comes before .png and .jpg.
    for (const char* extension : {"", ".svg", ".png", ".jpg"}) {
        const QString file = kResourceRoot + resourcePath + QLatin1String(extension);
        if (QFileInfo(file).isFile()) {
            return QUrl(QStringLiteral("qrc") + file);
        }
    }
    return {};
}

bool UiTemplates::IsCanvas(const UiElement& element) {
    return element.IsValid() && element.Item()->property("canvas").toBool();
}

QQmlComponent* UiTemplates::Component(const QString& templatePath) {
    auto found = m_components.constFind(templatePath);
    if (found != m_components.constEnd()) {
        return found.value();
    }
    auto* component = new QQmlComponent(&m_engine, TemplateUrl(templatePath),
                                        QQmlComponent::PreferSynchronous, &m_engine);
    if (component->isError()) {
        qCWarning(Internal::lcUi) << "template" << templatePath
                                  << "cannot be loaded:" << component->errorString();
    }
    // Loading a template may have brought in Qt Quick's own accessibility; ours stays in front.
    Accessibility::Install();
    // A template that failed to load is cached too, so it is neither retried nor logged again.
    m_components.insert(templatePath, component);
    return component;
}

UiElement UiTemplates::Instantiate(const QString& templatePath, const UiElement& parent) {
    QQmlComponent* component = Component(templatePath);
    if (!component->isReady()) {
        return UiElement({}, templatePath);
    }
    // Creation is split in two so that the name and parent are in place before completeCreate runs
    // the Component.onCompleted handlers.
    QObject* object = component->beginCreate(m_engine.rootContext());
    auto* item = qobject_cast<QQuickItem*>(object);
    if (item == nullptr) {
        qCWarning(Internal::lcUi) << "template" << templatePath << "is not a visual item";
        delete object;
        return UiElement({}, templatePath);
    }
    item->setObjectName(LastElement(templatePath));
    if (parent.IsValid()) {
        // setParent decides who deletes the item, setParentItem where it is shown; both are
        // needed.
        item->setParent(parent.Item());
        item->setParentItem(parent.Item());
    }
    component->completeCreate();
    // Without a valid parent the item has no window yet, and this does nothing.
    Accessibility::FocusDialog(item);
    return UiElement(item, item->objectName());
}

} // namespace Jovanta::Platform
