#pragma once

#include "jovanta/screens/content/LineScheme.h"
#include "jovanta/screens/content/RowFactory.h"
#include "jovanta/scripts/ActivateObjectSet.h"

#include <vector>

namespace Jovanta::Presenter {

/// Lines switched by the contents status: a line is shown dimmed or lit by its timing, and the
/// second stage (`ActivateMessage`, when the screen has played the step) lights the `CUSTOM` and
/// `SECOND` lines and dims the `FIRST` ones.
class StatusSwitchedLines final : public LineScheme {
public:
    explicit StatusSwitchedLines(RowFactory& rows) : m_rows(rows) {}

    void Show(const Utility::ContentsMessage& line) override;
    void Clear() override;
    /// The second stage; rows already destroyed by a page change are left out.
    void ActivateMessage();

    [[nodiscard]] const std::vector<Utility::ActivateObjectSet>& activateObjectList() const {
        return m_sets;
    }

private:
    RowFactory& m_rows;
    std::vector<Utility::ActivateObjectSet> m_sets;
};

} // namespace Jovanta::Presenter
