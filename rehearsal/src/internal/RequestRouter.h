#pragma once

#include "internal/ContentEngine.h"
#include "internal/LoginRules.h"

#include <cstdint>
#include <string>

namespace Jovanta::Rehearsal {

/// Which notifications an applied request calls for.
enum Change : std::uint32_t {
    kNothing = 0,
    kParties = 1U << 0,
    kConfigs = 1U << 1,
    kContents = 1U << 2,
    kRanking = 1U << 3,
    kTeamRanking = 1U << 4,
    kGroupRanking = 1U << 5,
    kGroups = 1U << 6,
    kBingo = 1U << 7,
    kControllers = 1U << 8,
    kStore = 1U << 9,
    kGuestUpdate = 1U << 10,
};

/// The outcome of one received text.
struct Handled {
    /// The text was a request at all (else it is dropped without an answer).
    bool request = false;
    std::string rid;
    Enum::ActionType act = Enum::ActionType::BLANK;
    Outcome outcome;
    std::uint32_t changes = kNothing;
    int partyId = 0;
    /// A controller call asks the simulated phone to answer.
    int calledController = 0;
};

/// Decodes each request by its action code and applies it to the store or to the running content.
class RequestRouter {
public:
    RequestRouter(StoreState& state, ContentEngine& engine) : m_state(state), m_engine(engine) {}

    Handled handle(Role role, const std::string& text);

private:
    // Contents commands and edits of the moderator (ModeratorActions.cpp).
    Handled moderatorAction(Enum::ActionType act, const std::string& text);
    // Party, guest, configuration and store edits of the moderator and the manager
    // (PartyActions.cpp).
    Handled partyAction(Enum::ActionType act, const std::string& text);
    // Controllers, registration and groups (ControllerActions.cpp).
    Handled controllerAction(Enum::ActionType act, const std::string& text);
    // Reports of a real screen application (ScreenActions.cpp).
    Handled screenAction(Enum::ActionType act, const std::string& text);

    PartyData* partyOrNull(int partyId) { return m_state.party(partyId); }

    StoreState& m_state;
    ContentEngine& m_engine;
};

/// Decodes `text` as `T`; on failure `handled` says why.
template <class T> std::optional<T> decodeRequest(const std::string& text, Handled& handled);

} // namespace Jovanta::Rehearsal
