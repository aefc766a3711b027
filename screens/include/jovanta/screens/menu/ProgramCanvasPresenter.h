#pragma once

#include "jovanta/platform/ui/UiElement.h"
#include "jovanta/shell/ElementTable.h"
#include "jovanta/shell/GameBaseView.h"

#include <vector>

namespace Jovanta::Presenter {

/// The party's programme lines, laid over the main menu: the moderator selects one and shows it
/// on the venue screen, or takes the display down.
class ProgramCanvasPresenter : public ScreenTransition::GameBaseView {
public:
    explicit ProgramCanvasPresenter(ScreenTransition::GameViewManager& manager,
                                    bool needInit = false);

    /// The template elements and images this screen uses.
    static const ScreenTransition::ElementTable& Elements();

    bool getNeedInit() override { return needInit; }
    void SetSubscribe() override {}
    void AfterBaseStart() override;
    void AfterBaseUpdate() override {}
    void ButtonControl(const QString& label) override;

    /// The selected line's `programId`; 0 while none is selected.
    [[nodiscard]] int TargetProgramId() const { return targetProgramId; }

private:
    void SelectRecord(const Platform::UiElement& record);
    void SetShowButtonEnabled(bool enabled) const;

    bool needInit;
    Platform::UiElement tableContent;
    std::vector<Platform::UiElement> recordList;
    Platform::UiElement showProgramButton;
    Platform::UiElement selectedRecord;
    int targetProgramId = 0;
};

} // namespace Jovanta::Presenter
