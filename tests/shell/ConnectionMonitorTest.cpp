// The base screens' connection watch, pair by pair, without a connection.

#include "jovanta/shell/ConnectionMonitor.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

using Jovanta::Model::ConnStatus;
using Jovanta::ScreenTransition::ConnectionMonitor;
using State = ConnectionMonitor::State;
using Event = ConnectionMonitor::Event;
using Action = ConnectionMonitor::Action;
using Frame = ConnectionMonitor::Frame;

// Names just the field that differs; the others keep their defaults, with which a watched screen
// reads as `Fine`.
constexpr Frame kDown{.alive = false};

// The value of the enum is the index, so the names must stand in the order of its declaration. A
// state added there needs a name here, or the lookup reads past the array.
const char* Name(State state) {
    constexpr const char* kNames[] = {"Watching", "ErrorShown", "Reconnecting"};
    return kNames[static_cast<int>(state)];
}

// An overload like the one for states, with the same rule: one name per event, in the order the
// enum declares them.
const char* Name(Event event) {
    constexpr const char* kNames[] = {"ClosedFromServer",  "DuplicateLogin",   "LoginAnswered",
                                      "ReconnectTimedOut", "ReconnectPending", "Lost",
                                      "LostReported",      "Unavailable",      "Fine",
                                      "Dismissed"};
    return kNames[static_cast<int>(event)];
}

// The entries follow the enum's order here too; a swapped pair would not fail a test but would put
// the wrong action into a failure message.
const char* Name(Action action) {
    constexpr const char* kNames[] = {
        "None",           "EndOnServerClose", "EndOnTakeOver", "FinishReconnect",
        "StartReconnect", "ReportLost",       "RunScreen",     "OfferMainMenu"};
    return kNames[static_cast<int>(action)];
}

} // namespace

namespace Jovanta::ScreenTransition {

// gtest finds `PrintTo` through the namespace of the printed type, so this must stay in
// `Jovanta::ScreenTransition`; in the unnamed namespace it would not be picked up, and a failure
// would not show the event's name.
void PrintTo(ConnectionMonitor::Event event, std::ostream* out) {
    *out << Name(event);
}

// Prints both halves, such as "ErrorShown / ReportLost", so a failure shows whether the state or
// the action is wrong.
void PrintTo(const ConnectionMonitor::Transition& t, std::ostream* out) {
    *out << Name(t.next) << " / " << Name(t.action);
}

} // namespace Jovanta::ScreenTransition

namespace {

// Several frames meet more than one condition on purpose, and the expected event is the one that
// takes precedence. A takeover wins over a dead connection and over a login answer, and an answer
// wins over the time limit, even at 20 seconds.
TEST(ConnectionMonitor, Read_Frame_FirstEventThatApplies) {
    struct Case {
        // Goes into the failure message, as the rows share one expectation.
        const char* what;
        // The state counts as well as the frame: a living connection reads as `Fine` while
        // watching but as `ReconnectPending` while reconnecting.
        State state;
        // Designated initialisers must follow the order in which `Frame` declares its fields.
        Frame frame;
        Event expected;
    };
    // The limit itself still counts as waiting: 15.0 seconds is pending, 15.01 has timed out. A
    // dead connection reads in different ways: `Lost` at first, `LostReported` once `lossReported`
    // is set, and `Unavailable` if it was not opened before or the screen does not watch. The
    // login screen and a missing screen object read as `Fine` even then.
    const Case cases[] = {
        {"alive", State::Watching, Frame{}, Event::Fine},
        {"server closed", State::Watching, Frame{.status = ConnStatus::CLOSED_FROM_SERVER},
         Event::ClosedFromServer},
        {"taken over", State::Watching, Frame{.status = ConnStatus::DUPLICATE_LOGIN},
         Event::DuplicateLogin},
        {"taken over while down", State::Watching,
         Frame{.status = ConnStatus::DUPLICATE_LOGIN, .alive = false}, Event::DuplicateLogin},
        {"taken over under the dialog", State::ErrorShown,
         Frame{.status = ConnStatus::DUPLICATE_LOGIN}, Event::DuplicateLogin},
        {"taken over while reconnecting", State::Reconnecting,
         Frame{.status = ConnStatus::DUPLICATE_LOGIN, .loginAnswered = true},
         Event::DuplicateLogin},
        {"login screen ignores a close", State::Watching,
         Frame{.loginScreen = true, .status = ConnStatus::CLOSED_FROM_SERVER, .alive = false},
         Event::Fine},
        {"overlay ignores a close", State::Watching,
         Frame{.watches = false, .status = ConnStatus::CLOSED_FROM_SERVER}, Event::Fine},
        {"overlay waits while down", State::Watching,
         Frame{.watches = false, .status = ConnStatus::CLOSED_FROM_SERVER, .alive = false},
         Event::Unavailable},
        {"answer", State::Reconnecting, Frame{.alive = false, .loginAnswered = true},
         Event::LoginAnswered},
        {"answer after the limit", State::Reconnecting,
         Frame{.loginAnswered = true, .reconnectSeconds = 20}, Event::LoginAnswered},
        {"at the limit", State::Reconnecting, Frame{.alive = false, .reconnectSeconds = 15.0},
         Event::ReconnectPending},
        {"past the limit", State::Reconnecting, Frame{.alive = false, .reconnectSeconds = 15.01},
         Event::ReconnectTimedOut},
        {"reconnecting while alive", State::Reconnecting, Frame{.reconnectSeconds = 1},
         Event::ReconnectPending},
        {"lost", State::Watching, kDown, Event::Lost},
        {"lost under the dialog", State::ErrorShown, kDown, Event::Lost},
        {"lost, reported", State::Watching, Frame{.alive = false, .lossReported = true},
         Event::LostReported},
        {"never opened", State::Watching, Frame{.connectionOpened = false, .alive = false},
         Event::Unavailable},
        {"no screen object", State::Watching, Frame{.sceneExists = false, .alive = false},
         Event::Fine},
        {"login screen while down", State::Watching, Frame{.loginScreen = true, .alive = false},
         Event::Fine},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConnectionMonitor::Read(c.state, c.frame), c.expected) << c.what;
    }
}

