/*
 * Serves the AppType::SCREEN role, which reports progress and results to the server and listens
 * for state updates. open supplies the callbacks to openServer, and received text goes through
 * parentOnMessage to the core's dispatch. The send, edit and mngController functions fill one
 * request struct each and return what SendRequest gives them, so the request type, not a shared
 * flag, tells similar messages apart. No state is kept here between calls: party and question have
 * to be passed in every time they are needed.
 */
#include "jovanta/connection/JovantaScreen.h"

#include "internal/Log.h"
#include "internal/RoleSupport.h"
#include "jovanta/connection/NetworkThread.h"
#include "jovanta/wire/data/EditAnswerRequest.h"
#include "jovanta/wire/data/EditContentsStatusRequest.h"
#include "jovanta/wire/data/EditRespondentRequest.h"
#include "jovanta/wire/data/MngControllerCtrlTypeRequest.h"
#include "jovanta/wire/data/SendBingoResultRequest.h"
#include "jovanta/wire/data/SendGroupQuizDisplayResultRequest.h"
#include "jovanta/wire/data/SendGroupQuizResultRequest.h"
#include "jovanta/wire/data/SendQuizDisplayResultRequest.h"
#include "jovanta/wire/data/SendQuizResultRequest.h"
#include "jovanta/wire/data/SendTeamQuizDisplayResultRequest.h"
#include "jovanta/wire/data/SendTeamQuizResultRequest.h"

