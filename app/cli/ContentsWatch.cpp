/*
 * Keeps a list of the contents commands in flight and takes each one off when it is confirmed,
 * expires or turns out not to have been sent. Send enters the command, runs the caller's send
 * function and then starts a timer. Answered and Shown confirm commands, possibly while Send is
 * still running; Expire and ExpireAll report what was left. The mutex guards the shared lists, and
 * is released before anything is sent or printed.
 */
#include "ContentsWatch.h"

#include "CliOutput.h"
#include "jovanta/connection/JovantaServer.h"

#include <algorithm>
#include <QTimer>

namespace Jovanta::Cli {

namespace {

// The oldest answer is dropped when a 65th comes in, so answers that match no command cannot pile
// up.
constexpr std::size_t kEarlyKept = 64;

} // namespace

ContentsWatch::ContentsWatch(const Utility::Server::JovantaServer& client) : m_client(client) {}

std::string ContentsWatch::Send(const QString& op, int partyId,
                                const std::function<std::string()>& send) {
    if (!m_client.IsAlive()) {
        // Not queued for later: the moderator decides whether to press again once it is back.
        CliOutput::Line({{"event", "not-sent"}, {"op", op}});
        return {};
    }
    std::uint64_t sequence = 0;
    {
        std::lock_guard lock(m_mutex);
        sequence = m_nextSequence++;
        m_waiting.emplace(sequence, Waiting{.op = op, .partyId = partyId, .rid = {}});
    }
    // Sent without the mutex, since an answer or a state may arrive on another thread meanwhile
    // and needs it. The entry has an empty rid until the send returns.
    const std::string rid = send();
    {
        std::lock_guard lock(m_mutex);
        const auto waiting = m_waiting.find(sequence);
        if (waiting == m_waiting.end()) {
            // A change of state came while it was sent.
            return rid;
        }
        // Without a rid no answer could ever be matched to the command, so it is not watched.
        if (rid.empty()) {
            m_waiting.erase(waiting);
            return rid;
        }
        waiting->second.rid = rid;
        // The answer overtook the return of the send: the command is already confirmed and needs
        // no timer.
        if (const auto early = std::find(m_early.begin(), m_early.end(), rid);
            early != m_early.end()) {
            m_early.erase(early);
            m_waiting.erase(waiting);
            return rid;
        }
    }
    if (!m_client.IsAlive()) {
        // Down while it was entered: it may have missed the word of it.
        ExpireAll();
        return rid;
    }
    // The timer is not cancelled on confirmation; Expire then finds no such sequence and does
    // nothing. It captures the sequence, which is never reused, rather than an iterator that may
    // be gone by then.
    QTimer::singleShot(kConfirmMilliseconds, &m_timers, [this, sequence] { Expire(sequence); });
    return rid;
}

void ContentsWatch::Answered(const std::string& rid) {
    std::lock_guard lock(m_mutex);
    m_serverAnswers = true;
    const auto waiting = std::find_if(m_waiting.begin(), m_waiting.end(),
                                      [&](const auto& entry) { return entry.second.rid == rid; });
    if (waiting != m_waiting.end()) {
        m_waiting.erase(waiting);
        return;
    }
    // No entry has this rid yet, or its command has already expired; Send looks here once it knows
    // its rid.
    m_early.push_back(rid);
    if (m_early.size() > kEarlyKept) {
        m_early.pop_front();
    }
}

void ContentsWatch::Shown(const Server::DataType::Contents& contents) {
    const State state{static_cast<int>(contents.currentType), static_cast<int>(contents.status),
                      contents.progress};
    std::lock_guard lock(m_mutex);
    // A repeated state confirms nothing. The first state seen of a party counts as a change, and
    // states are remembered even while the server answers, so that later comparisons use the
    // latest one.
    const auto shown = m_shown.find(contents.partyId);
    if (shown != m_shown.end() && shown->second == state) {
        return;
    }
    m_shown[contents.partyId] = state;
    if (m_serverAnswers) {
        return;
    }
    // The map is ordered by sequence, so the first match is the party's oldest command.
    const auto oldest = std::find_if(m_waiting.begin(), m_waiting.end(), [&](const auto& entry) {
        return entry.second.partyId == contents.partyId;
    });
    if (oldest != m_waiting.end()) {
        m_waiting.erase(oldest);
    }
}

void ContentsWatch::Down() {
    {
        std::lock_guard lock(m_mutex);
        // The next connection may be to another server.
        m_serverAnswers = false;
    }
    ExpireAll();
}

void ContentsWatch::ExpireAll() {
    std::map<std::uint64_t, Waiting> expired;
    {
        std::lock_guard lock(m_mutex);
        // One still being sent has no rid yet; its send expires it once it has one.
        for (auto waiting = m_waiting.begin(); waiting != m_waiting.end();) {
            if (waiting->second.rid.empty()) {
                ++waiting;
            } else {
                // The iterator moves on before its node is taken out, which would otherwise leave
                // the loop without a valid position.
                expired.insert(m_waiting.extract(waiting++));
            }
        }
    }
    for (const auto& [sequence, waiting] : expired) {
        CliOutput::Line({{"event", "unconfirmed"},
                         {"op", waiting.op},
                         {"rid", QString::fromStdString(waiting.rid)}});
    }
}

void ContentsWatch::Expire(std::uint64_t sequence) {
    Waiting expired;
    {
        std::lock_guard lock(m_mutex);
        const auto waiting = m_waiting.find(sequence);
        if (waiting == m_waiting.end()) {
            return;
        }
        expired = std::move(waiting->second);
        m_waiting.erase(waiting);
    }
    CliOutput::Line({{"event", "unconfirmed"},
                     {"op", expired.op},
                     {"rid", QString::fromStdString(expired.rid)}});
}

} // namespace Jovanta::Cli
