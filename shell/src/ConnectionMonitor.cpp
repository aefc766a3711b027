#include "jovanta/shell/ConnectionMonitor.h"

namespace Jovanta::ScreenTransition {

using Model::ConnStatus;

ConnectionMonitor::Event ConnectionMonitor::Read(State state, const Frame& frame) {
    if (frame.watches) {
        // The login screen is where a closed or taken-over login leads; it does not report one.
        if (!frame.loginScreen && frame.status == ConnStatus::CLOSED_FROM_SERVER) {
            return Event::ClosedFromServer;
        }
        if (!frame.loginScreen && frame.status == ConnStatus::DUPLICATE_LOGIN) {
            return Event::DuplicateLogin;
        }
        if (state == State::Reconnecting) {
            if (frame.loginAnswered) {
                return Event::LoginAnswered;
            }
            return frame.reconnectSeconds > kReconnectGiveUpSeconds ? Event::ReconnectTimedOut
                                                                    : Event::ReconnectPending;
        }
        if (frame.connectionOpened && !frame.alive && frame.sceneExists && !frame.loginScreen) {
            return frame.lossReported ? Event::LostReported : Event::Lost;
        }
    }
    if (!frame.sceneExists || frame.loginScreen || frame.alive) {
        return Event::Fine;
    }
    return Event::Unavailable;
}

ConnectionMonitor::Transition ConnectionMonitor::On(State state, Event event) {
    switch (event) {
    case Event::ClosedFromServer:
        return {state, Action::EndOnServerClose};
    case Event::DuplicateLogin:
        return {state, Action::EndOnTakeOver};
    case Event::LoginAnswered:
    case Event::ReconnectTimedOut:
        if (state == State::Reconnecting) {
            return {State::Watching, Action::FinishReconnect};
        }
        break;
    case Event::ReconnectPending:
    case Event::Unavailable:
        break;
    case Event::Lost:
        // Also under an open dialog, when the model's mark was cleared meanwhile: the loss is
        // new to the model and is reported again.
        if (state != State::Reconnecting) {
            return {State::ErrorShown, Action::ReportLost};
        }
        break;
    case Event::LostReported:
        // While the dialog is open the moderator has not asked to reconnect yet.
        if (state == State::Watching) {
            return {State::Reconnecting, Action::StartReconnect};
        }
        break;
    case Event::Fine:
        return {state, Action::RunScreen};
    case Event::Dismissed:
        return {state == State::ErrorShown ? State::Watching : state, Action::OfferMainMenu};
    }
    return {state, Action::None};
}

} // namespace Jovanta::ScreenTransition
