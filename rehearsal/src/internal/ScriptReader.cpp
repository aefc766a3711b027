#include "internal/ScriptReader.h"

#include "internal/StepRule.h"
#include "jovanta/connection/DeviceInfo.h"
#include "jovanta/connection/JovantaModerator.h"
#include "jovanta/connection/NetworkThread.h"
#include "jovanta/model/ModeratorModel.h"
#include "jovanta/platform/DeviceFacts.h"
#include "jovanta/platform/FixedDeviceFacts.h"
#include "jovanta/platform/MemoryCredentialStore.h"
#include "jovanta/platform/MemoryPreferenceStore.h"
#include "jovanta/scripts/CountShowController.h"

namespace Jovanta::Rehearsal {
namespace {

/// Nowhere to connect to: port 1 on loopback refuses at once, should anything try.
Model::ApplicationDefines nowhere() {
    Model::ApplicationDefines defines;
    defines.CONNECTION_SERVER = "127.0.0.1:1";
    defines.CONNECTION_SERVER_SCHEMA = "http";
    return defines;
}

} // namespace

struct ScriptReader::Parts {
    Utility::Server::NetworkThread network;
    Utility::Server::JovantaModerator client{
        network, Utility::Server::ConnectionSettings{},
        Utility::Server::DeviceInfo::Fixed("rehearsal-script-reader", "")};
    Platform::MemoryPreferenceStore prefs;
    Platform::MemoryCredentialStore credentials;
    Platform::FixedDeviceFacts device{"rehearsal-script-reader", "rehearsal"};
    Model::ModeratorModel model{client, prefs, credentials, device, nowhere()};
};

ScriptReader::ScriptReader() : m_parts(std::make_unique<Parts>()) {}

ScriptReader::~ScriptReader() = default;

Model::ModeratorModel& ScriptReader::read(const StoreState& state, const PartyData& data,
                                          Enum::ContentsStatus status) {
    auto& model = m_parts->model;
    // The party is the model's current one, its step as the moderator sees it once played.
    Model::ModelRecords records;
    records.party = data.party;
    records.party->status = Enum::PartyStatus::STARTED;
    records.config = data.config;
    records.contents = data.contents;
    records.contents->status = status;
    records.ranking = data.ranking;
    records.teamRanking = data.teamRanking;
    records.groupRanking = data.groupRanking;
    records.groups = data.groups;
    records.controllers = state.controllers;
    model.Load(std::move(records));
    return model;
}

bool ScriptReader::goesOnByItself(const StoreState& state, const PartyData& data) {
    auto& model = read(state, data, Enum::ContentsStatus::WAIT_MODERATOR);
    return StepRule::goesOnByItself(model, data.contents.currentType, data.contents.progress);
}

bool ScriptReader::nextUsableWhilePlaying(const StoreState& state, const PartyData& data) {
    if (data.contents.currentType != Enum::ContentsType::COUNT_SHOW) {
        return false;
    }
    const auto& model = read(state, data, data.contents.status);
    return View::CountShowController::DoForceActivateButton(model, data.contents.progress,
                                                            Utility::Enum::ButtonType::NEXT)
        .value_or(false);
}

bool ScriptReader::soundsUsable(const StoreState& state, const PartyData& data) {
    if (data.contents.currentType != Enum::ContentsType::COUNT_SHOW) {
        return false;
    }
    const auto& model = read(state, data, data.contents.status);
    return View::CountShowController::GetActivateEffect(model, data.contents.progress);
}

} // namespace Jovanta::Rehearsal
