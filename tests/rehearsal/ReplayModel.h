/*
 * Decodes recorded messages and hands each supported kind to the matching handler of a moderator
 * model, so the model's state can be followed step by step. Messages should be fed in the order
 * they were received, because the state after one is the starting point for the next. Between two
 * messages a caller can question the model, or drive it directly, through model().
 */
#pragma once

// A moderator model fed, without a connection, with what a walk of the stand-in server received.

#include "jovanta/connection/DeviceInfo.h"
#include "jovanta/connection/JovantaModerator.h"
#include "jovanta/connection/NetworkThread.h"
#include "jovanta/model/ModeratorModel.h"
#include "jovanta/platform/FixedDeviceFacts.h"
#include "jovanta/platform/MemoryCredentialStore.h"
#include "jovanta/platform/MemoryPreferenceStore.h"
#include "RehearsalHarness.h"

#include <string>

namespace Jovanta::Rehearsal::Testing {

/// A moderator model that never connects, fed with the notifications as they came.
class ReplayModel {
public:
    // The same device id goes to the client and to the device facts the model reads, so both
    // describe one device.
    explicit ReplayModel(const std::string& deviceId)
        : m_client(m_network, Utility::Server::ConnectionSettings{},
                   Utility::Server::DeviceInfo::Fixed(deviceId, "")),
          m_device(deviceId), m_model(m_client, m_prefs, m_credentials, m_device, loopback()) {}

    // Runs while all members still exist: the client is closed before the model, the stores and
    // the network thread are destroyed.
    ~ReplayModel() { m_client.Close(); }

    Model::ModeratorModel& model() { return m_model; }

    // Kinds without a case are ignored, and so is a text that does not decode; the model then
    // simply keeps its previous state.
    void feed(const Received& message) {
        switch (message.type) {
        case MT::PARTY_INFO:
            handle<DataType::RecievePartyInfo>(message, &Model::ModeratorModel::HandlePartyInfo);
            break;
        case MT::PARTY_CONFIG:
            handle<DataType::RecievePartyConfig>(message,
                                                 &Model::ModeratorModel::HandlePartyConfig);
            break;
        case MT::CONTENTS_INFO:
            handle<DataType::RecieveContentsInfo>(message,
                                                  &Model::ModeratorModel::HandleContentsInfo);
            break;
        case MT::RANKING_ALL_INFO:
            handle<DataType::RecieveRankingAllInfo>(message,
                                                    &Model::ModeratorModel::HandleRankingAllInfo);
            break;
        case MT::RANKING_TEAM_INFO:
            handle<DataType::RecieveRankingTeamInfo>(message,
                                                     &Model::ModeratorModel::HandleRankingTeamInfo);
            break;
        case MT::RANKING_GROUP_INFO:
            handle<DataType::RecieveRankingGroupInfo>(
                message, &Model::ModeratorModel::HandleRankingGroupInfo);
            break;
        case MT::GROUP_QUIZ:
            handle<DataType::RecieveGroupQuiz>(message, &Model::ModeratorModel::HandleGroupQuiz);
            break;
        // The braces limit the scope of `info`; without them the jump to `default` would cross its
        // initialisation, which C++ rejects.
        case MT::CONTROLLER_INFO: {
            // What the moderator's controller refresh would fetch at this moment.
            const auto info = DataType::Decode<DataType::RecieveControllerInfo>(message.text);
            if (info.ok()) {
                DataType::GetControllersResponse response;
                response.result = Enum::ApiResult::SUCCESS;
                response.controllers = info.value().controllers;
                m_model.HandleControllersResponse(response);
            }
            break;
        }
        default:
            break;
        }
    }

private:
    static Model::ApplicationDefines loopback() {
        Model::ApplicationDefines defines;
        // A loopback address, so a request sent to it would not leave this machine.
        defines.CONNECTION_SERVER = "127.0.0.1:1";
        defines.CONNECTION_SERVER_SCHEMA = "http";
        return defines;
    }

    // T cannot be deduced and is named in each call, while the handler type is deduced from the
    // member function pointer.
    template <class T, class Handler> void handle(const Received& message, Handler handler) {
        const auto decoded = DataType::Decode<T>(message.text);
        if (decoded.ok()) {
            (m_model.*handler)(decoded.value());
        }
    }

    // The order of these members matters. They are built from top to bottom, and the client needs
    // the network thread while the model needs the client, the stores and the device facts.
    // Destruction runs in reverse, so the model goes first and the network thread last.
    Utility::Server::NetworkThread m_network;
    Utility::Server::JovantaModerator m_client;
    Platform::MemoryPreferenceStore m_prefs;
    Platform::MemoryCredentialStore m_credentials;
    Platform::FixedDeviceFacts m_device;
    Model::ModeratorModel m_model;
};

} // namespace Jovanta::Rehearsal::Testing
