/*
 * Gives one client role, AppType::MODERATOR, its calls on top of JovantaServer. open hands
 * openServer the callbacks, and received text goes through parentOnMessage to the core's dispatch.
 * The edit functions, mngContents and callController copy their arguments into a request struct
 * and return the string that SendRequest gives them, while GetControllers posts to the API and
 * answers asynchronously. Most optional arguments are flattened to -1 on the way. callController
 * and GetControllers send the store code held by the connection core, which open sets, so open has
 * to come first.
 */
#include "jovanta/connection/JovantaModerator.h"

#include "internal/Log.h"
#include "jovanta/connection/NetworkThread.h"
#include "jovanta/wire/data/CallControllerRequest.h"
#include "jovanta/wire/data/EditAnswerRequest.h"
#include "jovanta/wire/data/EditCountShowRequest.h"
#include "jovanta/wire/data/EditPartyConfigRequest.h"
#include "jovanta/wire/data/EditPartyRequest.h"
#include "jovanta/wire/data/EditQuestionRequest.h"
#include "jovanta/wire/data/EditRankingReverseRequest.h"
#include "jovanta/wire/data/EditTeamLeaderRequest.h"
#include "jovanta/wire/data/EditTeamQuestionRequest.h"
#include "jovanta/wire/data/GetControllersRequest.h"
#include "jovanta/wire/data/MngContentsRequest.h"
#include "jovanta/wire/EnumUtils.h"

#include <boost/describe/enum_to_string.hpp>

