/*
 * Puts the login decision through a table: each case pairs a login request with the present holder
 * of that login and the names already taken, and states the accepted flag, close code and
 * take-over flag that must come back. The parameterised test builds a fresh store for each case,
 * so no case can depend on another. A separate test covers the password, giving the four store
 * roles the controllers' password and a controller the store's.
 */
#include "internal/LoginRules.h"

#include <gtest/gtest.h>

namespace Jovanta::Rehearsal {
namespace {

// Both parties are started, so a 4002 in the table comes from an unknown party and not from a
// party's stage. Party 1 gets controller 10 and party 2 controller 20, while the guest number is 1
// in both.
StoreState store() {
    StoreState state;
    state.store.storeCode = "S1";
    state.store.password = "store-pw";
    state.store.controllerPassword = "ctrl-pw";
    for (const auto& [partyId, status] :
         {std::pair{1, Enum::PartyStatus::STARTED}, std::pair{2, Enum::PartyStatus::STARTED}}) {
        PartyData data;
        data.party.partyId = partyId;
        data.party.status = status;
        DataType::Guest guest;
        guest.guestId = 1;
        guest.controllerId = partyId * 10;
        data.party.guests.push_back(guest);
        state.parties.push_back(data);
    }
    // It takes no arguments and works from the state alone, so the parties and their guests have
    // to be filled in first.
    state.createControllers();
    return state;
}

// Number and party are passed apart, so that a case can pair them wrongly: 20 with party 1 gives
// 4004, and 10 with party 7 gives 4002.
LoginRequest controllerLogin(int controllerId, int partyId) {
    LoginRequest login;
    login.role = Role::Controller;
    login.storeCode = "S1";
    login.password = "ctrl-pw";
    login.deviceId = "phone-a";
    login.id = controllerId;
    login.partyId = partyId;
    return login;
}

LoginRequest single(Role role, bool force) {
    LoginRequest login;
    login.role = role;
    login.storeCode = "S1";
    login.password = "store-pw";
    login.deviceId = "device-new";
    login.forceLogin = force;
    return login;
}

// An empty holder means that nobody has the login. The expected values stand in the order
// accepted, closeCode, takesOver, so {true, 0, true} is a login let in at the present holder's
// cost.
struct Case {
    const char* name;
    LoginRequest login;
    std::optional<LoginHolder> holder;
    std::vector<std::string> names;
    LoginDecision expected;
    // GoogleTest finds this through argument-dependent lookup and prints the name where it would
    // otherwise dump the bytes of the struct.
    friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

class Rules : public testing::TestWithParam<Case> {};

TEST_P(Rules, Decide_Case_ExpectedAnswer) {
    auto state = store();
    const auto& c = GetParam();
    const auto decision = LoginRules::decide(c.login, state, c.holder, c.names);
    EXPECT_EQ(decision.accepted, c.expected.accepted);
    EXPECT_EQ(decision.closeCode, c.expected.closeCode);
    EXPECT_EQ(decision.takesOver, c.expected.takesOver);
}

LoginRequest named(LoginRequest login, std::string name) {
    login.controllerName = std::move(name);
    return login;
}

// These are matched against the device names in the login builders: device-new is the one single()
// sends, device-old is not, and phone-b differs from the phone-a of controllerLogin().
const LoginHolder kOtherDevice{"device-old"};
const LoginHolder kSameDevice{"device-new"};
const LoginHolder kOtherPhone{"phone-b"};

// The lambda at the end makes each name part of a test name, so names must be unique and hold only
// letters, digits and underscores. With another device as holder the roles differ: force displaces
// a moderator or manager, a screen gets 4001 even with force, and a register is let in without it.
INSTANTIATE_TEST_SUITE_P(
    Table, Rules,
    testing::Values(
        Case{"ControllerAccepted", controllerLogin(10, 1), std::nullopt, {}, {true, 0, false}},
        Case{"ControllerPartyUnknown",
             controllerLogin(10, 7),
             std::nullopt,
             {},
             {false, 4002, false}},
        Case{"ControllerNumberUnknown",
             controllerLogin(99, 1),
             std::nullopt,
             {},
             {false, 4003, false}},
        Case{"ControllerOfAnotherParty",
             controllerLogin(20, 1),
             std::nullopt,
             {},
             {false, 4004, false}},
        Case{"ControllerHeldByAnotherPhone",
             controllerLogin(10, 1),
             kOtherPhone,
             {},
             {false, 4005, false}},
        Case{"ControllerNameTaken",
             named(controllerLogin(10, 1), "たろう"),
             std::nullopt,
             {"たろう"},
             {false, 4006, false}},
        Case{"ModeratorFree", single(Role::Moderator, false), std::nullopt, {}, {true, 0, false}},
        Case{"ModeratorHeldElsewhere",
             single(Role::Moderator, false),
             kOtherDevice,
             {},
             {false, 4001, false}},
        Case{"ModeratorForced", single(Role::Moderator, true), kOtherDevice, {}, {true, 0, true}},
        Case{"ModeratorSameDevice",
             single(Role::Moderator, false),
             kSameDevice,
             {},
             {true, 0, false}},
        Case{"ManagerForced", single(Role::Manager, true), kOtherDevice, {}, {true, 0, true}},
        Case{"ScreenCannotForce",
             single(Role::Screen, true),
             kOtherDevice,
             {},
             {false, 4001, false}},
        Case{"RegistersMayBeMany",
             single(Role::Register, false),
             kOtherDevice,
             {},
             {true, 0, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each wrong password is a valid one of the same store, but for the other kind of role. Rules that
// took either password from everyone would fail here.
TEST(LoginRules, WrongPassword_EveryRole_PasswordError) {
    auto state = store();
    for (const auto role : {Role::Moderator, Role::Manager, Role::Screen, Role::Register}) {
        auto login = single(role, false);
        login.password = "ctrl-pw";
        EXPECT_EQ(LoginRules::decide(login, state, std::nullopt, {}).closeCode, 4403)
            << roleName(role);
    }
    // The table accepts this same login with its own password, so the password alone can cause the
    // refusal.
    auto controller = controllerLogin(10, 1);
    controller.password = "store-pw";
    EXPECT_EQ(LoginRules::decide(controller, state, std::nullopt, {}).closeCode, 4403);
}

} // namespace
} // namespace Jovanta::Rehearsal
