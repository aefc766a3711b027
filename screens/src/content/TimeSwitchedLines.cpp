/*
 * Switches the overlay of a line after that line's own wait. Show creates the row and hands a
 * timed step to m_start; lines with ENABLE stay clear and get no step.
 */
#include "jovanta/screens/content/TimeSwitchedLines.h"

namespace Jovanta::Presenter {

using Utility::Enum::ActivateTiming;

void TimeSwitchedLines::Show(const Utility::ContentsMessage& line) {
    const Platform::UiElement row = m_rows.CreateRow(line);
    if (!row.IsValid() || line.contentsMessageType() == RowFactory::Kind::SPACE ||
        line.activateTiming() == ActivateTiming::ENABLE) {
        return;
    }
    m_start(ActiveTimingControl(RowFactory::Overlay(row), line));
}

// Both parameters are taken by value because the step outlives the Show call that started it.
Platform::TimedStep
TimeSwitchedLines::ActiveTimingControl(Platform::UiElement targetInstance,
                                       Utility::ContentsMessage contentsMessage) {
    const ActivateTiming timing = contentsMessage.activateTiming();
    if (timing != ActivateTiming::FIRST) {
        targetInstance.SetActive(true);
    }
    if (timing != ActivateTiming::FIRST && timing != ActivateTiming::SECOND) {
        co_return;
    }
    // With a wait of 5, a SECOND line is dark for five seconds and then clears, while a FIRST line
    // is clear for five seconds and then darkens.
    co_await Platform::Seconds(contentsMessage.waitTime());
    // The row may have gone with a page change or a rebuild in the meantime.
    if (targetInstance.IsValid()) {
        targetInstance.SetActive(timing == ActivateTiming::FIRST);
    }
}

} // namespace Jovanta::Presenter
