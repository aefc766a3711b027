#pragma once

#include "internal/StoreState.h"
#include "jovanta/wire/data/ApplicationInfo.h"
#include "jovanta/wire/enum/ApiResult.h"

#include <string>
#include <vector>

namespace Jovanta::Rehearsal {

/// Which applications are connected, for the application info.
struct ConnectedApps {
    DataType::ApplicationInfo manager;
    DataType::ApplicationInfo moderator;
    std::vector<DataType::ApplicationInfo> registers;
    DataType::ApplicationInfo screen;
};

/// The notification texts the server pushes, written by the wire codec.
class Notifications {
public:
    static std::string activeApiResponse(const std::string& requestId, Enum::ApiResult result,
                                         const std::string& message);
    /// The store master without its passwords: no client needs them to work.
    static std::string storeMaster(const StoreState& state);
    static std::string applicationInfo(const ConnectedApps& apps);
    static std::string partyInfo(const StoreState& state);
    static std::string partyConfig(const StoreState& state);
    static std::string contents(const PartyData& data);
    static std::string rankingAll(const PartyData& data);
    static std::string rankingTeam(const PartyData& data);
    static std::string rankingGroup(const PartyData& data);
    static std::string groupQuiz(const StoreState& state);
    static std::string bingo(const PartyData& data);
    static std::string controllers(const StoreState& state);
    /// A phone's own controller only: it needs no other phone's state. No controller, none.
    static std::string ownController(const DataType::Controller* controller);
    static std::string guestUpdate(int partyId);
};

} // namespace Jovanta::Rehearsal
