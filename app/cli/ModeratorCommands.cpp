/*
 * Plays the moderator: turns stdin commands into requests of the JovantaModerator client and
 * prints what comes back. Contents commands take a longer path than the others: mngContents goes
 * out through m_watch, and the handlers for answers and contents states report back to that same
 * object after printing. PrintNotifications therefore has to run before such commands can be
 * matched with their answers. ConnectionDown tells the watch when the connection is gone.
 */
#include "ContentsWatch.h"
#include "jovanta/connection/JovantaModerator.h"
#include "jovanta/wire/WireRecords.h"
#include "RoleCommands.h"

namespace Jovanta::Cli {

namespace {

namespace Enum = ::Jovanta::Server::Enum;
using Utility::Server::JovantaModerator;

/// The moderator: contents, questions, teams, displays, and the controller list over HTTP.
class ModeratorRole : public ClientRole<JovantaModerator> {
public:
    // m_watch is built from m_client, which works because the base class constructs the client
    // before the members of this class. Destruction runs the other way round, so the watch goes
    // before the client.
    ModeratorRole(Utility::Server::NetworkThread& network,
                  Utility::Server::ConnectionSettings settings, Utility::Server::DeviceInfo device)
        : ClientRole(network, std::move(settings), std::move(device)), m_watch(m_client) {
        JovantaModerator& m = m_client;
        m_table.sends.insert({
            {"mngContents",
             [&m, this](CommandArgs& a) {
                 const int partyId = a.reqInt("partyId");
                 const auto contents = a.optEnum<Enum::ContentsType>("contents");
                 const auto operation = a.optEnum<Enum::ContentsOperationType>("operationType");
                 const auto progress = a.optInt("progress");
                 const auto guestId = a.optInt("guestId");
                 const auto rewardNo = a.optInt("rewardNo");
                 // Returns before the watch is involved, so a command with bad arguments is not
                 // registered there as one to be confirmed.
                 if (!a.ok()) {
                     return std::string();
                 }
                 // The request is handed over as a function, so the watch decides when it is sent
                 // within Send. The lambda refers to this handler's local variables and must not
                 // be kept after Send returns.
                 return m_watch.Send("mngContents", partyId, [&] {
                     return m.mngContents(partyId, contents, operation, progress, guestId,
                                          rewardNo);
                 });
             }},
            {"editQuestion",
             [&m](CommandArgs& a) {
                 const int partyId = a.reqInt("partyId");
                 const int index = a.reqInt("questionIndex");
                 const auto point = a.optInt("point");
                 const auto featured = a.optInt("featuredGuestId");
                 const auto last = a.optBool("isLastQuestion");
                 const auto kind = a.optEnum<Enum::QuestionType>("questionType");
                 // Only partyId and questionIndex are required; the other four are read as
                 // optional and passed on as they were read.
                 return a.ok() ? m.editQuestion(partyId, index, point, featured, last, kind)
                               : std::string();
             }},
            {"editTeamQuestion",
             [&m](CommandArgs& a) {
                 const int partyId = a.reqInt("partyId");
                 const int index = a.reqInt("questionIndex");
                 const auto point = a.optInt("point");
                 const auto last = a.optBool("isLastQuestion");
                 const auto kind = a.optEnum<Enum::QuestionType>("questionType");
                 return a.ok() ? m.editTeamQuestion(partyId, index, point, last, kind)
                               : std::string();
             }},
            {"editTeamLeader",
             [&m](CommandArgs& a) {
                 const int partyId = a.reqInt("partyId");
                 const auto team = a.reqEnum<Enum::TeamColor>("teamId");
                 const int guestId = a.reqInt("guestId");
                 return a.ok() ? m.editTeamLeader(partyId, team, guestId) : std::string();
             }},
            {"editCountShow",
             [&m](CommandArgs& a) {
                 const int partyId = a.reqInt("partyId");
                 const bool total = a.reqBool("isTotalDisplay");
                 return a.ok() ? m.editCountShow(partyId, total) : std::string();
             }},
            {"editRankingReverse",
             [&m](CommandArgs& a) {
                 const int partyId = a.reqInt("partyId");
                 const bool reverse = a.reqBool("rankingReverse");
                 return a.ok() ? m.editRankingReverse(partyId, reverse) : std::string();
             }},
        });
        m_table.calls.insert({
            {"getControllers",
             [&m](CommandArgs& a) {
                 // A call returns no request id: PrintWhenReady prints the response line once the
                 // result arrives. With bad arguments nothing is started, and RunCommandLine
                 // prints the error after the handler returns.
                 if (a.ok()) {
                     PrintWhenReady("getControllers", m.GetControllers());
                 }
             }},
        });
    }

    void PrintNotifications() override {
        namespace DataType = ::Jovanta::Server::DataType;
        using MT = ::Jovanta::Server::Enum::MessageType;
        // Has to come first: it sets plain printers for every notification, including the two set
        // again below. In the opposite order those two would end up as plain printers and m_watch
        // would hear nothing.
        PrintClientNotifications(m_client);
        // The answers and contents states also confirm the contents commands watched.
        m_client.setRecieveActiveApiResponse(
            [this, print = NotificationPrinter<DataType::RecieveActiveApiResponse>(
                       MT::ACTIVE_API_RESPONSE)](const DataType::RecieveActiveApiResponse& r) {
                // Printed before the watch is told, so the notification's own line precedes
                // whatever the watch does about it.
                print(r);
                m_watch.Answered(r.requestId);
            });
        m_client.setRecieveContentsInfoEvent(
            [this, print = NotificationPrinter<DataType::RecieveContentsInfo>(MT::CONTENTS_INFO)](
                const DataType::RecieveContentsInfo& r) {
                print(r);
                m_watch.Shown(r.contents);
            });
    }

    void ConnectionDown() override { m_watch.Down(); }

    std::string Open(const QCommandLineParser&, const RoleLogin& login) override {
        // The parser is ignored here: the moderator sends 1 whatever --id says, unlike the
        // manager, which reads that option.
        return m_client.open(1, login.storeCode, nullptr, login.password, login.forceLogin);
    }

private:
    ContentsWatch m_watch;
};

} // namespace

std::unique_ptr<RoleCommands> MakeModeratorCommands(Utility::Server::NetworkThread& network,
                                                    Utility::Server::ConnectionSettings settings,
                                                    Utility::Server::DeviceInfo device) {
    return std::make_unique<ModeratorRole>(network, std::move(settings), std::move(device));
}

} // namespace Jovanta::Cli