// The rows contain the whole round of a lost connection. `Lost` leads from Watching to ErrorShown,
// `Dismissed` back to Watching, `LostReported` on to Reconnecting, and an answer or the timeout
// returns to Watching with `FinishReconnect`.
TEST(ConnectionMonitor, On_StateAndEvent_NextStateAndAction) {
    struct Case {
        State state;
        Event event;
        ConnectionMonitor::Transition expected;
    };
    // A close by the server and a takeover give their ending action in each of the three states
    // and leave the state as it is. An event that has no meaning in a state, such as
    // `LoginAnswered` while watching, keeps the state and gives `None`. While the error is shown,
    // `LostReported` does nothing, so no reconnect starts before the dialog is dismissed.
    const Case cases[] = {
        {State::Watching, Event::ClosedFromServer, {State::Watching, Action::EndOnServerClose}},
        {State::ErrorShown, Event::ClosedFromServer, {State::ErrorShown, Action::EndOnServerClose}},
        {State::Reconnecting,
         Event::ClosedFromServer,
         {State::Reconnecting, Action::EndOnServerClose}},
        {State::Watching, Event::DuplicateLogin, {State::Watching, Action::EndOnTakeOver}},
        {State::ErrorShown, Event::DuplicateLogin, {State::ErrorShown, Action::EndOnTakeOver}},
        {State::Reconnecting, Event::DuplicateLogin, {State::Reconnecting, Action::EndOnTakeOver}},

        {State::Reconnecting, Event::LoginAnswered, {State::Watching, Action::FinishReconnect}},
        {State::Reconnecting, Event::ReconnectTimedOut, {State::Watching, Action::FinishReconnect}},
        {State::Reconnecting, Event::ReconnectPending, {State::Reconnecting, Action::None}},
        {State::Watching, Event::LoginAnswered, {State::Watching, Action::None}},
        {State::ErrorShown, Event::ReconnectTimedOut, {State::ErrorShown, Action::None}},

        {State::Watching, Event::Lost, {State::ErrorShown, Action::ReportLost}},
        {State::ErrorShown, Event::Lost, {State::ErrorShown, Action::ReportLost}},
        {State::Reconnecting, Event::Lost, {State::Reconnecting, Action::None}},
        {State::Watching, Event::LostReported, {State::Reconnecting, Action::StartReconnect}},
        {State::ErrorShown, Event::LostReported, {State::ErrorShown, Action::None}},
        {State::Reconnecting, Event::LostReported, {State::Reconnecting, Action::None}},

        {State::Watching, Event::Unavailable, {State::Watching, Action::None}},
        {State::ErrorShown, Event::Unavailable, {State::ErrorShown, Action::None}},
        {State::Watching, Event::Fine, {State::Watching, Action::RunScreen}},
        {State::ErrorShown, Event::Fine, {State::ErrorShown, Action::RunScreen}},

        {State::ErrorShown, Event::Dismissed, {State::Watching, Action::OfferMainMenu}},
        {State::Watching, Event::Dismissed, {State::Watching, Action::OfferMainMenu}},
        {State::Reconnecting, Event::Dismissed, {State::Reconnecting, Action::OfferMainMenu}},
    };
    // State and event are passed in with each call, so the rows do not depend on one another and
    // their order is free.
    for (const auto& c : cases) {
        EXPECT_EQ(ConnectionMonitor::On(c.state, c.event), c.expected)
            << Name(c.state) << " × " << Name(c.event);
    }
}

} // namespace
