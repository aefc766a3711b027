#pragma once

#include <QString>
#include <vector>

namespace Jovanta::ScreenTransition {

/// One template a presenter is bound to or instantiates, the element paths it looks up in it, the
/// button labels it handles there and, for a list's row template, the properties of its root that
/// the list's rows set (one per role of the presenter's rows).
struct TemplateElements {
    QString templatePath;
    std::vector<QString> paths;
    std::vector<QString> buttonLabels;
    std::vector<QString> properties = {};
};

/// Every template element and image a presenter uses, declared next to the presenter; the template
/// contract test resolves each one, so a renamed element fails a test, not a show.
struct ElementTable {
    std::vector<TemplateElements> templates;
    std::vector<QString> images;
};

} // namespace Jovanta::ScreenTransition
