/*
 * Turns typed commands into calls on a screen client. The constructor fills a table that leads
 * from an operation name to a small handler; each handler reads its arguments by name, checks them
 * with one call to ok(), and then either calls the client or returns an empty string. All handlers
 * work on the one client held by the base class, which Open opens with the store code and
 * password. The class sits in an unnamed namespace, so other code gets it from the factory at the
 * end as a plain RoleCommands.
 */
#include "jovanta/connection/JovantaScreen.h"
#include "jovanta/wire/WireRecords.h"
#include "RoleCommands.h"

namespace Jovanta::Cli {

namespace {

namespace DataType = ::Jovanta::Server::DataType;
namespace Enum = ::Jovanta::Server::Enum;
using Utility::Server::JovantaScreen;

/// The big screen: content progress, the guests' buttons, results and bingo draws.
class ScreenRole : public ClientRole<JovantaScreen> {
public:
    // The base class is constructed before this body runs, which is why m_client and m_table can
    // already be used here.
    ScreenRole(Utility::Server::NetworkThread& network,
               Utility::Server::ConnectionSettings settings, Utility::Server::DeviceInfo device)
        : ClientRole(network, std::move(settings), std::move(device)) {
        // The handlers keep this reference to a member of the role itself, so they are valid only
        // while the role lives at the same address. The factory meets that by building the role on
        // the heap and handing out the pointer.
        JovantaScreen& s = m_client;
        m_table.sends.insert({
            {"editContentsStatus",
             [&s](CommandArgs& a) {
                 // Every argument is read before ok() is asked, so one check covers them all. A
                 // new handler has to keep that order: an argument read after the check could
                 // reach the client unchecked.
                 const int partyId = a.reqInt("partyId");
                 const auto status = a.reqEnum<Enum::ContentsStatus>("status");
                 const auto operationStatus =
                     a.reqEnum<Enum::ContentsOperationStatus>("operationStatus");
                 const auto operationType = a.optEnum<Enum::ContentsOperationType>("operationType");
                 // A number left out goes to the client as ABSENT, while a given 0 goes through as
                 // 0. operationType and joinedGuests instead stay optionals up to the call.
                 const int progress = a.optInt("progress").value_or(JovantaScreen::ABSENT);
                 const int checks =
                     a.optInt("controllerCheckCount").value_or(JovantaScreen::ABSENT);
                 // Not const, unlike its neighbours, because a const value could not be moved into
                 // the call below.
                 auto joined = a.optIntList("joinedGuests");
                 return a.ok()
                            ? s.editContentsStatus(partyId, status, operationStatus, operationType,
                                                   progress, checks, std::move(joined))
                            : std::string();
             }},
            {"mngController",
             [&s](CommandArgs& a) {
                 const int partyId = a.reqInt("partyId");
                 const auto type = a.reqEnum<Enum::ControllerCtrlType>("type");
                 return a.ok() ? s.mngController(partyId, type) : std::string();
             }},
            {"sendQuizResult",
             [&s](CommandArgs& a) {
                 const int partyId = a.reqInt("partyId");
                 const int index = a.reqInt("questionIndex");
                 const auto results = a.records<DataType::QuizResult>("quizResults");
                 return a.ok() ? s.sendQuizResult(partyId, index, results) : std::string();
             }},
            {"sendTeamQuizResult",
             [&s](CommandArgs& a) {
                 const int partyId = a.reqInt("partyId");
                 const int index = a.reqInt("questionIndex");
                 const auto results = a.records<DataType::TeamQuizResult>("teamQuizResults");
                 return a.ok() ? s.sendTeamQuizResult(partyId, index, results) : std::string();
             }},
            {"editTeamRespondents",
             [&s](CommandArgs& a) {
                 const int partyId = a.reqInt("partyId");
                 const auto guestIds = a.reqIntList("guestIds");
                 return a.ok() ? s.editTeamRespondents(partyId, guestIds) : std::string();
             }},
            {"sendBingoResult",
             [&s](CommandArgs& a) {
                 const int partyId = a.reqInt("partyId");
                 const int number = a.reqInt("bingoResult");
                 return a.ok() ? s.sendBingoResult(partyId, number) : std::string();
             }},
            {"sendQuizDisplayResult",
             [&s](CommandArgs& a) {
                 const int partyId = a.reqInt("partyId");
                 const auto lines = a.records<DataType::DisplayQuizResult>("displayQuizResults");
                 return a.ok() ? s.sendQuizDisplayResult(partyId, lines) : std::string();
             }},
            {"sendTeamQuizDisplayResult",
             [&s](CommandArgs& a) {
                 const int partyId = a.reqInt("partyId");
                 const auto lines =
                     a.records<DataType::DisplayTeamQuizResult>("displayTeamQuizResults");
                 return a.ok() ? s.sendTeamQuizDisplayResult(partyId, lines) : std::string();
             }},
            {"sendGroupQuizResult",
             [&s](CommandArgs& a) {
                 const int partyId = a.reqInt("partyId");
                 const int index = a.reqInt("questionIndex");
                 // Group results use the same record type and argument name as sendQuizResult;
                 // only the display lines below have a group type of their own.
                 const auto results = a.records<DataType::QuizResult>("quizResults");
                 return a.ok() ? s.sendGroupQuizResult(partyId, index, results) : std::string();
             }},
            {"sendGroupQuizDisplayResult",
             [&s](CommandArgs& a) {
                 const int partyId = a.reqInt("partyId");
                 const auto lines =
                     a.records<DataType::DisplayGroupQuizResult>("displayGroupQuizResults");
                 return a.ok() ? s.sendGroupQuizDisplayResult(partyId, lines) : std::string();
             }},
        });
    }

    std::string Open(const QCommandLineParser& parser, const RoleLogin& login) override {
        // Of the login, only the store code and password are used here. The id comes from --id,
        // with 1 handed over as the fallback.
        return m_client.open(IntOption(parser, "id", 1), login.storeCode, nullptr, login.password);
    }
};

} // namespace

// The network is passed on by reference and has to outlive the role; main declares it first, so it
// is destroyed last.
std::unique_ptr<RoleCommands> MakeScreenCommands(Utility::Server::NetworkThread& network,
                                                 Utility::Server::ConnectionSettings settings,
                                                 Utility::Server::DeviceInfo device) {
    return std::make_unique<ScreenRole>(network, std::move(settings), std::move(device));
}

} // namespace Jovanta::Cli