namespace Jovanta::Utility::Server {

namespace DataType = ::Jovanta::Server::DataType;
namespace Enum = ::Jovanta::Server::Enum;

namespace {

// Stands for "not given" in int and enum fields alike. A caller that passes -1 itself therefore
// sends the same request as one that passes nothing.
constexpr int kAbsent = -1;

// Needs an enum described with Boost.Describe. A value without a described enumerator yields
// "UNKNOWN" instead of failing, which is enough for the log lines that use it.
template <class E> QString MemberName(E value) {
    return QString::fromLatin1(boost::describe::enum_to_string(value, "UNKNOWN"));
}

// Casts -1 into the enum when nothing was given, so the request can keep a plain enum field. Code
// that reads such a field has to allow for a value that may match no enumerator.
template <class E> E OrAbsent(std::optional<E> value) {
    return value ? *value : static_cast<E>(kAbsent);
}

} // namespace

// The base builds the connection core here, so servers, device info and handlers can be set before
// open is called.
JovantaModerator::JovantaModerator(NetworkThread& network, ConnectionSettings settings,
                                   DeviceInfo device)
    : JovantaServer(Enum::AppType::MODERATOR, network, std::move(settings), std::move(device)) {
    setIsPasswordError(false);
}

// Stops the connection while this object is still a complete JovantaModerator, because the message
// callback given to openServer captures this. The base destructor calls StopConnection again and
// finds no core left.
JovantaModerator::~JovantaModerator() {
    StopConnection();
}

// C++ runs this initialisation once even when several threads arrive together. The instance is
// never deleted, so its destructor does not run at exit. It starts with default settings and an
// empty device info, which have to be replaced before open if real values are needed.
JovantaModerator& JovantaModerator::GetInstance() {
    static JovantaModerator* instance =
        new JovantaModerator(NetworkThread::Instance(), ConnectionSettings{}, DeviceInfo{});
    return *instance;
}

// Returns the request id from openServer. It comes back before the connection is up, because the
// opening itself is queued on the network thread. This role passes 0 as party id, and empty
// messages are dropped before parentOnMessage.
std::string JovantaModerator::open(int id, const std::string& storeCode,
                                   ErrorFunction errorFunction, const std::string& password,
                                   ForceLogin forceLogin, const std::string& version) {
    // Calling an empty std::function throws std::bad_function_call, so a logging callback takes
    // its place.
    if (!errorFunction) {
        errorFunction = [](const std::string& message) {
            qCInfo(lcConnection) << "Moderator onError";
            qCInfo(lcConnection).noquote() << QString::fromStdString(message);
        };
    }
    return openServer(
        Enum::AppType::MODERATOR, id, storeCode, [] { qCInfo(lcConnection) << "Moderator onOpen"; },
        [this](const std::string& text) {
            if (!text.empty()) {
                parentOnMessage(text);
            }
        },
        std::move(errorFunction), 0, password, forceLogin, version);
}

// Payload type and MessageType are paired by hand in these setters. A new one must name the struct
// that its message really carries.
void JovantaModerator::setRecieveControllerInfoEvent(
    RecieveHandler<DataType::RecieveControllerInfo> handler) {
    SetRecieveHandler(Enum::MessageType::CONTROLLER_INFO, std::move(handler));
}
void JovantaModerator::setRecieveContentsInfoEvent(
    RecieveHandler<DataType::RecieveContentsInfo> handler) {
    SetRecieveHandler(Enum::MessageType::CONTENTS_INFO, std::move(handler));
}
void JovantaModerator::setRecieveQuizRankingAll(
    RecieveHandler<DataType::RecieveRankingAllInfo> handler) {
    SetRecieveHandler(Enum::MessageType::RANKING_ALL_INFO, std::move(handler));
}
void JovantaModerator::setRecieveQuizRankingTeam(
    RecieveHandler<DataType::RecieveRankingTeamInfo> handler) {
    SetRecieveHandler(Enum::MessageType::RANKING_TEAM_INFO, std::move(handler));
}
void JovantaModerator::setRecieveQuizRankingGroup(
    RecieveHandler<DataType::RecieveRankingGroupInfo> handler) {
    SetRecieveHandler(Enum::MessageType::RANKING_GROUP_INFO, std::move(handler));
}
void JovantaModerator::setRecieveGroupQuiz(RecieveHandler<DataType::RecieveGroupQuiz> handler) {
    SetRecieveHandler(Enum::MessageType::GROUP_QUIZ, std::move(handler));
}
void JovantaModerator::setRecieveBingoResult(RecieveHandler<DataType::RecieveBingoResult> handler) {
    SetRecieveHandler(Enum::MessageType::BINGO_RESULT_INFO, std::move(handler));
}
void JovantaModerator::setRecieveStoreMaster(RecieveHandler<DataType::RecieveStoreMaster> handler) {
    SetRecieveHandler(Enum::MessageType::STORE_MASTER, std::move(handler));
}

// Arguments that were not given are left out of the log but still fill their request fields with
// -1.
std::string JovantaModerator::mngContents(int partyId, std::optional<Enum::ContentsType> contents,
                                          std::optional<Enum::ContentsOperationType> operationType,
                                          std::optional<int> progress, std::optional<int> guestId,
                                          std::optional<int> rewardNo) {
    qCInfo(lcConnection) << "mngContents.";
    if (contents) {
        qCInfo(lcConnection).noquote() << "contents =" << MemberName(*contents);
    }
    if (operationType) {
        qCInfo(lcConnection).noquote() << "operationType =" << MemberName(*operationType);
    }
    if (progress) {
        qCInfo(lcConnection).noquote() << "progress =" << *progress;
    }
    if (guestId) {
        qCInfo(lcConnection).noquote() << "guestId =" << *guestId;
    }
    if (rewardNo) {
        qCInfo(lcConnection).noquote() << "rewardNo =" << *rewardNo;
    }
    // With partyId 7, progress 3 and the rest left out, the request carries type, operation,
    // guestId and rewardNo as -1 and progress as 3.
    DataType::MngContentsRequest request;
    request.partyId = partyId;
    request.type = OrAbsent(contents);
    request.operation = OrAbsent(operationType);
    request.progress = progress.value_or(kAbsent);
    request.guestId = guestId.value_or(kAbsent);
    request.rewardNo = rewardNo.value_or(kAbsent);
    return SendRequest(request);
}

std::string JovantaModerator::editQuestion(int partyId, int questionIndex, std::optional<int> point,
                                           std::optional<int> featuredGuestId,
                                           std::optional<bool> isLastQuestion,
                                           std::optional<Enum::QuestionType> questionType) {
    DataType::EditQuestionRequest request;
    request.partyId = partyId;
    request.questionIndex = questionIndex;
    request.kind = OrAbsent(questionType);
    request.point = point.value_or(kAbsent);
    request.featuredGuestId = featuredGuestId.value_or(kAbsent);
    // A bool has no spare value for "not given", so a second flag says whether it counts. Nothing
    // gives (false, false), false gives (true, false) and true gives (true, true).
    request.isChangeLastQuestion = isLastQuestion.has_value();
    request.isLastQuestion = isLastQuestion.value_or(false);
    return SendRequest(request);
}

// Follows the same encoding as editQuestion, including the two-field last-question flag, but has
// no featured guest.
std::string JovantaModerator::editTeamQuestion(int partyId, int questionIndex,
                                               std::optional<int> point,
                                               std::optional<bool> isLastQuestion,
                                               std::optional<Enum::QuestionType> questionType) {
    DataType::EditTeamQuestionRequest request;
    request.partyId = partyId;
    request.questionIndex = questionIndex;
    request.kind = OrAbsent(questionType);
    request.point = point.value_or(kAbsent);
    request.isChangeLastQuestion = isLastQuestion.has_value();
    request.isLastQuestion = isLastQuestion.value_or(false);
    return SendRequest(request);
}

std::string JovantaModerator::editTeamLeader(int partyId, Enum::TeamColor teamId, int guestId) {
    DataType::EditTeamLeaderRequest request;
    request.partyId = partyId;
    // The request holds the team as a plain int, so the numeric value of the TeamColor enumerator
    // is what goes out.
    request.teamId = static_cast<int>(teamId);
    request.guestId = guestId;
    return SendRequest(request);
}

std::string JovantaModerator::editCountShow(int partyId, bool isTotalDisplay) {
    DataType::EditCountShowRequest request;
    request.partyId = partyId;
    request.isTotalDisplay = isTotalDisplay;
    return SendRequest(request);
}

std::string JovantaModerator::editRankingReverse(int partyId, bool rankingReverse) {
    DataType::EditRankingReverseRequest request;
    request.partyId = partyId;
    request.rankingReverse = rankingReverse;
    return SendRequest(request);
}

std::string JovantaModerator::editPartyConfig(const DataType::PartyConfig& partyConfig) {
    DataType::EditPartyConfigRequest request;
    request.partyConfig = partyConfig;
    // Taken from the config itself, so the two party ids in the request cannot disagree.
    request.partyId = partyConfig.partyId;
    return SendRequest(request);
}

std::string JovantaModerator::editParty(const DataType::Party& party) {
    qCInfo(lcConnection) << "editParty.";
    DataType::EditPartyRequest request;
    request.party = party;
    return SendRequest(request);
}

std::string JovantaModerator::callController(int controllerId) {
    qCInfo(lcConnection) << "callController.";
    DataType::CallControllerRequest request;
    // Comes from the core, not from the caller, so it is the store code given to the latest open.
    request.storeCode = storeCode();
    request.controllerId = controllerId;
    return SendRequest(request);
}

std::string JovantaModerator::editAnswer(int partyId, std::optional<Enum::Button> answerButton) {
    DataType::EditAnswerRequest request;
    request.partyId = partyId;
    // Without a button the field keeps the default that EditAnswerRequest gives it; kAbsent is not
    // used here.
    if (answerButton) {
        request.answerButton = *answerButton;
    }
    return SendRequest(request);
}

// Unlike the edit functions this does not use SendRequest. The reply arrives through the returned
// AsyncResult, decoded to the response type by TypedApiResult.
AsyncResult<DataType::GetControllersResponse> JovantaModerator::GetControllers() {
    DataType::GetControllersRequest request;
    request.storeCode = storeCode();
    return TypedApiResult<DataType::GetControllersResponse>(
        ApiPost2("getControllers", DataType::Encode(request)));
}

} // namespace Jovanta::Utility::Server
