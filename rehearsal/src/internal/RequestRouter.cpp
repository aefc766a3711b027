/*
 * Takes one received text through two decodings: first the common envelope for the request id and
 * action code, then the full request type inside the action method that applies it. Between the
 * two, the sender's role is checked against the action. The same grouping of action codes decides
 * who may send a request and which method gets it, so the two cannot drift apart. The result
 * carries the id and action back with the outcome, so an answer can be matched to its request.
 */
#include "internal/RequestRouter.h"

#include "jovanta/wire/JsonCodec.h"
#include "jovanta/wire/WireRecords.h"

namespace Jovanta::Rehearsal {
namespace {

using Act = Enum::ActionType;

// None marks actions that no role may send.
enum class Group { Moderator, Party, Controller, Screen, None };

// A new action has to be listed here, or it falls to None and is refused for every role. Its group
// also selects the method that must handle it.
Group groupOf(Act act) {
    switch (act) {
    case Act::MNG_CONTENTS:
    case Act::EDIT_QUESTION:
    case Act::EDIT_TEAM_QUESTION:
    case Act::EDIT_TEAM_LEADER:
    case Act::EDIT_COUNT_SHOW:
    case Act::EDIT_RANKING_REVERSE:
    case Act::EDIT_ANSWER:
        return Group::Moderator;
    case Act::PARTY_OPERATION:
    case Act::EDIT_PARTY:
    case Act::EDIT_GUEST:
    case Act::EDIT_STORE_MASTER:
    case Act::EDIT_PARTY_CONFIG:
    case Act::DELETE_PARTY_INFO:
    case Act::EDIT_PROGRAM:
    case Act::CONTROLLER_CALL:
    case Act::BLANK:
        return Group::Party;
    case Act::CONTROLLER_BUTTON:
    case Act::CONTROLLER_ANSWER:
    case Act::REGIST_GUEST:
    case Act::CREATE_GROUP:
    case Act::JOIN_GROUP:
    case Act::UPDATE_GROUP_NAME:
    case Act::DELETE_GROUP:
    case Act::LEAVE_GROUP:
        return Group::Controller;
    case Act::EDIT_CONTENTS_RESULT:
    case Act::MNG_CONTROLLER_CTRL_TYPE:
    case Act::SEND_QUIZ_RESULT:
    case Act::SEND_TEAM_QUIZ_RESULT:
    case Act::EDIT_RESPONDENT:
    case Act::SEND_BINGO_RESULT:
    case Act::SEND_QUIZ_DISPLAY_RESULT:
    case Act::SEND_TEAM_QUIZ_DISPLAY_RESULT:
    case Act::SEND_GROUP_QUIZ_RESULT:
    case Act::SEND_GROUP_QUIZ_DISPLAY_RESULT:
        return Group::Screen;
    default:
        return Group::None;
    }
}

/// Which roles send which requests; the screen's answer edit is shared with the moderator.
bool allowed(Role role, Act act) {
    switch (groupOf(act)) {
    case Group::Moderator:
        return role == Role::Moderator || (act == Act::EDIT_ANSWER && role == Role::Screen);
    case Group::Party:
        // These three are shared by moderator and manager; the rest of the group is for the
        // manager alone.
        if (act == Act::EDIT_PARTY || act == Act::EDIT_PARTY_CONFIG ||
            act == Act::CONTROLLER_CALL) {
            return role == Role::Moderator || role == Role::Manager;
        }
        return role == Role::Manager;
    case Group::Controller:
        // Guest registration is the one controller request that the Register role may send as
        // well.
        return role == Role::Controller || (act == Act::REGIST_GUEST && role == Role::Register);
    case Group::Screen:
        return role == Role::Screen;
    case Group::None:
        return false;
    }
    // Reached only if groupOf gave a value outside the enum, as the cases above all return; it
    // refuses.
    return false;
}

} // namespace

// On failure the reason goes into the outcome and the result is empty, so a caller can simply
// return its handled. Other fields stay as they were.
template <class T> std::optional<T> decodeRequest(const std::string& text, Handled& handled) {
    auto decoded = DataType::Decode<T>(text);
    if (!decoded.ok()) {
        handled.outcome = Outcome::refused("cannot read the request: " + decoded.error().message);
        return std::nullopt;
    }
    return std::move(decoded).value();
}

// The header only declares the template, so other source files link against the instantiations
// made here. A request type used elsewhere but absent from this list fails at link time.
#define JOVANTA_REHEARSAL_DECODER(T)                                                               \
    template std::optional<DataType::T> decodeRequest<DataType::T>(const std::string&, Handled&);
JOVANTA_REHEARSAL_DECODER(MngContentsRequest)
JOVANTA_REHEARSAL_DECODER(EditQuestionRequest)
JOVANTA_REHEARSAL_DECODER(EditTeamQuestionRequest)
JOVANTA_REHEARSAL_DECODER(EditTeamLeaderRequest)
JOVANTA_REHEARSAL_DECODER(EditCountShowRequest)
JOVANTA_REHEARSAL_DECODER(EditRankingReverseRequest)
JOVANTA_REHEARSAL_DECODER(EditAnswerRequest)
JOVANTA_REHEARSAL_DECODER(PartyOperationRequest)
JOVANTA_REHEARSAL_DECODER(EditPartyRequest)
JOVANTA_REHEARSAL_DECODER(EditGuestRequest)
JOVANTA_REHEARSAL_DECODER(EditStoreMasterRequest)
JOVANTA_REHEARSAL_DECODER(EditPartyConfigRequest)
JOVANTA_REHEARSAL_DECODER(DeletePartyInfo)
JOVANTA_REHEARSAL_DECODER(EditProgramRequest)
JOVANTA_REHEARSAL_DECODER(CallControllerRequest)
JOVANTA_REHEARSAL_DECODER(ValueRequest)
JOVANTA_REHEARSAL_DECODER(ControllerButtonRequest)
JOVANTA_REHEARSAL_DECODER(SendCallAnswerRequest)
JOVANTA_REHEARSAL_DECODER(RegistGuestRequest)
JOVANTA_REHEARSAL_DECODER(CreateGroupRequest)
JOVANTA_REHEARSAL_DECODER(JoinGroupRequest)
JOVANTA_REHEARSAL_DECODER(UpdateGroupNameRequest)
JOVANTA_REHEARSAL_DECODER(DeleteGroupRequest)
JOVANTA_REHEARSAL_DECODER(LeaveGroupRequest)
JOVANTA_REHEARSAL_DECODER(EditContentsStatusRequest)
JOVANTA_REHEARSAL_DECODER(MngControllerCtrlTypeRequest)
JOVANTA_REHEARSAL_DECODER(SendQuizResultRequest)
JOVANTA_REHEARSAL_DECODER(SendTeamQuizResultRequest)
JOVANTA_REHEARSAL_DECODER(EditRespondentRequest)
JOVANTA_REHEARSAL_DECODER(SendBingoResultRequest)
JOVANTA_REHEARSAL_DECODER(SendQuizDisplayResultRequest)
JOVANTA_REHEARSAL_DECODER(SendTeamQuizDisplayResultRequest)
JOVANTA_REHEARSAL_DECODER(SendGroupQuizResultRequest)
JOVANTA_REHEARSAL_DECODER(SendGroupQuizDisplayResultRequest)
#undef JOVANTA_REHEARSAL_DECODER

Handled RequestRouter::handle(Role role, const std::string& text) {
    Handled handled;
    const auto envelope = DataType::Decode<DataType::WebsocketRequestBase>(text);
    // Reads just the shared fields; the action method decodes the same text again as its own type.
    if (!envelope.ok()) {
        handled.outcome = Outcome::refused("not a request: " + envelope.error().message);
        return handled;
    }
    // Set only once the envelope is readable. From here on even a refusal counts as a request and
    // carries its rid, while the return above leaves the flag false.
    handled.request = true;
    handled.rid = envelope.value().rid;
    handled.act = envelope.value().act;
    if (!allowed(role, handled.act)) {
        handled.outcome = Outcome::refused(std::string("the ") + roleName(role) +
                                           " role does not send this request");
        return handled;
    }
    // The action methods start from a fresh Handled that knows neither id nor action, so these are
    // copied in after the call.
    Handled applied;
    switch (groupOf(handled.act)) {
    case Group::Moderator:
        applied = moderatorAction(handled.act, text);
        break;
    case Group::Party:
        applied = partyAction(handled.act, text);
        break;
    case Group::Controller:
        applied = controllerAction(handled.act, text);
        break;
    case Group::Screen:
        applied = screenAction(handled.act, text);
        break;
    // Not reached, since allowed refuses this group; it keeps the switch complete.
    case Group::None:
        break;
    }
    applied.request = true;
    applied.rid = handled.rid;
    applied.act = handled.act;
    return applied;
}

} // namespace Jovanta::Rehearsal
