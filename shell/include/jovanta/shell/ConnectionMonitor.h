#pragma once

#include "jovanta/model/ConnStatus.h"

namespace Jovanta::ScreenTransition {

/// The watch a base screen keeps over the moderator connection, once per frame: what the frame
/// shows is read into one event, and the state and the event decide the next state and what the
/// screen does. Pure, so that every pair can be checked without a connection.
class ConnectionMonitor {
public:
    static constexpr double kReconnectGiveUpSeconds = 15.0;

    enum class State {
        /// No lost-connection dialog and no reconnection of this screen's.
        Watching,
        /// This screen shows the lost-connection dialog ("showConnectionError").
        ErrorShown,
        /// A reconnection runs under the loading dialog ("enableConnLoading").
        Reconnecting,
    };

    enum class Event {
        /// The server names no moderator device.
        ClosedFromServer,
        /// Another device took the login: named by the application info or by the close code.
        DuplicateLogin,
        /// Reconnecting: an answer to the login arrived.
        LoginAnswered,
        /// Reconnecting: no answer within kReconnectGiveUpSeconds.
        ReconnectTimedOut,
        /// Reconnecting: still waiting for the answer.
        ReconnectPending,
        /// The connection is down and no screen has reported it yet (the model's mark is clear).
        Lost,
        /// The connection is down and a screen has reported it (the model's mark is raised).
        LostReported,
        /// The connection is not alive, and this screen does not watch it or it was never
        /// opened: the screen's own step waits.
        Unavailable,
        /// Alive, or the login screen, or no screen object: the screen's own step runs.
        Fine,
        /// The moderator closed the lost-connection dialog.
        Dismissed,
    };

    enum class Action {
        None,
        /// Close the laid-over screens, stop the per-frame step, forget the connection and
        /// show "MO_10015" leading to the login screen.
        EndOnServerClose,
        /// The same with the stored password deleted and "MO_10014".
        EndOnTakeOver,
        /// Close the loading dialog, clear the model's lost-connection mark, enable the buttons.
        FinishReconnect,
        /// Disable the buttons, forget the connection, show the loading dialog and log in again
        /// with the stored credentials.
        StartReconnect,
        /// Raise the model's lost-connection mark, count the dialog, close the laid-over screens
        /// and show "MO_10009", or "MO_10016" once three of them have been shown.
        ReportLost,
        /// Forget the dialog count and run the screen's own per-frame step.
        RunScreen,
        /// Open the main menu when the connection is still down and this is not the main menu.
        OfferMainMenu,
    };

    struct Transition {
        State next;
        Action action;
        bool operator==(const Transition&) const = default;
    };

    /// What one frame shows a screen.
    struct Frame {
        /// A base screen (`isParentCanvas`); screens laid over others do not watch.
        bool watches = true;
        bool loginScreen = false;
        /// The screen's object (`currentScene`) still exists.
        bool sceneExists = true;
        /// The server's word on the login, a take-over by close code folded in.
        Model::ConnStatus status = Model::ConnStatus::LOGINED;
        /// The model has opened a connection (its `initEnd`).
        bool connectionOpened = true;
        bool alive = true;
        /// The model's `ShowConnectionErrorFlg`.
        bool lossReported = false;
        /// Reconnecting: an answer to the login arrived since the last frame.
        bool loginAnswered = false;
        /// Reconnecting: seconds since the reconnection began, this frame included.
        double reconnectSeconds = 0;
    };

    /// The event of one frame, the first that applies in the order the base screen checks them.
    static Event Read(State state, const Frame& frame);
    static Transition On(State state, Event event);
};

} // namespace Jovanta::ScreenTransition
