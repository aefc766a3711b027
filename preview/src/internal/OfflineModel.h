#pragma once

#include "jovanta/connection/JovantaModerator.h"
#include "jovanta/connection/NetworkThread.h"
#include "jovanta/model/ModeratorModel.h"
#include "jovanta/platform/MemoryCredentialStore.h"
#include "jovanta/platform/MemoryPreferenceStore.h"
#include "jovanta/platform/SystemDeviceFacts.h"
#include "jovanta/preview/PartyRecords.h"
#include "jovanta/wire/enum/ContentsStatus.h"
#include "jovanta/wire/enum/ContentsType.h"

namespace Jovanta::Preview::internal {

/// What the scripts show for a name the evening decides.
inline constexpr const char* kPlaceholder = "●●●";

/// A moderator model that never connects, holding one party as the moderator sees it during a
/// content: the party's own records, and where a script names who is ranked or answered fastest,
/// placeholder guests and groups called "●●●" in as many places as there are players.
class OfflineModel {
public:
    OfflineModel(const PartyRecords& records, Server::Enum::ContentsType type, int players);
    ~OfflineModel();
    OfflineModel(const OfflineModel&) = delete;
    OfflineModel& operator=(const OfflineModel&) = delete;

    /// The model with the content at `progress` in `status`.
    Model::ModeratorModel& at(int progress, Server::Enum::ContentsStatus status);
    Model::ModeratorModel& model() { return m_model; }
    /// Team quiz: whether some team answers every question right (else none does).
    void answeredRight(bool right);

private:
    void load(const PartyRecords& records, int players);

    Server::Enum::ContentsType m_type;
    int m_partyId = 0;
    int m_teamQuestions = 0;
    Utility::Server::NetworkThread m_network;
    Utility::Server::JovantaModerator m_client;
    Platform::MemoryPreferenceStore m_prefs;
    Platform::MemoryCredentialStore m_credentials;
    Platform::SystemDeviceFacts m_device;
    Model::ModeratorModel m_model;
};

} // namespace Jovanta::Preview::internal
