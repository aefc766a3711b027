/*
 * Shows the parade as a plain list of rows, created together on each rebuild, with no page timing
 * and no elements beyond the common frame.
 */
#include "jovanta/screens/content/ParadeCanvasPresenter.h"

namespace Jovanta::Presenter {

// Only the listed row kinds are prepared, so a line needing another kind requires an addition
// here.
ParadeCanvasPresenter::ParadeCanvasPresenter(ScreenTransition::GameViewManager& manager)
    : ContentCanvasPresenter(manager, Server::Enum::ContentsType::PARADE,
                             {RowFactory::Kind::AUTO_READING, RowFactory::Kind::MODERATOR_READING,
                              RowFactory::Kind::INSTRUCTION, RowFactory::Kind::SPACE}) {}

const ScreenTransition::ElementTable& ParadeCanvasPresenter::Elements() {
    static const ScreenTransition::ElementTable table =
        FrameElements(ScreenTransition::ViewTitle::Parade);
    return table;
}

// Replaces the enum's description as the title of the quit dialog.
QString ParadeCanvasPresenter::QuitTitle() const {
    return QStringLiteral("待ち受けパレード");
}

void ParadeCanvasPresenter::InitContent() {
    Rows().DestroyAll();
}

void ParadeCanvasPresenter::SetContentMessage(const Utility::ContentsMessageList& lines) {
    // Every line is shown lit, whatever its timing: the parade has no second stage.
    for (const auto& item : lines) {
        // List entries that are not a ContentsMessage produce no row.
        if (const auto* line = std::get_if<Utility::ContentsMessage>(&item)) {
            Rows().CreateRow(*line);
        }
    }
}

} // namespace Jovanta::Presenter
