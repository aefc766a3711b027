#pragma once

#include "jovanta/platform/ui/UiElement.h"

#include <QHash>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QString>
#include <QUrl>

namespace Jovanta::Platform {

/// Loads templates by their resource path ("Prefabs/UI/Modal/ErrorModal") and instantiates them
/// under a parent element. Templates and images are compiled into the program as Qt resources
/// below ":/jovanta/".
class UiTemplates {
public:
    explicit UiTemplates(QQmlEngine& engine);

    /// A new instance of the template under `parent`, named after the template's last path
    /// element ("ErrorModal"); a null handle (and a log line) when the template cannot be loaded.
    UiElement Instantiate(const QString& templatePath, const UiElement& parent);
    /// Whether an instantiated element is a screen canvas (its root type marks itself so).
    static bool IsCanvas(const UiElement& element);

    [[nodiscard]] QQmlEngine& Engine() const { return m_engine; }

    static QUrl TemplateUrl(const QString& templatePath);
    /// The image at a resource path without extension (SVG or PNG); empty when none exists.
    static QUrl ImageUrl(const QString& resourcePath);

private:
    QQmlComponent* Component(const QString& templatePath);

    QQmlEngine& m_engine;
    QHash<QString, QQmlComponent*> m_components;
};

} // namespace Jovanta::Platform
