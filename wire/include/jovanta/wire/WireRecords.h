/*
 * Gathers the protocol's records and code tables into compile-time lists and maps member names to
 * JSON keys. The lists hold types only, so they cost nothing at run time, but code that
 * instantiates over them needs the types complete, hence the long run of includes. AllRecords
 * spells out the requests, notifications and HTTP bodies again instead of joining the narrower
 * lists, so a new one of these goes into two lists, which must be kept in step by hand. Code
 * tables have a list of their own. WireKey is independent of the lists and works on a single name.
 */
#pragma once

// Every record and code table of the protocol, as type lists: the codec is instantiated over
// them and the tests iterate them. A record added to the protocol is added here.

#include "jovanta/wire/data/ApplicationInfo.h"
#include "jovanta/wire/data/BingoResult.h"
#include "jovanta/wire/data/Blank.h"
#include "jovanta/wire/data/CallControllerRequest.h"
#include "jovanta/wire/data/Choice.h"
#include "jovanta/wire/data/Contents.h"
#include "jovanta/wire/data/Control.h"
#include "jovanta/wire/data/Controller.h"
#include "jovanta/wire/data/ControllerButtonRequest.h"
#include "jovanta/wire/data/ControllerLoginRequest.h"
#include "jovanta/wire/data/ControllerReserve.h"
#include "jovanta/wire/data/CountShow.h"
#include "jovanta/wire/data/CreateGroupRequest.h"
#include "jovanta/wire/data/DebugObj.h"
#include "jovanta/wire/data/DeleteGroupRequest.h"
#include "jovanta/wire/data/DeletePartyInfo.h"
#include "jovanta/wire/data/DetailResult.h"
#include "jovanta/wire/data/DetailTeamQuizResult.h"
#include "jovanta/wire/data/DisplayGroupQuizResult.h"
#include "jovanta/wire/data/DisplayQuizResult.h"
#include "jovanta/wire/data/DisplayTeamQuizResult.h"
#include "jovanta/wire/data/EditAnswerRequest.h"
#include "jovanta/wire/data/EditContentsStatusRequest.h"
#include "jovanta/wire/data/EditCountShowRequest.h"
#include "jovanta/wire/data/EditGuestRequest.h"
#include "jovanta/wire/data/EditPartyConfigRequest.h"
#include "jovanta/wire/data/EditPartyRequest.h"
#include "jovanta/wire/data/EditProgramRequest.h"
#include "jovanta/wire/data/EditQuestionRequest.h"
#include "jovanta/wire/data/EditRankingReverseRequest.h"
#include "jovanta/wire/data/EditRespondentRequest.h"
#include "jovanta/wire/data/EditStoreMasterRequest.h"
#include "jovanta/wire/data/EditTeamLeaderRequest.h"
#include "jovanta/wire/data/EditTeamQuestionRequest.h"
#include "jovanta/wire/data/Error.h"
#include "jovanta/wire/data/GetControllersRequest.h"
#include "jovanta/wire/data/GetControllersResponse.h"
#include "jovanta/wire/data/GetGuestRequest.h"
#include "jovanta/wire/data/GetGuestResponse.h"
#include "jovanta/wire/data/GetJoinedPartyInfoRequest.h"
#include "jovanta/wire/data/GetJoinedPartyInfoResponse.h"
#include "jovanta/wire/data/GetLeaderButtonRequest.h"
#include "jovanta/wire/data/GetLeaderButtonResponse.h"
#include "jovanta/wire/data/Group.h"
#include "jovanta/wire/data/GroupQuiz.h"
#include "jovanta/wire/data/GroupRanking.h"
#include "jovanta/wire/data/Guest.h"
#include "jovanta/wire/data/GuestUpdateInfo.h"
#include "jovanta/wire/data/JoinGroupRequest.h"
#include "jovanta/wire/data/LeaveGroupRequest.h"
#include "jovanta/wire/data/Maintenance.h"
#include "jovanta/wire/data/MngContentsRequest.h"
#include "jovanta/wire/data/MngControllerCtrlTypeRequest.h"
#include "jovanta/wire/data/Party.h"
#include "jovanta/wire/data/PartyConfig.h"
#include "jovanta/wire/data/PartyOperationRequest.h"
#include "jovanta/wire/data/Program.h"
#include "jovanta/wire/data/Question.h"
#include "jovanta/wire/data/Quiz.h"
#include "jovanta/wire/data/QuizResult.h"
#include "jovanta/wire/data/Ranking.h"
#include "jovanta/wire/data/RecieveActiveApiResponse.h"
#include "jovanta/wire/data/RecieveApplicationInfo.h"
#include "jovanta/wire/data/RecieveBingoResult.h"
#include "jovanta/wire/data/RecieveContentsInfo.h"
#include "jovanta/wire/data/RecieveControllerInfo.h"
#include "jovanta/wire/data/RecieveGroupQuiz.h"
#include "jovanta/wire/data/RecieveGuestUpdateInfo.h"
#include "jovanta/wire/data/RecievePartyConfig.h"
#include "jovanta/wire/data/RecievePartyInfo.h"
#include "jovanta/wire/data/RecieveRankingAllInfo.h"
#include "jovanta/wire/data/RecieveRankingGroupInfo.h"
#include "jovanta/wire/data/RecieveRankingTeamInfo.h"
#include "jovanta/wire/data/RecieveStoreMaster.h"
#include "jovanta/wire/data/RegistGuestRequest.h"
#include "jovanta/wire/data/ReserveControllerRequest.h"
#include "jovanta/wire/data/ReserveControllerResponse.h"
#include "jovanta/wire/data/SendBingoResultRequest.h"
#include "jovanta/wire/data/SendCallAnswerRequest.h"
#include "jovanta/wire/data/SendGroupQuizDisplayResultRequest.h"
#include "jovanta/wire/data/SendGroupQuizResultRequest.h"
#include "jovanta/wire/data/SendQuizDisplayResultRequest.h"
#include "jovanta/wire/data/SendQuizResultRequest.h"
#include "jovanta/wire/data/SendTeamQuizDisplayResultRequest.h"
#include "jovanta/wire/data/SendTeamQuizResultRequest.h"
#include "jovanta/wire/data/Store.h"
#include "jovanta/wire/data/TeamQuiz.h"
#include "jovanta/wire/data/TeamQuizResult.h"
#include "jovanta/wire/data/TeamRanking.h"
#include "jovanta/wire/data/UpdateGroupNameRequest.h"
#include "jovanta/wire/data/ValueRequest.h"
#include "jovanta/wire/data/WebsocketReceiveBase.h"
#include "jovanta/wire/data/WebsocketRequestBase.h"
#include "jovanta/wire/enum/ActionType.h"
#include "jovanta/wire/enum/ApiResult.h"
#include "jovanta/wire/enum/AppType.h"
#include "jovanta/wire/enum/Button.h"
#include "jovanta/wire/enum/CallStatus.h"
#include "jovanta/wire/enum/ConnectionStatus.h"
#include "jovanta/wire/enum/ContentsOperationStatus.h"
#include "jovanta/wire/enum/ContentsOperationType.h"
#include "jovanta/wire/enum/ContentsStatus.h"
#include "jovanta/wire/enum/ContentsType.h"
#include "jovanta/wire/enum/ControllerCtrlType.h"
#include "jovanta/wire/enum/Gender.h"
#include "jovanta/wire/enum/GuestCategory.h"
#include "jovanta/wire/enum/GuestEditType.h"
#include "jovanta/wire/enum/JoinPartyStatus.h"
#include "jovanta/wire/enum/JoinPartyType.h"
#include "jovanta/wire/enum/MessageType.h"
#include "jovanta/wire/enum/PartyEditType.h"
#include "jovanta/wire/enum/PartyOperation.h"
#include "jovanta/wire/enum/PartyStatus.h"
#include "jovanta/wire/enum/PartyType.h"
#include "jovanta/wire/enum/QuestionType.h"
#include "jovanta/wire/enum/RecieveStatus.h"
#include "jovanta/wire/enum/TeamColor.h"