namespace Jovanta::Utility::Server {

namespace DataType = ::Jovanta::Server::DataType;
namespace Enum = ::Jovanta::Server::Enum;

// The base builds the connection core at this point, so handlers and device info can be set before
// open.
JovantaScreen::JovantaScreen(NetworkThread& network, ConnectionSettings settings, DeviceInfo device)
    : JovantaServer(Enum::AppType::SCREEN, network, std::move(settings), std::move(device)) {
    setIsPasswordError(false);
}

// Runs while the object is still a JovantaScreen, because the message callback passed to
// openServer captures this. StopConnection blocks until the network thread has released the core.
JovantaScreen::~JovantaScreen() {
    StopConnection();
}

// The instance is created once, also when threads race for it, and stays allocated until the
// process ends. Default settings and device info are in place until the caller sets others.
JovantaScreen& JovantaScreen::GetInstance() {
    static JovantaScreen* instance =
        new JovantaScreen(NetworkThread::Instance(), ConnectionSettings{}, DeviceInfo{});
    return *instance;
}

// Returns the request id without waiting for the connection. An error callback that is left empty
// is covered by ErrorCallbackOrLogging, and forced login is fixed to ForceLogin::No for this role.
std::string JovantaScreen::open(int id, const std::string& storeCode, ErrorFunction errorFunction,
                                const std::string& password, const std::string& version) {
    return openServer(
        Enum::AppType::SCREEN, id, storeCode, Internal::LoggingOpenCallback("Screen onOpen"),
        [this](const std::string& text) {
            if (!text.empty()) {
                parentOnMessage(text);
            }
        },
        Internal::ErrorCallbackOrLogging(std::move(errorFunction), "Screen onError"), 0, password,
        ForceLogin::No, version);
}

// In this group of setters the template argument and the MessageType have to match by hand, since
// the enum value alone does not tell which struct belongs to it.
void JovantaScreen::setRecieveControllerInfoEvent(
    RecieveHandler<DataType::RecieveControllerInfo> handler) {
    SetRecieveHandler(Enum::MessageType::CONTROLLER_INFO, std::move(handler));
}
void JovantaScreen::setRecieveContentsInfoEvent(
    RecieveHandler<DataType::RecieveContentsInfo> handler) {
    SetRecieveHandler(Enum::MessageType::CONTENTS_INFO, std::move(handler));
}
void JovantaScreen::setRecieveGroupQuizEvent(RecieveHandler<DataType::RecieveGroupQuiz> handler) {
    SetRecieveHandler(Enum::MessageType::GROUP_QUIZ, std::move(handler));
}
void JovantaScreen::setRecieveQuizRankingAll(
    RecieveHandler<DataType::RecieveRankingAllInfo> handler) {
    SetRecieveHandler(Enum::MessageType::RANKING_ALL_INFO, std::move(handler));
}
void JovantaScreen::setRecieveQuizRankingTeam(
    RecieveHandler<DataType::RecieveRankingTeamInfo> handler) {
    SetRecieveHandler(Enum::MessageType::RANKING_TEAM_INFO, std::move(handler));
}
void JovantaScreen::setRecieveRankingGroup(
    RecieveHandler<DataType::RecieveRankingGroupInfo> handler) {
    SetRecieveHandler(Enum::MessageType::RANKING_GROUP_INFO, std::move(handler));
}
void JovantaScreen::setRecieveBingoResult(RecieveHandler<DataType::RecieveBingoResult> handler) {
    SetRecieveHandler(Enum::MessageType::BINGO_RESULT_INFO, std::move(handler));
}

// Takes joinedGuests by value so that the list can be moved into the request; a caller that no
// longer needs its vector can move it in and avoid a copy.
std::string JovantaScreen::editContentsStatus(
    int partyId, Enum::ContentsStatus status, Enum::ContentsOperationStatus operationStatus,
    std::optional<Enum::ContentsOperationType> operationType, int progress,
    int controllerCheckCount, std::optional<std::vector<int>> joinedGuests) {
    qCInfo(lcConnection) << "editContentsStatus.";
    DataType::EditContentsStatusRequest request;
    request.partyId = partyId;
    request.status = status;
    request.operationStatus = operationStatus;
    // The field is written even when no operation is given; Internal::OrAbsent then chooses the
    // value.
    request.operationType = Internal::OrAbsent(operationType);
    request.progress = progress;
    request.controllerCheckCount = controllerCheckCount;
    // A missing list leaves the request's default in place. An empty list is a given value and is
    // assigned, so the two cases take different paths here.
    if (joinedGuests) {
        request.joinedGuests = std::move(*joinedGuests);
    }
    return SendRequest(request);
}

// Addresses the party as a whole: the request takes a control type but no controller id.
std::string JovantaScreen::mngController(int partyId, Enum::ControllerCtrlType type) {
    DataType::MngControllerCtrlTypeRequest request;
    request.partyId = partyId;
    request.type = type;
    return SendRequest(request);
}

std::string JovantaScreen::editAnswer(int partyId, std::optional<Enum::Button> answerButton) {
    DataType::EditAnswerRequest request;
    request.partyId = partyId;
    // Without a button the field is not touched, so the default from EditAnswerRequest is what
    // gets encoded.
    if (answerButton) {
        request.answerButton = *answerButton;
    }
    return SendRequest(request);
}

// The results are copied into the request, so the caller's vector may change or go away after the
// call. An empty vector is sent as it is, with no early return.
std::string JovantaScreen::sendQuizResult(int partyId, int questionIndex,
                                          const std::vector<DataType::QuizResult>& quizResults) {
    DataType::SendQuizResultRequest request;
    request.partyId = partyId;
    request.questionIndex = questionIndex;
    request.quizResults = quizResults;
    return SendRequest(request);
}

// Uses its own row type, TeamQuizResult, and its own request, so results per team cannot be passed
// to sendQuizResult by mistake.
std::string
JovantaScreen::sendTeamQuizResult(int partyId, int questionIndex,
                                  const std::vector<DataType::TeamQuizResult>& teamQuizResult) {
    DataType::SendTeamQuizResultRequest request;
    request.partyId = partyId;
    request.questionIndex = questionIndex;
    request.teamQuizResults = teamQuizResult;
    return SendRequest(request);
}

// Sends the complete list given by the caller. Nothing here merges it with an earlier list,
// removes duplicates or checks the guest ids.
std::string JovantaScreen::editTeamRespondents(int partyId, const std::vector<int>& guestIds) {
    DataType::EditRespondentRequest request;
    request.partyId = partyId;
    request.respondents = guestIds;
    return SendRequest(request);
}

// bingoResult is passed on as a plain number without a range check, so the caller has to supply a
// valid one.
std::string JovantaScreen::sendBingoResult(int partyId, int bingoResult) {
    DataType::SendBingoResultRequest request;
    request.partyId = partyId;
    request.bingoResult = bingoResult;
    return SendRequest(request);
}

// Carries no question index, unlike sendQuizResult; whatever the receiver needs beyond the party
// has to be in the rows.
std::string
JovantaScreen::sendQuizDisplayResult(int partyId,
                                     const std::vector<DataType::DisplayQuizResult>& quizResults) {
    DataType::SendQuizDisplayResultRequest request;
    request.partyId = partyId;
    request.displayQuizResults = quizResults;
    return SendRequest(request);
}

std::string JovantaScreen::sendTeamQuizDisplayResult(
    int partyId, const std::vector<DataType::DisplayTeamQuizResult>& teamQuizResult) {
    DataType::SendTeamQuizDisplayResultRequest request;
    request.partyId = partyId;
    request.displayTeamQuizResults = teamQuizResult;
    return SendRequest(request);
}

// Shares the QuizResult row type with sendQuizResult, so the compiler accepts the same vector in
// both. Choosing the right function is up to the caller, as only the request type differs.
std::string
JovantaScreen::sendGroupQuizResult(int partyId, int questionIndex,
                                   const std::vector<DataType::QuizResult>& quizResults) {
    DataType::SendGroupQuizResultRequest request;
    request.partyId = partyId;
    request.questionIndex = questionIndex;
    request.quizResults = quizResults;
    return SendRequest(request);
}

// The display counterpart of sendGroupQuizResult, with rows of its own type and again no question
// index.
std::string JovantaScreen::sendGroupQuizDisplayResult(
    int partyId, const std::vector<DataType::DisplayGroupQuizResult>& quizResults) {
    DataType::SendGroupQuizDisplayResultRequest request;
    request.partyId = partyId;
    request.displayGroupQuizResults = quizResults;
    return SendRequest(request);
}

} // namespace Jovanta::Utility::Server
