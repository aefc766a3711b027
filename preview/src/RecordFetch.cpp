/*
 * Logs in to a server as the moderator, collects the records that arrive and narrows them down to
 * one party. Handlers on the network thread fill a mutex-guarded inbox, while the caller's thread
 * polls it until enough has come, a failure is noted or time runs out. The fixture path starts a
 * local server and goes through the same login, so records from a file and from a real server are
 * gathered alike.
 */
#include "jovanta/preview/RecordFetch.h"

#include "jovanta/connection/JovantaModerator.h"
#include "jovanta/connection/NetworkThread.h"
#include "jovanta/platform/RegularFile.h"
#include "jovanta/rehearsal/RehearsalOptions.h"
#include "jovanta/rehearsal/RehearsalServer.h"
#include "jovanta/wire/WireRecords.h"

#include <algorithm>
#include <mutex>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

namespace Jovanta::Preview {
namespace {

namespace DataType = Server::DataType;
namespace Enum = Server::Enum;
using Utility::Server::ConnectionEvent;

/// A moderator's controller list and groups may follow the party data, or never come from a
/// server that sends neither at login.
constexpr auto kGrace = std::chrono::milliseconds(1500);

/// What arrived so far; written on the network thread, read on the caller's.
struct Inbox {
    std::mutex mutex;
    // An unset optional means nothing has arrived yet; an empty list counts as an answer and lets
    // the wait end.
    std::optional<std::vector<DataType::Party>> parties;
    std::optional<std::vector<DataType::PartyConfig>> configs;
    std::optional<std::vector<DataType::GroupQuiz>> groups;
    std::optional<std::vector<DataType::Controller>> controllers;
    std::optional<DataType::Store> store;
    // Once set, this ends the wait and is returned in place of the records.
    std::optional<std::string> failure;
};

// The flag is preferred, the text is the fallback. Flag "BUSY" with close code 4001 gives "BUSY
// (close code 4001)"; a close code of 0 adds nothing.
std::string describe(const ConnectionEvent& event) {
    std::string text = event.flag.empty() ? event.text : event.flag;
    if (event.closeCode != 0) {
        text += " (close code " + std::to_string(event.closeCode) + ")";
    }
    return text;
}

// Needs `parties` and `configs` to be set, as both are dereferenced unchecked, and the caller to
// hold the inbox's mutex. Groups, controllers and store are optional and stay default when
// missing. A returned string is the error text.
RecordFetch::Result pick(Inbox& inbox, std::optional<int> partyId, const std::string& source) {
    const auto& parties = *inbox.parties;
    const DataType::Party* party = nullptr;
    if (partyId) {
        const auto it = std::find_if(parties.begin(), parties.end(),
                                     [&](const auto& p) { return p.partyId == *partyId; });
        if (it == parties.end()) {
            // Lists what could have been asked for: with parties 3 and 7, asking for 5 gives "the
            // store has no party 5 (it has 3, 7)".
            std::string known;
            for (const auto& p : parties) {
                known += (known.empty() ? "" : ", ") + std::to_string(p.partyId);
            }
            return "the store has no party " + std::to_string(*partyId) +
                   (known.empty() ? std::string(" (it has none)") : " (it has " + known + ")");
        }
        party = &*it;
    } else {
        const auto started = std::find_if(parties.begin(), parties.end(), [](const auto& p) {
            return p.status == Enum::PartyStatus::STARTED;
        });
        if (started != parties.end()) {
            party = &*started;
        } else if (!parties.empty()) {
            party = &parties.front();
        } else {
            return std::string("the store has no party");
        }
    }
    PartyRecords records;
    records.party = *party;
    records.source = source;
    const auto& configs = *inbox.configs;
    const auto config = std::find_if(configs.begin(), configs.end(),
                                     [&](const auto& c) { return c.partyId == party->partyId; });
    if (config == configs.end()) {
        return "party " + std::to_string(party->partyId) + " has no configuration";
    }
    records.config = *config;
    if (inbox.groups) {
        for (const auto& groups : *inbox.groups) {
            if (groups.partyId == party->partyId) {
                records.groups = groups;
            }
        }
    }
    // Set even when no groups matched, so that empty groups still carry the party's id.
    records.groups.partyId = party->partyId;
    // Controllers are taken whole, not filtered by party.
    if (inbox.controllers) {
        records.controllers = *inbox.controllers;
    }
    if (inbox.store) {
        records.store = *inbox.store;
    }
    return records;
}

} // namespace

RecordFetch::Result RecordFetch::FromServer(const ServerLogin& login, std::optional<int> partyId,
                                            std::chrono::milliseconds limit) {
    // The handlers below write into these from the network thread, which may still deliver an
    // event while the client closes: both must outlive the client and its thread.
    Inbox inbox;
    std::string rid;
    Utility::Server::NetworkThread network;
    Utility::Server::JovantaModerator client(network, login.settings, login.device);
    if (!login.server.empty()) {
        client.changeServer(login.server);
    }
    // Takes a pointer to the inbox member to fill, so one lambda does the locking for each kind of
    // record. A later message replaces an earlier one.
    const auto keep = [&inbox](auto member, auto value) {
        const std::lock_guard lock(inbox.mutex);
        inbox.*member = std::move(value);
    };
    // The handlers are set before `open`, so that nothing arriving early is missed.
    client.setRecievePartyInfoEvent([&](const DataType::RecievePartyInfo& info) {
        keep(&Inbox::parties, info.parties.value_or(std::vector<DataType::Party>{}));
    });
    client.setRecievePartyConfigEvent([&](const DataType::RecievePartyConfig& info) {
        keep(&Inbox::configs, info.partyConfigs.value_or(std::vector<DataType::PartyConfig>{}));
    });
    client.setRecieveGroupQuiz(
        [&](const DataType::RecieveGroupQuiz& info) { keep(&Inbox::groups, info.groupQuizzes); });
    client.setRecieveControllerInfoEvent([&](const DataType::RecieveControllerInfo& info) {
        keep(&Inbox::controllers, info.controllers);
    });
    client.setRecieveStoreMaster([&](const DataType::RecieveStoreMaster& info) {
        // An empty list leaves the store unset; otherwise the first entry is kept.
        if (!info.stores.empty()) {
            keep(&Inbox::store, info.stores.front());
        }
    });
    client.setRecieveActiveApiResponse([&](const DataType::RecieveActiveApiResponse& answer) {
        const std::lock_guard lock(inbox.mutex);
        // Only the answer to this login's own request counts, and a reason already noted is kept.
        if (answer.requestId == rid && answer.result != Enum::ApiResult::SUCCESS &&
            !inbox.failure) {
            inbox.failure = "the server refused the login";
        }
    });
    client.setConnectionEventHandler([&](const ConnectionEvent& event) {
        const std::lock_guard lock(inbox.mutex);
        // With parties and configurations in, a connection that drops no longer matters: the
        // required data is there.
        if (inbox.failure || (inbox.parties && inbox.configs)) {
            return;
        }
        if (event.kind == ConnectionEvent::Kind::Refused) {
            inbox.failure = "login refused: " + describe(event);
        } else if (event.kind == ConnectionEvent::Kind::Error ||
                   event.kind == ConnectionEvent::Kind::ReconnectFailed) {
            inbox.failure = "cannot reach the server: " + describe(event);
        }
    });
    {
        // The lock is held across `open` so that an answer on the network thread cannot be
        // compared with `rid` before it is assigned. The mutex is not recursive, so no handler may
        // run on this thread inside `open`.
        const std::lock_guard lock(inbox.mutex);
        rid = client.open(1, login.storeCode, nullptr, login.password, login.forceLogin);
    }

    QDeadlineTimer deadline(limit);
    std::optional<QDeadlineTimer> grace;
    QEventLoop loop;
    while (true) {
        {
            const std::lock_guard lock(inbox.mutex);
            if (inbox.failure) {
                break;
            }
            if (inbox.parties && inbox.configs) {
                // The grace period starts when both required lists are first seen. If they are in
                // after 2 s and no groups follow, the wait ends at about 3.5 s; with groups and
                // controllers present it ends at once.
                if (!grace) {
                    grace.emplace(kGrace);
                }
                if ((inbox.groups && inbox.controllers) || grace->hasExpired()) {
                    break;
                }
            }
        }
        if (deadline.hasExpired()) {
            const std::lock_guard lock(inbox.mutex);
            inbox.failure = "no party data from the server within " +
                            std::to_string(limit.count() / 1000) + " s";
            break;
        }
        // Runs with the mutex released, so the handlers can write meanwhile. The short sleep keeps
        // the loop from spinning when no events are pending.
        loop.processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    // Closed before the mutex is taken, because handlers may still run during the close and need
    // it.
    client.Close();
    const std::lock_guard lock(inbox.mutex);
    if (inbox.failure) {
        return *inbox.failure;
    }
    return pick(inbox, partyId, login.server.empty() ? login.settings.wsServer : login.server);
}

RecordFetch::Result RecordFetch::FromFixture(const QString& path, std::optional<int> partyId,
                                             std::chrono::milliseconds limit) {
    const auto text =
        Platform::RegularFile::Read(path, Rehearsal::RehearsalOptions::kMaxFixtureBytes);
    if (const auto* error = std::get_if<QString>(&text)) {
        return "fixture: " + error->toStdString();
    }
    // Read here only for the password. Unreadable JSON gives an empty object rather than an error,
    // which leaves the report to the server's own check below.
    const QJsonObject store = QJsonDocument::fromJson(std::get<QByteArray>(text))
                                  .object()
                                  .value(QStringLiteral("store"))
                                  .toObject();
    Rehearsal::RehearsalOptions options;
    // Port 0 lets the system choose a free port; the real number is known only after `start`,
    // hence `server.port()` below.
    options.port = 0;
    options.controlPort = 0;
    options.fixturePath = path;
    Rehearsal::RehearsalServer server(options);
    // The server checks the whole file and says what is wrong with it.
    if (const auto error = server.start()) {
        return error->toStdString();
    }
    ServerLogin login;
    const std::string host = "127.0.0.1:" + std::to_string(server.port());
    login.settings.wsServer = "ws://" + host + "/";
    login.settings.apiServer = "http://" + host + "/";
    login.settings.imgServer = "http://" + host;
    login.storeCode = server.storeCode().toStdString();
    login.password = store.value(QStringLiteral("password")).toString().toStdString();
    // `server` is a local of this function, so it outlives the whole login and the client's close.
    auto result = FromServer(login, partyId, limit);
    if (auto* records = std::get_if<PartyRecords>(&result)) {
        // Replaces the loopback address that `pick` recorded, which would mean nothing to a
        // reader; an error text passes through unchanged.
        records->source = path.toStdString();
    }
    return result;
}

} // namespace Jovanta::Preview