#include <boost/mp11/list.hpp>
#include <string_view>

namespace Jovanta::Server::DataType {

/// Requests: each fixes its `act` when created.
using AllRequests = boost::mp11::mp_list<
    ControllerLoginRequest, ControllerButtonRequest, SendCallAnswerRequest, PartyOperationRequest,
    EditPartyRequest, EditGuestRequest, EditStoreMasterRequest, EditPartyConfigRequest,
    DeletePartyInfo, CallControllerRequest, EditProgramRequest, MngContentsRequest,
    EditQuestionRequest, EditTeamQuestionRequest, EditTeamLeaderRequest, EditCountShowRequest,
    EditRankingReverseRequest, EditContentsStatusRequest, MngControllerCtrlTypeRequest,
    EditAnswerRequest, SendQuizResultRequest, SendTeamQuizResultRequest, EditRespondentRequest,
    SendBingoResultRequest, SendQuizDisplayResultRequest, SendTeamQuizDisplayResultRequest,
    SendGroupQuizResultRequest, SendGroupQuizDisplayResultRequest, RegistGuestRequest,
    CreateGroupRequest, JoinGroupRequest, UpdateGroupNameRequest, DeleteGroupRequest,
    LeaveGroupRequest, ValueRequest>;

/// Notifications: each fixes its `messageType` when created.
using AllNotifications =
    boost::mp11::mp_list<RecieveActiveApiResponse, RecieveControllerInfo, RecievePartyInfo,
                         RecieveRankingAllInfo, RecievePartyConfig, RecieveRankingTeamInfo,
                         RecieveBingoResult, RecieveApplicationInfo, RecieveStoreMaster,
                         RecieveRankingGroupInfo, RecieveContentsInfo, RecieveGuestUpdateInfo,
                         RecieveGroupQuiz>;

/// Bodies of the HTTP calls; no envelope.
using AllHttpBodies =
    boost::mp11::mp_list<GetControllersRequest, GetControllersResponse, ReserveControllerRequest,
                         ReserveControllerResponse, GetJoinedPartyInfoRequest,
                         GetJoinedPartyInfoResponse, GetLeaderButtonRequest,
                         GetLeaderButtonResponse, GetGuestRequest, GetGuestResponse>;

/// Every record: envelopes, small records, data records, requests, notifications and HTTP bodies.
using AllRecords = boost::mp11::mp_list<
    WebsocketRequestBase, WebsocketReceiveBase, Error, Maintenance, DebugObj, Blank, Guest, Party,
    Program, Choice, Question, Quiz, TeamQuiz, CountShow, PartyConfig, Contents, Controller,
    Control, ControllerReserve, ApplicationInfo, Store, QuizResult, DisplayQuizResult, DetailResult,
    Ranking, TeamQuizResult, DisplayTeamQuizResult, DetailTeamQuizResult, TeamRanking,
    DisplayGroupQuizResult, GroupRanking, Group, GroupQuiz, BingoResult, GuestUpdateInfo,
    ControllerLoginRequest, ControllerButtonRequest, SendCallAnswerRequest, PartyOperationRequest,
    EditPartyRequest, EditGuestRequest, EditStoreMasterRequest, EditPartyConfigRequest,
    DeletePartyInfo, CallControllerRequest, EditProgramRequest, MngContentsRequest,
    EditQuestionRequest, EditTeamQuestionRequest, EditTeamLeaderRequest, EditCountShowRequest,
    EditRankingReverseRequest, EditContentsStatusRequest, MngControllerCtrlTypeRequest,
    EditAnswerRequest, SendQuizResultRequest, SendTeamQuizResultRequest, EditRespondentRequest,
    SendBingoResultRequest, SendQuizDisplayResultRequest, SendTeamQuizDisplayResultRequest,
    SendGroupQuizResultRequest, SendGroupQuizDisplayResultRequest, RegistGuestRequest,
    CreateGroupRequest, JoinGroupRequest, UpdateGroupNameRequest, DeleteGroupRequest,
    LeaveGroupRequest, ValueRequest, RecieveActiveApiResponse, RecieveControllerInfo,
    RecievePartyInfo, RecieveRankingAllInfo, RecievePartyConfig, RecieveRankingTeamInfo,
    RecieveBingoResult, RecieveApplicationInfo, RecieveStoreMaster, RecieveRankingGroupInfo,
    RecieveContentsInfo, RecieveGuestUpdateInfo, RecieveGroupQuiz, GetControllersRequest,
    GetControllersResponse, ReserveControllerRequest, ReserveControllerResponse,
    GetJoinedPartyInfoRequest, GetJoinedPartyInfoResponse, GetLeaderButtonRequest,
    GetLeaderButtonResponse, GetGuestRequest, GetGuestResponse>;

/// The JSON key of a member: its name, less a trailing underscore. The underscore lets a member
/// carry a key that is a C++ keyword (`RecieveApplicationInfo::register_` is "register").
constexpr std::string_view WireKey(std::string_view memberName) {
    // The emptiness test must come first, because back() on an empty view is undefined; an empty
    // name is returned as it came. Only the last character is looked at, so underscores at the
    // front or in the middle stay: "act" and "messageType" pass unchanged, and so would "a_b". Two
    // members of one record that differ only in a closing underscore, such as "name" and "name_",
    // would end up with the same key, so a record must not have both.
    if (!memberName.empty() && memberName.back() == '_') {
        // One underscore goes, not a whole run: "register_" has 9 characters and becomes the 8 of
        // "register", while "x__" would become "x_" and a lone "_" an empty key. A key that itself
        // ends in an underscore therefore cannot come from a member spelled exactly like it. The
        // parameter is a view passed by value, so this only moves the end of the local view; the
        // caller's view and the characters behind it stay as they were.
        memberName.remove_suffix(1);
    }
    // The result points into the caller's characters without copying them, so it is valid only as
    // long as they are; a string literal meets that. A trimmed view has no terminator where it
    // ends: for "register" cut from "register_", data() still runs on into the underscore. The key
    // must therefore be passed on together with its length, not as a C string. Nothing here
    // allocates, and a name known at compile time can be mapped at compile time.
    return memberName;
}

} // namespace Jovanta::Server::DataType

namespace Jovanta::Server::Enum {

/// Every code table.
using AllCodeTables = boost::mp11::mp_list<
    AppType, ActionType, MessageType, ApiResult, RecieveStatus, ConnectionStatus, PartyStatus,
    PartyType, JoinPartyType, JoinPartyStatus, PartyOperation, PartyEditType, GuestEditType, Gender,
    GuestCategory, TeamColor, Button, CallStatus, ContentsType, ContentsStatus,
    ContentsOperationType, ContentsOperationStatus, ControllerCtrlType, QuestionType>;

} // namespace Jovanta::Server::Enum
