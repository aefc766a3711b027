#include "ScriptSteps.h"

#include "internal/StepRule.h"
#include "jovanta/connection/DeviceInfo.h"
#include "jovanta/connection/JovantaModerator.h"
#include "jovanta/connection/NetworkThread.h"
#include "jovanta/model/ModeratorModel.h"
#include "jovanta/platform/DeviceFacts.h"
#include "jovanta/platform/FixedDeviceFacts.h"
#include "jovanta/platform/MemoryCredentialStore.h"
#include "jovanta/platform/MemoryPreferenceStore.h"

#include <optional>

namespace Jovanta::Rehearsal::Testing {
namespace {

/// A moderator model that never connects, fed with the notifications as they came.
class ReplayModel {
public:
    ReplayModel()
        : m_client(m_network, Utility::Server::ConnectionSettings{},
                   Utility::Server::DeviceInfo::Fixed("walk-tests", "")),
          m_model(m_client, m_prefs, m_credentials, m_device, loopback()) {}

    ~ReplayModel() { m_client.Close(); }

    Model::ModeratorModel& model() { return m_model; }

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
        defines.CONNECTION_SERVER = "127.0.0.1:1";
        defines.CONNECTION_SERVER_SCHEMA = "http";
        return defines;
    }

    template <class T, class Handler> void handle(const Received& message, Handler handler) {
        const auto decoded = DataType::Decode<T>(message.text);
        if (decoded.ok()) {
            (m_model.*handler)(decoded.value());
        }
    }

    Utility::Server::NetworkThread m_network;
    Utility::Server::JovantaModerator m_client;
    Platform::MemoryPreferenceStore m_prefs;
    Platform::MemoryCredentialStore m_credentials;
    Platform::FixedDeviceFacts m_device{"walk-tests"};
    Model::ModeratorModel m_model;
};

} // namespace

std::vector<std::string> stepsAgainstTheScript(const std::vector<Received>& received,
                                               std::size_t from) {
    ReplayModel replay;
    std::vector<std::string> mismatches;
    // The step being played and whether the server has waited at it.
    std::optional<DataType::Contents> step;
    bool waited = false;
    const auto judge = [&](bool serverWaited) {
        // The script is read as the moderator would see the step once played.
        DataType::RecieveContentsInfo played;
        played.contents = *step;
        played.contents.status = Status::WAIT_MODERATOR;
        replay.model().HandleContentsInfo(played);
        const bool goesOn =
            StepRule::goesOnByItself(replay.model(), step->currentType, step->progress);
        if (goesOn == serverWaited) {
            mismatches.push_back(
                std::to_string(step->progress) +
                (serverWaited ? " waited; the script goes on" : " went on; the script waits"));
        }
    };
    for (std::size_t i = 0; i < received.size(); ++i) {
        const auto& message = received[i];
        if (message.type == MT::CONTENTS_INFO && i >= from) {
            const auto info = DataType::Decode<DataType::RecieveContentsInfo>(message.text);
            if (info.ok() && info.value().contents.partyId == kPartyId) {
                const auto& contents = info.value().contents;
                if (contents.status == Status::STARTED || contents.status == Status::DONE) {
                    if (step && !waited &&
                        (contents.status == Status::DONE || contents.progress != step->progress)) {
                        judge(false);
                    }
                    if (contents.status == Status::STARTED &&
                        (!step || contents.progress != step->progress || waited)) {
                        step = contents;
                        waited = false;
                    }
                    if (contents.status == Status::DONE) {
                        step.reset();
                    }
                } else if (contents.status == Status::WAIT_MODERATOR && step && !waited &&
                           contents.progress == step->progress) {
                    replay.feed(message);
                    step = contents;
                    waited = true;
                    judge(true);
                    continue;
                }
            }
        }
        replay.feed(message);
    }
    return mismatches;
}

} // namespace Jovanta::Rehearsal::Testing
