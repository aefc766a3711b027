#pragma once

#include "jovanta/wire/data/Contents.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <QObject>
#include <string>
#include <tuple>

namespace Jovanta::Utility::Server {
class JovantaServer;
}

namespace Jovanta::Cli {

/// The moderator's contents commands, watched until the server confirms them: by its answer to
/// the request (`ACTIVE_API_RESPONSE` for its rid), or, from a server that has answered none on
/// this connection, by a change of the party's contents state. A server that answers is held to
/// its answers: its steps also move on by themselves, and such a change would confirm a command
/// whose answer was lost. Several commands may be in flight, so one change confirms one command
/// only, the oldest one waiting. One not confirmed within `kConfirmMilliseconds`, and one still
/// waiting when the connection goes down, prints an "unconfirmed" line; one asked for while the
/// connection is known to be down is not sent and prints a "not-sent" line. Nothing is ever sent
/// again: a retry is the moderator's.
class ContentsWatch {
public:
    /// The bound of the application's content screens: shorter than the time a cut link takes
    /// to be found, so the sign comes before the connection is given up.
    static constexpr int kConfirmMilliseconds = 3000;

    explicit ContentsWatch(const Utility::Server::JovantaServer& client);

    /// Sends with `send` a contents command of `op` for `partyId` and watches it; the rid, or
    /// empty when it was not sent because the connection is down. On the thread that owns the
    /// timers (the program's main thread).
    std::string Send(const QString& op, int partyId, const std::function<std::string()>& send);
    /// The server's answer to `rid`; from any thread.
    void Answered(const std::string& rid);
    /// A contents state the server sends; from any thread.
    void Shown(const Server::DataType::Contents& contents);
    /// The connection is down: no answer to a waiting command can come on it, and the state the
    /// server sends once back is no answer either. From any thread.
    void Down();

private:
    using State = std::tuple<int, int, int>; // type, status, progress
    struct Waiting {
        QString op;
        int partyId = 0;
        /// Empty until the send returns it.
        std::string rid;
    };
    void Expire(std::uint64_t sequence);
    void ExpireAll();

    const Utility::Server::JovantaServer& m_client;
    QObject m_timers;
    std::mutex m_mutex;
    /// By send order, entered before the send so that a change arriving meanwhile finds it.
    std::map<std::uint64_t, Waiting> m_waiting;
    std::uint64_t m_nextSequence = 0;
    std::map<int, State> m_shown;
    /// The server answers requests on the current connection.
    bool m_serverAnswers = false;
    /// Answers that came before their command's rid was entered (the send returns after the
    /// request left); a few are enough, as each is entered right after its send.
    std::deque<std::string> m_early;
};

} // namespace Jovanta::Cli
