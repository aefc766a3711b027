#pragma once

#include "jovanta/platform/ui/UiElement.h"
#include "jovanta/scripts/ContentsMessage.h"
#include "jovanta/scripts/enum/ContentsMessageType.h"
#include "jovanta/shell/ElementTable.h"

#include <initializer_list>
#include <QString>
#include <vector>

namespace Jovanta::Platform {
class UiTemplates;
}

namespace Jovanta::Presenter {

/// Makes the rows of the message area from the templates of the five line kinds, appended in
/// order, and destroys them all on a rebuild or a page change. A screen names the kinds it shows;
/// lines of other kinds get no row.
class RowFactory {
public:
    using Kind = Utility::Enum::ContentsMessageType;
    /// Every kind, for the screens that show every line of their script.
    static constexpr std::initializer_list<Kind> kAllKinds{
        Kind::AUTO_READING, Kind::MODERATOR_READING, Kind::INSTRUCTION, Kind::EXPLANATION,
        Kind::SPACE};

    RowFactory(Platform::UiTemplates& templates, std::vector<Kind> kinds)
        : m_templates(templates), m_kinds(std::move(kinds)) {}

    /// The message area the rows go to (found at screen start).
    void SetContent(Platform::UiElement content) { m_content = std::move(content); }

    /// A new row for `line` at the end of the message area, showing its text with the overlay
    /// hidden (lit); a null handle for a kind this screen skips.
    Platform::UiElement CreateRow(const Utility::ContentsMessage& line);
    /// Destroys every row (`InitContentMessage`) and scrolls the message area back to its start.
    void DestroyAll();
    [[nodiscard]] bool Builds(Kind kind) const;
    [[nodiscard]] const std::vector<Platform::UiElement>& Rows() const { return m_rows; }
    [[nodiscard]] const Platform::UiElement& Content() const { return m_content; }

    /// The dimming overlay of a text row; shown means the line is dimmed.
    static Platform::UiElement Overlay(const Platform::UiElement& row);
    /// The text element of a text row.
    static Platform::UiElement TextOf(const Platform::UiElement& row);
    static QString TemplatePath(Kind kind);
    /// The row templates and what is looked up in them.
    static std::vector<ScreenTransition::TemplateElements> Elements();

private:
    Platform::UiTemplates& m_templates;
    Platform::UiElement m_content;
    std::vector<Kind> m_kinds;
    std::vector<Platform::UiElement> m_rows;
};

} // namespace Jovanta::Presenter
