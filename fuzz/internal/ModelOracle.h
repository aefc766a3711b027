#pragma once

#include "jovanta/wire/data/BingoResult.h"
#include "jovanta/wire/data/Contents.h"
#include "jovanta/wire/data/Controller.h"
#include "jovanta/wire/data/GetControllersResponse.h"
#include "jovanta/wire/data/GroupQuiz.h"
#include "jovanta/wire/data/GroupRanking.h"
#include "jovanta/wire/data/Party.h"
#include "jovanta/wire/data/PartyConfig.h"
#include "jovanta/wire/data/Ranking.h"
#include "jovanta/wire/data/RecieveActiveApiResponse.h"
#include "jovanta/wire/data/RecieveApplicationInfo.h"
#include "jovanta/wire/data/TeamRanking.h"
#include "jovanta/wire/enum/TeamColor.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Jovanta::Model {
class ModeratorModel;
}

namespace Jovanta::Fuzz::internal {

/// The model's observable flags, in the order the raise counts keep them.
enum Flag {
    kHasParties,
    kAppInfoStatus,
    kContentsInfoFlg,
    kQuizRankingAllStatus,
    kEditTeamLeaderFlg,
    kLoginResultTrigger,
    kStoreMasterFlg,
    kPartyClosedFlg,
    kFlagCount
};
using FlagCounts = std::array<int, kFlagCount>;
const char* FlagName(int flag);

/// What the model's rules make of the texts received so far, kept apart from the model: the
/// latest record of each kind, the per-party lists, the awaited request and how often each flag
/// must have been raised. `Compare` reads the model through its public queries only.
class ModelOracle {
public:
    ModelOracle(std::string storeCode, std::string deviceUniqueId);

    /// Takes one received text as the rules say. True when it is a party list with a list, which
    /// reaches the model once its pictures are resolved and raises `HasParties` then.
    bool Receive(std::string_view text);
    /// The model now awaits the answer to `requestId`.
    void Awaits(std::string requestId);
    void ReceiveControllers(const Server::DataType::GetControllersResponse& response);
    /// The moderator set a guest's team; the model applies it to the party list it holds at
    /// its next read, a list that arrived meanwhile included.
    void ChangeGuestTeam(int guestId, Server::Enum::TeamColor team);

    const FlagCounts& raises() const { return m_raises; }

    /// The first difference between the model and the rules, or nothing. `observed` counts the
    /// raises of each flag the model made.
    std::optional<std::string> Compare(Model::ModeratorModel& model, const FlagCounts& observed);

private:
    std::optional<std::string> CompareParties(Model::ModeratorModel& model) const;
    std::optional<std::string> CompareRecords(Model::ModeratorModel& model) const;
    std::optional<std::string> CompareRankings(Model::ModeratorModel& model) const;
    std::optional<std::string> CompareTeams(Model::ModeratorModel& model) const;
    const Server::DataType::Party* CurrentParty() const;
    void ApplyTeamEdits();

    struct TeamEdit {
        int partyId;
        int guestId;
        Server::Enum::TeamColor team;
    };

    std::string m_storeCode;
    std::string m_deviceUniqueId;
    FlagCounts m_raises{};

    std::optional<std::vector<Server::DataType::Party>> m_parties;
    int m_partyId = 0;
    std::optional<std::vector<Server::DataType::PartyConfig>> m_partyConfigs;
    std::optional<Server::DataType::Contents> m_contents;
    std::optional<Server::DataType::RecieveApplicationInfo> m_appInfo;
    std::optional<std::string> m_multicastAddress;
    std::map<int, Server::DataType::Ranking> m_rankingAll;
    std::map<int, Server::DataType::TeamRanking> m_rankingTeam;
    std::map<int, Server::DataType::GroupRanking> m_rankingGroup;
    std::map<int, Server::DataType::BingoResult> m_bingo;
    std::vector<Server::DataType::GroupQuiz> m_groupQuizzes;
    std::vector<Server::DataType::Controller> m_controllers;
    std::vector<TeamEdit> m_teamEdits;
    std::string m_awaited;
    std::optional<Server::DataType::RecieveActiveApiResponse> m_answer;
};

} // namespace Jovanta::Fuzz::internal
