#pragma once

#include "jovanta/platform/ui/UiElement.h"

#include <QString>
#include <vector>

namespace Jovanta::Model {
class ModeratorModel;
}

namespace Jovanta::Presenter::Internal {

/// The main menu's line of what is live: the store and the started party, and whether the
/// connection to the server is up.
class LiveStatusLine {
public:
    LiveStatusLine() = default;
    explicit LiveStatusLine(const Platform::UiElement& line);

    /// Shows the model's state now; the elements are set only when what they show changes.
    void Update(const Model::ModeratorModel& model, const QString& storeCode);

    /// The text for a store code and the started party's name (empty: no party is started).
    static QString PartyLine(const QString& storeCode, const QString& partyName);
    /// The elements the line looks up below its own element.
    static const std::vector<QString>& ElementPaths();

private:
    Platform::UiElement partyText;
    Platform::UiElement connectedText;
    Platform::UiElement disconnectedText;
    QString m_shownParty;
    int m_shownConnected = -1;
};

} // namespace Jovanta::Presenter::Internal
