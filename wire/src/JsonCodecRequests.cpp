/*
 * Gives the request records their compiled Decode and Encode, and names the same sequence as a
 * type list that is compared with AllRequests.
 */
#include "internal/CodecInstantiation.h"

namespace Jovanta::Server::DataType {

// The order of the names carries no meaning, since the check below compares sets of equal size. A
// missing, extra or repeated name fails the build: with A and B here and A, B and C there, the
// sizes 2 and 3 differ.
JOVANTA_CODEC_INSTANTIATE_ALL(InstantiatedRequests,
                              (
                                  ControllerLoginRequest)(ControllerButtonRequest)(SendCallAnswerRequest)(PartyOperationRequest)(EditPartyRequest)(EditGuestRequest)(EditStoreMasterRequest)(EditPartyConfigRequest)(DeletePartyInfo)(CallControllerRequest)(EditProgramRequest)(MngContentsRequest)(EditQuestionRequest)(EditTeamQuestionRequest)(EditTeamLeaderRequest)(EditCountShowRequest)(EditRankingReverseRequest)(EditContentsStatusRequest)(MngControllerCtrlTypeRequest)(EditAnswerRequest)(SendQuizResultRequest)(SendTeamQuizResultRequest)(EditRespondentRequest)(SendBingoResultRequest)(SendQuizDisplayResultRequest)(SendTeamQuizDisplayResultRequest)(SendGroupQuizResultRequest)(SendGroupQuizDisplayResultRequest)(RegistGuestRequest)(CreateGroupRequest)(JoinGroupRequest)(UpdateGroupNameRequest)(DeleteGroupRequest)(LeaveGroupRequest)(ValueRequest))

static_assert(internal::kSameTypes<InstantiatedRequests, AllRequests>,
              "every request of AllRequests is instantiated here");

} // namespace Jovanta::Server::DataType
