#pragma once

#include "jovanta/screens/content/ContentCanvasPresenter.h"

namespace Jovanta::Presenter {

/// The standby parade's screen: the notice the moderator reads before the contents, shown once
/// from the first parade record; later notifications change nothing. The quit button ends the
/// parade.
class ParadeCanvasPresenter final : public ContentCanvasPresenter {
public:
    explicit ParadeCanvasPresenter(ScreenTransition::GameViewManager& manager);

    static const ScreenTransition::ElementTable& Elements();

private:
    void InitContent() override;
    void SetContentMessage(const Utility::ContentsMessageList& lines) override;
    [[nodiscard]] QString QuitTitle() const override;
    [[nodiscard]] bool FollowsContents() const override { return false; }
};

} // namespace Jovanta::Presenter
