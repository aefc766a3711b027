#include "ModeratorCommands.h"

#include "CliOutput.h"
#include "CommandArgs.h"
#include "jovanta/wire/JsonCodec.h"

#include <functional>
#include <map>
#include <QJsonDocument>
#include <QJsonObject>

namespace Jovanta::Cli {

namespace {

namespace DataType = ::Jovanta::Server::DataType;
namespace Enum = ::Jovanta::Server::Enum;
using Utility::Server::JovantaModerator;

using Send = std::function<std::string(JovantaModerator&, CommandArgs&)>;

const std::map<QString, Send>& Operations() {
    static const std::map<QString, Send> operations{
        {"mngContents",
         [](JovantaModerator& m, CommandArgs& a) {
             const int partyId = a.reqInt("partyId");
             const auto contents = a.optEnum<Enum::ContentsType>("contents");
             const auto operation = a.optEnum<Enum::ContentsOperationType>("operationType");
             const auto progress = a.optInt("progress");
             const auto guestId = a.optInt("guestId");
             const auto rewardNo = a.optInt("rewardNo");
             return a.ok()
                        ? m.mngContents(partyId, contents, operation, progress, guestId, rewardNo)
                        : std::string();
         }},
        {"editQuestion",
         [](JovantaModerator& m, CommandArgs& a) {
             const int partyId = a.reqInt("partyId");
             const int index = a.reqInt("questionIndex");
             const auto point = a.optInt("point");
             const auto featured = a.optInt("featuredGuestId");
             const auto last = a.optBool("isLastQuestion");
             const auto kind = a.optEnum<Enum::QuestionType>("questionType");
             return a.ok() ? m.editQuestion(partyId, index, point, featured, last, kind)
                           : std::string();
         }},
        {"editTeamQuestion",
         [](JovantaModerator& m, CommandArgs& a) {
             const int partyId = a.reqInt("partyId");
             const int index = a.reqInt("questionIndex");
             const auto point = a.optInt("point");
             const auto last = a.optBool("isLastQuestion");
             const auto kind = a.optEnum<Enum::QuestionType>("questionType");
             return a.ok() ? m.editTeamQuestion(partyId, index, point, last, kind) : std::string();
         }},
        {"editTeamLeader",
         [](JovantaModerator& m, CommandArgs& a) {
             const int partyId = a.reqInt("partyId");
             const auto team = a.reqEnum<Enum::TeamColor>("teamId");
             const int guestId = a.reqInt("guestId");
             return a.ok() ? m.editTeamLeader(partyId, team, guestId) : std::string();
         }},
        {"editCountShow",
         [](JovantaModerator& m, CommandArgs& a) {
             const int partyId = a.reqInt("partyId");
             const bool total = a.reqBool("isTotalDisplay");
             return a.ok() ? m.editCountShow(partyId, total) : std::string();
         }},
        {"editRankingReverse",
         [](JovantaModerator& m, CommandArgs& a) {
             const int partyId = a.reqInt("partyId");
             const bool reverse = a.reqBool("rankingReverse");
             return a.ok() ? m.editRankingReverse(partyId, reverse) : std::string();
         }},
        {"editPartyConfig",
         [](JovantaModerator& m, CommandArgs& a) {
             const auto config = a.record<DataType::PartyConfig>("partyConfig");
             return a.ok() ? m.editPartyConfig(config) : std::string();
         }},
        {"editParty",
         [](JovantaModerator& m, CommandArgs& a) {
             const auto party = a.record<DataType::Party>("party");
             return a.ok() ? m.editParty(party) : std::string();
         }},
        {"callController",
         [](JovantaModerator& m, CommandArgs& a) {
             const int controllerId = a.reqInt("controllerId");
             return a.ok() ? m.callController(controllerId) : std::string();
         }},
        {"editAnswer",
         [](JovantaModerator& m, CommandArgs& a) {
             const int partyId = a.reqInt("partyId");
             const auto button = a.optEnum<Enum::Button>("answerButton");
             return a.ok() ? m.editAnswer(partyId, button) : std::string();
         }},
    };
    return operations;
}

template <class Record> auto Printer(Enum::MessageType type) {
    return [type](const Record& record) {
        CliOutput::LineWithData(
            {{"event", "notification"}, {"messageType", static_cast<int>(type)}},
            DataType::Encode(record));
    };
}

} // namespace

void ModeratorCommands::PrintNotifications() {
    using MT = Enum::MessageType;
    m_client.setRecieveActiveApiResponse(
        Printer<DataType::RecieveActiveApiResponse>(MT::ACTIVE_API_RESPONSE));
    m_client.setRecievePartyInfoEvent(Printer<DataType::RecievePartyInfo>(MT::PARTY_INFO));
    m_client.setRecievePartyConfigEvent(Printer<DataType::RecievePartyConfig>(MT::PARTY_CONFIG));
    m_client.setRecieveApplicationInfo(
        Printer<DataType::RecieveApplicationInfo>(MT::APPLICATION_INFO));
    m_client.setRecieveControllerInfoEvent(
        Printer<DataType::RecieveControllerInfo>(MT::CONTROLLER_INFO));
    m_client.setRecieveContentsInfoEvent(Printer<DataType::RecieveContentsInfo>(MT::CONTENTS_INFO));
    m_client.setRecieveQuizRankingAll(
        Printer<DataType::RecieveRankingAllInfo>(MT::RANKING_ALL_INFO));
    m_client.setRecieveQuizRankingTeam(
        Printer<DataType::RecieveRankingTeamInfo>(MT::RANKING_TEAM_INFO));
    m_client.setRecieveQuizRankingGroup(
        Printer<DataType::RecieveRankingGroupInfo>(MT::RANKING_GROUP_INFO));
    m_client.setRecieveGroupQuiz(Printer<DataType::RecieveGroupQuiz>(MT::GROUP_QUIZ));
    m_client.setRecieveBingoResult(Printer<DataType::RecieveBingoResult>(MT::BINGO_RESULT_INFO));
    m_client.setRecieveStoreMaster(Printer<DataType::RecieveStoreMaster>(MT::STORE_MASTER));
}

bool ModeratorCommands::Run(const QString& rawLine) {
    const QString line = rawLine.trimmed();
    if (line.isEmpty()) {
        return true;
    }
    const qsizetype space = line.indexOf(' ');
    const QString op = space < 0 ? line : line.left(space);
    const QByteArray argText = space < 0 ? QByteArray("{}") : line.mid(space + 1).toUtf8();
    if (op == "quit") {
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(argText, &parseError);
    if (!document.isObject()) {
        CliOutput::Error(op + ": arguments must be one JSON object (" +
                         (parseError.error == QJsonParseError::NoError ? QString("not an object")
                                                                       : parseError.errorString()) +
                         ")");
        return true;
    }
    CommandArgs args(document.object());

    if (op == "getControllers") {
        if (!args.ok()) {
            CliOutput::Error(op + ": " + args.error);
            return true;
        }
        const auto result = m_client.GetControllers();
        result.onReady([result] {
            if (result.ok()) {
                CliOutput::LineWithData({{"event", "response"}, {"op", "getControllers"}},
                                        DataType::Encode(result.value()));
            } else {
                CliOutput::Error("getControllers: " + QString::fromStdString(result.error()));
            }
        });
        return true;
    }
    if (op == "close" || op == "reconnect") {
        if (!args.ok()) {
            CliOutput::Error(op + ": " + args.error);
            return true;
        }
        op == "close" ? m_client.Close() : m_client.ReConnect();
        return true;
    }
    const auto found = Operations().find(op);
    if (found == Operations().end()) {
        CliOutput::Error("unknown operation: " + op);
        return true;
    }
    const std::string rid = found->second(m_client, args);
    if (!args.error.isEmpty()) {
        CliOutput::Error(op + ": " + args.error);
        return true;
    }
    CliOutput::Line({{"event", "rid"}, {"op", op}, {"rid", QString::fromStdString(rid)}});
    return true;
}

} // namespace Jovanta::Cli
