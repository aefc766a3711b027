#pragma once

// A model filled with one party for the team-quiz tests: teams with leaders, controllers, a
// team-quiz configuration and a team ranking, as plain records a case edits before they are loaded
// into facts or a model.

#include "jovanta/connection/JovantaModerator.h"
#include "jovanta/connection/NetworkThread.h"
#include "jovanta/model/ModeratorModel.h"
#include "jovanta/platform/FixedDeviceFacts.h"
#include "jovanta/platform/MemoryCredentialStore.h"
#include "jovanta/platform/MemoryPreferenceStore.h"
#include "jovanta/wire/data/Contents.h"
#include "jovanta/wire/data/Controller.h"
#include "jovanta/wire/data/Party.h"
#include "jovanta/wire/data/PartyConfig.h"
#include "jovanta/wire/data/TeamRanking.h"
#include "ScriptWorld.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Jovanta::Testing {

/// Everything the team quiz reads, as records.
struct TeamQuizWorld {
    std::optional<DataType::Party> party;
    std::optional<DataType::PartyConfig> config;
    std::optional<DataType::Contents> contents;
    std::optional<DataType::TeamRanking> ranking;
    std::vector<DataType::Controller> controllers;

    static constexpr int kPartyId = 7;

    /// Six teams RED to ORANGE: leader g (g = 1 to 6, colour g − 1, kana "りーだー<g>") and two
    /// members 10·g + 1 and 10·g + 2 each, all with controllers of the party; a second RED leader
    /// 70 and a RED member 71 without controllers; guest 80 not taking part and guest 81 without a
    /// team, both with controllers. Ten questions (question 6 ad lib, question 10 the last and a
    /// reversal chance), the repeated-hits question, two prize pictures and a penalty game. The
    /// respondent is BLUE's leader, whose controller reports C; question 5 (the repeated-hits
    /// one) has answer C. Team ranking: YELLOW, RED, PURPLE, BLUE, ORANGE, GREEN; question 1 was
    /// answered correctly, question 2 was not. The contents wait for the moderator.
    static TeamQuizWorld Full();

    /// The records present, for facts or a model; the controllers always (an empty list is a
    /// store without controllers).
    Model::ModelRecords Records() const;

    /// Keeps the first `count` teams: the leaders, members, controllers and ranking rows of the
    /// others are removed.
    void KeepTeams(int count);
    /// Gives a guest a controller of the party that reports no button.
    void AddController(int guestId);
    /// Removes the controller of a guest.
    void DropController(int guestId);
    /// The controller of a guest; it must exist.
    DataType::Controller& controllerOf(int guestId);
    DataType::Guest& guest(int guestId);
    DataType::TeamQuiz& teamQuiz() { return config->teamQuiz; }
    DataType::Question& question(int number) {
        return config->teamQuiz.questions[static_cast<std::size_t>(number - 1)];
    }
};

using TeamWorldEdit = std::function<void(TeamQuizWorld&)>;

/// Settings of a model whose server and HTTP API are at `hostPort` on loopback; port 1 refuses at
/// once, so a controller refresh fails and keeps the list.
Model::ApplicationDefines LoopbackDefines(const std::string& hostPort = "127.0.0.1:1");

/// A fresh model that does not connect until a test calls `InitSdk`, fed with a world.
class TeamQuizModel {
public:
    explicit TeamQuizModel(const TeamQuizWorld& world,
                           Model::ApplicationDefines defines = LoopbackDefines());
    ~TeamQuizModel();

    Model::ModeratorModel& operator*() const { return *m_model; }
    Model::ModeratorModel* operator->() const { return m_model.get(); }
    Platform::MemoryCredentialStore& credentials() { return m_credentials; }
    Utility::Server::JovantaModerator& client() { return m_client; }

private:
    Utility::Server::NetworkThread m_network;
    Utility::Server::JovantaModerator m_client;
    Platform::MemoryPreferenceStore m_prefs;
    Platform::MemoryCredentialStore m_credentials;
    Platform::FixedDeviceFacts m_device{"script-tests"};
    std::unique_ptr<Model::ModeratorModel> m_model;
};

/// Model guest lists from records, for the team-building operations.
Model::GuestList Guests(const std::vector<DataType::Guest>& guests);

} // namespace Jovanta::Testing
