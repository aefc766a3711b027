/*
 * Darkens lines by their activate timing and flips them when the caller says so, not after a wait.
 * Show sets the first state and records the overlay; ActivateMessage applies the second state to
 * what was recorded.
 */
#include "jovanta/screens/content/StatusSwitchedLines.h"

namespace Jovanta::Presenter {

using Utility::Enum::ActivateTiming;

void StatusSwitchedLines::Show(const Utility::ContentsMessage& line) {
    const Platform::UiElement row = m_rows.CreateRow(line);
    if (!row.IsValid() || line.contentsMessageType() == RowFactory::Kind::SPACE) {
        return;
    }
    const Platform::UiElement overlay = RowFactory::Overlay(row);
    const ActivateTiming timing = line.activateTiming();
    m_sets.push_back({overlay, timing});
    overlay.SetActive(timing == ActivateTiming::DISABLE || timing == ActivateTiming::CUSTOM ||
                      timing == ActivateTiming::SECOND);
}

void StatusSwitchedLines::Clear() {
    m_sets.clear();
    m_rows.DestroyAll();
}

void StatusSwitchedLines::ActivateMessage() {
    // FIRST goes from clear to dark, SECOND and CUSTOM from dark to clear, while ENABLE stays
    // clear and DISABLE dark. The states are fixed, not toggled, so a repeated call changes
    // nothing.
    for (const auto& set : m_sets) {
        if (!set.targetObject.IsValid()) {
            continue;
        }
        switch (set.activateTiming) {
        case ActivateTiming::FIRST:
            set.targetObject.SetActive(true);
            break;
        case ActivateTiming::CUSTOM:
        case ActivateTiming::SECOND:
            set.targetObject.SetActive(false);
            break;
        case ActivateTiming::ENABLE:
        case ActivateTiming::DISABLE:
            break;
        }
    }
}

} // namespace Jovanta::Presenter
