#pragma once

#include "jovanta/platform/Subscription.h"
#include "jovanta/platform/ui/UiElement.h"

#include <QString>
#include <vector>

namespace Jovanta::Model {
class ModeratorModel;
}
namespace Jovanta::Platform {
class FrameLoop;
}

namespace Jovanta::Presenter::Internal {

/// The main menu's line of what is live: the store and the started party, and whether the
/// connection to the server is up. Refreshed on every frame by itself, also while the screen's
/// own work pauses under a dialog (a lost connection's error among them).
class LiveStatusLine {
public:
    LiveStatusLine(const Platform::UiElement& line, const Model::ModeratorModel& model,
                   Platform::FrameLoop& loop, QString storeCode);

    /// Shows the model's state now; the elements are set only when what they show changes.
    void Update();

    /// The text for a store code and the started party's name (empty: no party is started).
    static QString PartyLine(const QString& storeCode, const QString& partyName);
    /// The elements the line looks up below its own element.
    static const std::vector<QString>& ElementPaths();

private:
    Platform::UiElement partyText;
    Platform::UiElement connectedText;
    Platform::UiElement disconnectedText;
    const Model::ModeratorModel& m_model;
    QString m_storeCode;
    QString m_shownParty;
    int m_shownConnected = -1;
    Platform::Subscription m_frame;
};

} // namespace Jovanta::Presenter::Internal
