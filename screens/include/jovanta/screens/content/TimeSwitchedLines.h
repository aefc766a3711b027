#pragma once

#include "jovanta/screens/content/LineScheme.h"
#include "jovanta/screens/content/RowFactory.h"
#include "jovanta/screens/content/StepStarter.h"

namespace Jovanta::Presenter {

/// Lines switched by time (`ActiveTimingControl`): a `SECOND` line shows dimmed and lights after
/// its wait time, a `FIRST` line shows lit and dims after it, `DISABLE` and `CUSTOM` lines stay
/// dimmed, `ENABLE` lines stay lit.
class TimeSwitchedLines final : public LineScheme {
public:
    TimeSwitchedLines(RowFactory& rows, StepStarter start)
        : m_rows(rows), m_start(std::move(start)) {}

    void Show(const Utility::ContentsMessage& line) override;
    void Clear() override { m_rows.DestroyAll(); }

    /// The switch of one row's overlay by the line's timing.
    static Platform::TimedStep ActiveTimingControl(Platform::UiElement targetInstance,
                                                   Utility::ContentsMessage contentsMessage);

private:
    RowFactory& m_rows;
    StepStarter m_start;
};

} // namespace Jovanta::Presenter
