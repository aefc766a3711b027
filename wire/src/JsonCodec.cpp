#include "internal/CodecInstantiation.h"

// Envelopes, data records and HTTP bodies; requests and notifications have files of their own so
// that the three compile in parallel.

namespace Jovanta::Server::DataType {

JOVANTA_CODEC_INSTANTIATE_ALL(
    InstantiatedOthers,
    (
        WebsocketRequestBase)(WebsocketReceiveBase)(Error)(Maintenance)(DebugObj)(Blank)(Guest)(Party)(Program)(Choice)(Question)(Quiz)(TeamQuiz)(CountShow)(PartyConfig)(Contents)(Controller)(Control)(ControllerReserve)(ApplicationInfo)(Store)(QuizResult)(DisplayQuizResult)(DetailResult)(Ranking)(TeamQuizResult)(DisplayTeamQuizResult)(DetailTeamQuizResult)(TeamRanking)(DisplayGroupQuizResult)(GroupRanking)(Group)(GroupQuiz)(BingoResult)(GuestUpdateInfo)(GetControllersRequest)(GetControllersResponse)(ReserveControllerRequest)(ReserveControllerResponse)(GetJoinedPartyInfoRequest)(GetJoinedPartyInfoResponse)(GetLeaderButtonRequest)(GetLeaderButtonResponse)(GetGuestRequest)(GetGuestResponse))

static_assert(
    internal::kSameTypes<boost::mp11::mp_append<InstantiatedOthers, AllRequests, AllNotifications>,
                         AllRecords>,
    "with the requests and notifications, every record of AllRecords is instantiated");

} // namespace Jovanta::Server::DataType
