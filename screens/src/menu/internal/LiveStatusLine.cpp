/*
 * Keeps three text elements in step with the moderator model by polling it on every frame. The
 * constructor looks the elements up, registers Update with the frame loop and also runs it
 * directly, so the line is filled before the next frame. Update compares the model with what was
 * last shown and touches an element only on a difference.
 */
#include "LiveStatusLine.h"

#include "jovanta/model/ModeratorModel.h"
#include "jovanta/platform/FrameLoop.h"

namespace Jovanta::Presenter::Internal {

namespace {

const QString kPartyText = QStringLiteral("PartyText");
const QString kConnectedText = QStringLiteral("ConnectedText");
const QString kDisconnectedText = QStringLiteral("DisconnectedText");

} // namespace

LiveStatusLine::LiveStatusLine(const Platform::UiElement& line, const Model::ModeratorModel& model,
                               Platform::FrameLoop& loop, QString storeCode)
    : partyText(line.Find(kPartyText)), connectedText(line.Find(kConnectedText)),
      disconnectedText(line.Find(kDisconnectedText)), m_model(model),
      m_storeCode(std::move(storeCode)), m_frame(loop.OnFrame([this] { Update(); })) {
    Update();
}

const std::vector<QString>& LiveStatusLine::ElementPaths() {
    static const std::vector<QString> paths{kPartyText, kConnectedText, kDisconnectedText};
    return paths;
}

QString LiveStatusLine::PartyLine(const QString& storeCode, const QString& partyName) {
    const QString party =
        partyName.isEmpty() ? QStringLiteral("開催中のパーティーはありません") : partyName;
    return storeCode.isEmpty() ? party : QStringLiteral("店舗 %1 ｜ %2").arg(storeCode, party);
}

void LiveStatusLine::Update() {
    const auto party = m_model.partyId() != 0 ? m_model.GetParty() : nullptr;
    const QString line =
        PartyLine(m_storeCode, party ? QString::fromStdString(party->name) : QString());
    // PartyLine returns no empty text, so the initially empty m_shownParty differs on the first
    // run and the text is set.
    if (line != m_shownParty) {
        m_shownParty = line;
        partyText.SetText(line);
    }
    const int connected = m_model.IsAlive() ? 1 : 0;
    // m_shownConnected starts at -1, which equals neither 0 nor 1, so the first run sets both
    // elements.
    if (connected != m_shownConnected) {
        m_shownConnected = connected;
        connectedText.SetActive(connected == 1);
        disconnectedText.SetActive(connected == 0);
    }
}

} // namespace Jovanta::Presenter::Internal
