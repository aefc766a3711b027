#pragma once

#include "jovanta/connection/JovantaServer.h"
#include "jovanta/wire/data/DisplayGroupQuizResult.h"
#include "jovanta/wire/data/DisplayQuizResult.h"
#include "jovanta/wire/data/DisplayTeamQuizResult.h"
#include "jovanta/wire/data/QuizResult.h"
#include "jovanta/wire/data/RecieveBingoResult.h"
#include "jovanta/wire/data/RecieveContentsInfo.h"
#include "jovanta/wire/data/RecieveControllerInfo.h"
#include "jovanta/wire/data/RecieveGroupQuiz.h"
#include "jovanta/wire/data/RecieveRankingAllInfo.h"
#include "jovanta/wire/data/RecieveRankingGroupInfo.h"
#include "jovanta/wire/data/RecieveRankingTeamInfo.h"
#include "jovanta/wire/data/TeamQuizResult.h"
#include "jovanta/wire/enum/Button.h"
#include "jovanta/wire/enum/ContentsOperationStatus.h"
#include "jovanta/wire/enum/ContentsOperationType.h"
#include "jovanta/wire/enum/ContentsStatus.h"
#include "jovanta/wire/enum/ControllerCtrlType.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Jovanta::Utility::Server {

/// The big screen's role client: reports the progress of each content step, switches the
/// guests' buttons, and sends the results and bingo draws the screen computes. Every send
/// returns the request's `rid` at once, from any thread; no request carries the store code.
class JovantaScreen : public JovantaServer {
public:
    /// The application version accepted at login by default (it is not sent).
    static constexpr std::string_view DEFAULT_VERSION = "v0.0.1";
    /// What an absent optional number is sent as.
    static constexpr int ABSENT = -1;

    JovantaScreen(NetworkThread& network, ConnectionSettings settings, DeviceInfo device);
    ~JovantaScreen() override;

    /// The process-wide client on the process-wide network thread, with default settings.
    static JovantaScreen& GetInstance();

    /// Stores `storeCode` and opens the screen connection (role SCREEN, party 0, no `f` key).
    /// `errorFunction` replaces the default error callback, which logs "Screen onError".
    /// Returns the connection's request id `r`.
    std::string open(int id, const std::string& storeCode, ErrorFunction errorFunction,
                     const std::string& password,
                     const std::string& version = std::string(DEFAULT_VERSION));

    void setRecieveControllerInfoEvent(
        RecieveHandler<::Jovanta::Server::DataType::RecieveControllerInfo> handler);
    void setRecieveContentsInfoEvent(
        RecieveHandler<::Jovanta::Server::DataType::RecieveContentsInfo> handler);
    void
    setRecieveGroupQuizEvent(RecieveHandler<::Jovanta::Server::DataType::RecieveGroupQuiz> handler);
    void setRecieveQuizRankingAll(
        RecieveHandler<::Jovanta::Server::DataType::RecieveRankingAllInfo> handler);
    void setRecieveQuizRankingTeam(
        RecieveHandler<::Jovanta::Server::DataType::RecieveRankingTeamInfo> handler);
    void setRecieveRankingGroup(
        RecieveHandler<::Jovanta::Server::DataType::RecieveRankingGroupInfo> handler);
    void
    setRecieveBingoResult(RecieveHandler<::Jovanta::Server::DataType::RecieveBingoResult> handler);

    /// Reports the playback state of the running step. Logs "editContentsStatus.". An absent
    /// `operationType` goes out as −1, absent `joinedGuests` as an empty array.
    std::string editContentsStatus(
        int partyId, ::Jovanta::Server::Enum::ContentsStatus status,
        ::Jovanta::Server::Enum::ContentsOperationStatus operationStatus,
        std::optional<::Jovanta::Server::Enum::ContentsOperationType> operationType = std::nullopt,
        int progress = ABSENT, int controllerCheckCount = ABSENT,
        std::optional<std::vector<int>> joinedGuests = std::nullopt);
    /// Switches the guests' buttons on or off, or marks the respondents as fixed.
    std::string mngController(int partyId, ::Jovanta::Server::Enum::ControllerCtrlType type);
    /// An absent `answerButton` leaves the field at its default (0).
    std::string editAnswer(int partyId,
                           std::optional<::Jovanta::Server::Enum::Button> answerButton);
    std::string
    sendQuizResult(int partyId, int questionIndex,
                   const std::vector<::Jovanta::Server::DataType::QuizResult>& quizResults);
    std::string sendTeamQuizResult(
        int partyId, int questionIndex,
        const std::vector<::Jovanta::Server::DataType::TeamQuizResult>& teamQuizResult);
    /// The guests chosen to answer for the teams.
    std::string editTeamRespondents(int partyId, const std::vector<int>& guestIds);
    /// The bingo number just drawn.
    std::string sendBingoResult(int partyId, int bingoResult);
    std::string sendQuizDisplayResult(
        int partyId,
        const std::vector<::Jovanta::Server::DataType::DisplayQuizResult>& quizResults);
    std::string sendTeamQuizDisplayResult(
        int partyId,
        const std::vector<::Jovanta::Server::DataType::DisplayTeamQuizResult>& teamQuizResult);
    std::string
    sendGroupQuizResult(int partyId, int questionIndex,
                        const std::vector<::Jovanta::Server::DataType::QuizResult>& quizResults);
    std::string sendGroupQuizDisplayResult(
        int partyId,
        const std::vector<::Jovanta::Server::DataType::DisplayGroupQuizResult>& quizResults);
};

} // namespace Jovanta::Utility::Server
