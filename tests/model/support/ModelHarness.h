#pragma once

#include "ClientFixture.h"
#include "jovanta/model/ModeratorModel.h"
#include "jovanta/platform/DeviceFacts.h"
#include "jovanta/platform/FixedDeviceFacts.h"
#include "jovanta/platform/MemoryCredentialStore.h"
#include "jovanta/platform/MemoryPreferenceStore.h"
#include "jovanta/wire/data/GetControllersResponse.h"
#include "jovanta/wire/data/RecieveGroupQuiz.h"
#include "jovanta/wire/data/RecievePartyConfig.h"
#include "jovanta/wire/data/RecievePartyInfo.h"
#include "Records.h"

#include <memory>
#include <optional>
#include <QDateTime>
#include <string>
#include <vector>

namespace Jovanta::Testing {

/// Settings of a model that reaches nothing unless a test points it at its own servers:
/// port 1 on loopback refuses at once.
inline Model::ApplicationDefines UnreachableDefines() {
    Model::ApplicationDefines defines;
    defines.CONNECTION_SERVER = "127.0.0.1:1";
    defines.CONNECTION_SERVER_SCHEMA = "http";
    return defines;
}

/// Connection settings for model tests: liveness limits generous enough that a starved test
/// thread on a loaded machine never looks like a dropped server.
inline Utility::Server::ConnectionSettings ModelSettings() {
    Utility::Server::ConnectionSettings settings;
    settings.pingInterval = std::chrono::milliseconds(1000);
    settings.pongTimeout = std::chrono::milliseconds(10000);
    return settings;
}

/// A fresh model over its own network thread, client, in-memory stores and fixed device facts.
/// The feeding helpers call the model's handlers the way the client does.
class ModelHarness {
public:
    explicit ModelHarness(Model::ApplicationDefines defines = UnreachableDefines())
        : client(network, ModelSettings(), Utility::Server::DeviceInfo::Fixed("ignored", "")),
          model(std::make_unique<Model::ModeratorModel>(client, prefs, credentials, device,
                                                        std::move(defines))) {}

    ~ModelHarness() {
        client.Close();
        model.reset();
    }

    void SetParties(std::vector<DataType::Party> parties) {
        DataType::RecievePartyInfo message;
        message.parties = std::move(parties);
        model->HandlePartyInfo(message);
    }

    void SetConfigs(std::vector<DataType::PartyConfig> configs) {
        DataType::RecievePartyConfig message;
        message.partyConfigs = std::move(configs);
        model->HandlePartyConfig(message);
    }

    void SetControllers(std::vector<DataType::Controller> controllers) {
        DataType::GetControllersResponse response;
        response.controllers = std::move(controllers);
        model->HandleControllersResponse(response);
    }

    void SetGroups(std::vector<DataType::GroupQuiz> groups) {
        DataType::RecieveGroupQuiz message;
        message.groupQuizzes = std::move(groups);
        model->HandleGroupQuiz(message);
    }

    Utility::Server::NetworkThread network;
    Utility::Server::JovantaModerator client;
    Platform::MemoryPreferenceStore prefs;
    Platform::MemoryCredentialStore credentials;
    Platform::FixedDeviceFacts device{"this-tablet"};
    std::unique_ptr<Model::ModeratorModel> model;
};

/// The ids of a guest list, in order, for compact expectations.
inline std::vector<int> Ids(const Model::GuestList& guests) {
    std::vector<int> ids;
    for (const auto& guest : guests) {
        ids.push_back(guest->guestId);
    }
    return ids;
}

} // namespace Jovanta::Testing
