#include "ContentsWatch.h"

#include "CliOutput.h"
#include "jovanta/connection/JovantaServer.h"

#include <algorithm>
#include <QTimer>

namespace Jovanta::Cli {

namespace {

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
    Waiting waiting{op, partyId, std::nullopt};
    {
        std::lock_guard lock(m_mutex);
        if (const auto shown = m_shown.find(partyId); shown != m_shown.end()) {
            waiting.sentOn = shown->second;
        }
    }
    const std::string rid = send();
    if (rid.empty()) {
        return rid;
    }
    {
        std::lock_guard lock(m_mutex);
        if (const auto early = std::find(m_early.begin(), m_early.end(), rid);
            early != m_early.end()) {
            m_early.erase(early);
            return rid;
        }
        const auto shown = m_shown.find(partyId);
        if (shown != m_shown.end() && shown->second != waiting.sentOn) {
            return rid;
        }
        m_waiting.emplace(rid, std::move(waiting));
    }
    if (!m_client.IsAlive()) {
        // Down while it was entered: it may have missed the word of it.
        ExpireAll();
        return rid;
    }
    QTimer::singleShot(kConfirmMilliseconds, &m_timers, [this, rid] { Expire(rid); });
    return rid;
}

void ContentsWatch::Answered(const std::string& rid) {
    std::lock_guard lock(m_mutex);
    if (m_waiting.erase(rid) != 0) {
        return;
    }
    m_early.push_back(rid);
    if (m_early.size() > kEarlyKept) {
        m_early.pop_front();
    }
}

void ContentsWatch::Shown(const Server::DataType::Contents& contents) {
    const State state{static_cast<int>(contents.currentType), static_cast<int>(contents.status),
                      contents.progress};
    std::lock_guard lock(m_mutex);
    m_shown[contents.partyId] = state;
    std::erase_if(m_waiting, [&](const auto& entry) {
        const Waiting& waiting = entry.second;
        return waiting.partyId == contents.partyId && waiting.sentOn != state;
    });
}

void ContentsWatch::Down() {
    ExpireAll();
}

void ContentsWatch::ExpireAll() {
    std::map<std::string, Waiting> expired;
    {
        std::lock_guard lock(m_mutex);
        expired.swap(m_waiting);
    }
    for (const auto& [rid, waiting] : expired) {
        CliOutput::Line(
            {{"event", "unconfirmed"}, {"op", waiting.op}, {"rid", QString::fromStdString(rid)}});
    }
}

void ContentsWatch::Expire(const std::string& rid) {
    QString op;
    {
        std::lock_guard lock(m_mutex);
        const auto waiting = m_waiting.find(rid);
        if (waiting == m_waiting.end()) {
            return;
        }
        op = waiting->second.op;
        m_waiting.erase(waiting);
    }
    CliOutput::Line({{"event", "unconfirmed"}, {"op", op}, {"rid", QString::fromStdString(rid)}});
}

} // namespace Jovanta::Cli
