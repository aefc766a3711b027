#pragma once

#include "jovanta/wire/data/Contents.h"

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <QObject>
#include <string>
#include <tuple>

namespace Jovanta::Utility::Server {
class JovantaServer;
}

namespace Jovanta::Cli {

/// The moderator's contents commands, watched until the server confirms them: by its answer to
/// the request (`ACTIVE_API_RESPONSE` for its rid) or by a contents state of the party other
/// than the one the command was sent on. One not confirmed within `kConfirmMilliseconds`, and one
/// still waiting when the connection goes down, prints an "unconfirmed" line; one asked for while
/// the connection is known to be down is not sent and prints a "not-sent" line. Nothing is ever
/// sent again: a retry is the moderator's.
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
        std::optional<State> sentOn;
    };

    void Expire(const std::string& rid);
    void ExpireAll();

    const Utility::Server::JovantaServer& m_client;
    QObject m_timers;
    std::mutex m_mutex;
    std::map<std::string, Waiting> m_waiting;
    std::map<int, State> m_shown;
    /// Answers that came before their command was entered (the send returns after the request
    /// left); a few are enough, as each is entered right after its send.
    std::deque<std::string> m_early;
};

} // namespace Jovanta::Cli
