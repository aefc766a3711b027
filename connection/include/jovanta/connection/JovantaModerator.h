#pragma once

#include "jovanta/connection/AsyncResult.h"
#include "jovanta/connection/JovantaServer.h"
#include "jovanta/wire/data/GetControllersResponse.h"
#include "jovanta/wire/data/Party.h"
#include "jovanta/wire/data/PartyConfig.h"
#include "jovanta/wire/data/RecieveBingoResult.h"
#include "jovanta/wire/data/RecieveContentsInfo.h"
#include "jovanta/wire/data/RecieveControllerInfo.h"
#include "jovanta/wire/data/RecieveGroupQuiz.h"
#include "jovanta/wire/data/RecieveRankingAllInfo.h"
#include "jovanta/wire/data/RecieveRankingGroupInfo.h"
#include "jovanta/wire/data/RecieveRankingTeamInfo.h"
#include "jovanta/wire/data/RecieveStoreMaster.h"
#include "jovanta/wire/enum/Button.h"
#include "jovanta/wire/enum/ContentsOperationType.h"
#include "jovanta/wire/enum/ContentsType.h"
#include "jovanta/wire/enum/QuestionType.h"
#include "jovanta/wire/enum/TeamColor.h"

#include <optional>
#include <string>

namespace Jovanta::Utility::Server {

/// The moderator's role client: opens the moderator connection, lets the model register one
/// handler per notification kind, and sends the moderator's requests. Every send returns the
/// request's `rid` at once, from any thread; an absent optional argument goes out as −1.
class JovantaModerator : public JovantaServer {
public:
    /// The application version sent at login by default.
    static constexpr std::string_view DEFAULT_VERSION = "v0.0.1";

    JovantaModerator(NetworkThread& network, ConnectionSettings settings, DeviceInfo device);
    ~JovantaModerator() override;

    /// The process-wide client on the process-wide network thread, with default settings;
    /// the application sets its addresses and device facts before the first `open`.
    static JovantaModerator& GetInstance();

    /// Stores `storeCode` and opens the moderator connection (role MODERATOR, party 0).
    /// `errorFunction` replaces the default error callback, which logs "Moderator onError".
    /// Returns the connection's request id `r`, which the server's login answer echoes.
    std::string open(int id, const std::string& storeCode, ErrorFunction errorFunction,
                     const std::string& password, ForceLogin forceLogin = ForceLogin::No,
                     const std::string& version = std::string(DEFAULT_VERSION));

    void setRecieveControllerInfoEvent(
        RecieveHandler<::Jovanta::Server::DataType::RecieveControllerInfo> handler);
    void setRecieveContentsInfoEvent(
        RecieveHandler<::Jovanta::Server::DataType::RecieveContentsInfo> handler);
    void setRecieveQuizRankingAll(
        RecieveHandler<::Jovanta::Server::DataType::RecieveRankingAllInfo> handler);
    void setRecieveQuizRankingTeam(
        RecieveHandler<::Jovanta::Server::DataType::RecieveRankingTeamInfo> handler);
    void setRecieveQuizRankingGroup(
        RecieveHandler<::Jovanta::Server::DataType::RecieveRankingGroupInfo> handler);
    void setRecieveGroupQuiz(RecieveHandler<::Jovanta::Server::DataType::RecieveGroupQuiz> handler);
    void
    setRecieveBingoResult(RecieveHandler<::Jovanta::Server::DataType::RecieveBingoResult> handler);
    void
    setRecieveStoreMaster(RecieveHandler<::Jovanta::Server::DataType::RecieveStoreMaster> handler);

    /// Moves the running content. Logs "mngContents." and one line per given argument.
    std::string
    mngContents(int partyId, std::optional<::Jovanta::Server::Enum::ContentsType> contents,
                std::optional<::Jovanta::Server::Enum::ContentsOperationType> operationType,
                std::optional<int> progress, std::optional<int> guestId = std::nullopt,
                std::optional<int> rewardNo = std::nullopt);
    /// `isChangeLastQuestion` is whether `isLastQuestion` is given.
    std::string
    editQuestion(int partyId, int questionIndex, std::optional<int> point,
                 std::optional<int> featuredGuestId, std::optional<bool> isLastQuestion,
                 std::optional<::Jovanta::Server::Enum::QuestionType> questionType = std::nullopt);
    std::string editTeamQuestion(
        int partyId, int questionIndex, std::optional<int> point,
        std::optional<bool> isLastQuestion,
        std::optional<::Jovanta::Server::Enum::QuestionType> questionType = std::nullopt);
    std::string editTeamLeader(int partyId, ::Jovanta::Server::Enum::TeamColor teamId, int guestId);
    std::string editCountShow(int partyId, bool isTotalDisplay);
    std::string editRankingReverse(int partyId, bool rankingReverse);
    /// `partyId` of the request is taken from the configuration.
    std::string editPartyConfig(const ::Jovanta::Server::DataType::PartyConfig& partyConfig);
    std::string editParty(const ::Jovanta::Server::DataType::Party& party);
    /// The only moderator request that carries the store code.
    std::string callController(int controllerId);
    /// An absent `answerButton` leaves the field at its default (0).
    std::string editAnswer(int partyId,
                           std::optional<::Jovanta::Server::Enum::Button> answerButton);

    /// Refreshes the controller list over HTTP ("getControllers" with the store code). A time-out
    /// or transport failure yields a response with `result` ERROR; a body that is not the
    /// response's JSON fails the result with the decoding error.
    AsyncResult<::Jovanta::Server::DataType::GetControllersResponse> GetControllers();
};

} // namespace Jovanta::Utility::Server
