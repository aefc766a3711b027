#include "LiveStatusLine.h"

#include "jovanta/model/ModeratorModel.h"

namespace Jovanta::Presenter::Internal {

namespace {

const QString kPartyText = QStringLiteral("PartyText");
const QString kConnectedText = QStringLiteral("ConnectedText");
const QString kDisconnectedText = QStringLiteral("DisconnectedText");

} // namespace

LiveStatusLine::LiveStatusLine(const Platform::UiElement& line)
    : partyText(line.Find(kPartyText)), connectedText(line.Find(kConnectedText)),
      disconnectedText(line.Find(kDisconnectedText)) {}

const std::vector<QString>& LiveStatusLine::ElementPaths() {
    static const std::vector<QString> paths{kPartyText, kConnectedText, kDisconnectedText};
    return paths;
}

QString LiveStatusLine::PartyLine(const QString& storeCode, const QString& partyName) {
    const QString party =
        partyName.isEmpty() ? QStringLiteral("開催中のパーティーはありません") : partyName;
    return storeCode.isEmpty() ? party : QStringLiteral("店舗 %1 ｜ %2").arg(storeCode, party);
}

void LiveStatusLine::Update(const Model::ModeratorModel& model, const QString& storeCode) {
    const auto party = model.partyId() != 0 ? model.GetParty() : nullptr;
    const QString line =
        PartyLine(storeCode, party ? QString::fromStdString(party->name) : QString());
    if (line != m_shownParty) {
        m_shownParty = line;
        partyText.SetText(line);
    }
    const int connected = model.IsAlive() ? 1 : 0;
    if (connected != m_shownConnected) {
        m_shownConnected = connected;
        connectedText.SetActive(connected == 1);
        disconnectedText.SetActive(connected == 0);
    }
}

} // namespace Jovanta::Presenter::Internal
