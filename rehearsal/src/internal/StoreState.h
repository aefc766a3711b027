#pragma once

#include "jovanta/wire/data/BingoResult.h"
#include "jovanta/wire/data/Contents.h"
#include "jovanta/wire/data/Controller.h"
#include "jovanta/wire/data/GroupQuiz.h"
#include "jovanta/wire/data/GroupRanking.h"
#include "jovanta/wire/data/Party.h"
#include "jovanta/wire/data/PartyConfig.h"
#include "jovanta/wire/data/Ranking.h"
#include "jovanta/wire/data/Store.h"
#include "jovanta/wire/data/TeamRanking.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Jovanta::Rehearsal {

namespace DataType = Server::DataType;
namespace Enum = Server::Enum;

/// One guest's answer to the question being played.
struct GuestAnswer {
    Enum::Button button = Enum::Button::NEUTRAL;
    float time = 0;
};

/// Everything the server holds about one party.
struct PartyData {
    DataType::Party party;
    DataType::PartyConfig config;
    DataType::Contents contents;
    DataType::Ranking ranking;
    DataType::TeamRanking teamRanking;
    DataType::GroupRanking groupRanking;
    DataType::GroupQuiz groups;
    DataType::BingoResult bingo;
    /// Answers to the question now played, by guest id; cleared when a question starts.
    std::map<int, GuestAnswer> answers;
    /// Team quiz: the challenger of each team for the question now played, in team order.
    std::vector<int> challengers;
    /// Teams that sit out the current repeated-hits mashing after a wrong choice.
    std::vector<int> sittingOut;
    /// Repeated hits: the answering team's leader chose in time, and chose right.
    bool leaderChose = true;
    bool leaderRight = true;
    /// Count show: guests who pressed their switch for the last count.
    std::vector<int> counted;
};

/// The store's data: master record, parties and the guests' controllers.
class StoreState {
public:
    DataType::Store store;
    std::vector<PartyData> parties;
    std::vector<DataType::Controller> controllers;

    PartyData* party(int partyId);
    /// The party the moderator works on: the first whose status is STARTED.
    PartyData* startedParty();
    static DataType::Guest* guest(PartyData& data, int guestId);
    DataType::Controller* controller(int controllerId);
    DataType::Controller* controllerOfGuest(int partyId, int guestId);

    /// Controllers for every guest that has one, all connected (the simulated phones).
    void createControllers();
    /// Party list in the wire shape; pictures stay paths.
    std::vector<DataType::Party> partyList() const;
    std::vector<DataType::PartyConfig> configList() const;
    std::vector<DataType::GroupQuiz> groupList() const;
    /// Guests that take part in the contents: those with a controller.
    static std::vector<int> playingGuests(const PartyData& data);
    /// Colour values of the teams whose leader has a controller, ascending: team number t of the
    /// per-question team results is the t-th of them.
    static std::vector<int> teamColours(const PartyData& data);
};

} // namespace Jovanta::Rehearsal
