/*
 * Builds the rows of the script text from one template per kind and keeps a handle to each, so
 * that DestroyAll can remove them together. CreateRow drops kinds the factory was not given, fills
 * in the styled text and hides the panel that darkens the row. Elements lists the same templates
 * and paths, so a new kind has to be added there too.
 */
#include "jovanta/screens/content/RowFactory.h"

#include "jovanta/platform/ui/UiTemplates.h"
#include "jovanta/screens/content/ScriptText.h"

#include <algorithm>

namespace Jovanta::Presenter {

using Kind = RowFactory::Kind;
using Platform::UiElement;

namespace {

const QString kText = QStringLiteral("RoundedRect/TextArea/Text");
const QString kDarkenPanel = QStringLiteral("DarkenPanel");

} // namespace

bool RowFactory::Builds(Kind kind) const {
    return std::find(m_kinds.begin(), m_kinds.end(), kind) != m_kinds.end();
}

UiElement RowFactory::CreateRow(const Utility::ContentsMessage& line) {
    const Kind kind = line.contentsMessageType();
    if (!Builds(kind)) {
        // The caller gets an empty element for a kind that is not built, and nothing is recorded
        // for DestroyAll.
        return {};
    }
    UiElement row = m_templates.Instantiate(TemplatePath(kind), m_content);
    // The space template has neither a text nor a darkening panel, as Elements shows, so neither
    // is looked up.
    if (kind != Kind::SPACE) {
        TextOf(row).SetText(ScriptTextToStyledText(line.message().value_or(std::string())));
        Overlay(row).SetActive(false);
    }
    m_rows.push_back(row);
    return row;
}

void RowFactory::DestroyAll() {
    for (UiElement& row : m_rows) {
        row.Destroy();
    }
    m_rows.clear();
    // The moderator reads a new step or page from its first line.
    m_content.ScrollToStart();
}

UiElement RowFactory::Overlay(const UiElement& row) {
    return row.Find(kDarkenPanel);
}

UiElement RowFactory::TextOf(const UiElement& row) {
    return row.Find(kText);
}

QString RowFactory::TemplatePath(Kind kind) {
    switch (kind) {
    case Kind::AUTO_READING:
        return QStringLiteral("Prefabs/UI/TextField/AutoReading");
    case Kind::MODERATOR_READING:
        return QStringLiteral("Prefabs/UI/TextField/ModeratorsReading");
    case Kind::INSTRUCTION:
        return QStringLiteral("Prefabs/UI/TextField/Instruction");
    case Kind::EXPLANATION:
        return QStringLiteral("Prefabs/UI/TextField/Explanation");
    case Kind::SPACE:
        return QStringLiteral("Prefabs/UI/ContentSpace");
    }
    // Reached only by a value the switch does not list. Without a default label, compilers can
    // warn when a new kind is forgotten here.
    return {};
}

std::vector<ScreenTransition::TemplateElements> RowFactory::Elements() {
    std::vector<ScreenTransition::TemplateElements> elements;
    for (Kind kind :
         {Kind::AUTO_READING, Kind::MODERATOR_READING, Kind::INSTRUCTION, Kind::EXPLANATION}) {
        elements.push_back({TemplatePath(kind), {kText, kDarkenPanel}, {}});
    }
    elements.push_back({TemplatePath(Kind::SPACE), {}, {}});
    return elements;
}

} // namespace Jovanta::Presenter
