/*
 * Instantiates Decode and Encode for the notification records in a translation unit of its own,
 * and stops the build when its list and AllNotifications differ in a type or repeat one.
 */
#include "internal/CodecInstantiation.h"

namespace Jovanta::Server::DataType {

JOVANTA_CODEC_INSTANTIATE_ALL(
    InstantiatedNotifications,
    (RecieveActiveApiResponse)(RecieveControllerInfo)(RecievePartyInfo)(RecieveRankingAllInfo)(RecievePartyConfig)(RecieveRankingTeamInfo)(RecieveBingoResult)(RecieveApplicationInfo)(RecieveStoreMaster)(RecieveRankingGroupInfo)(RecieveContentsInfo)(RecieveGuestUpdateInfo)(RecieveGroupQuiz))

static_assert(internal::kSameTypes<InstantiatedNotifications, AllNotifications>,
              "every notification of AllNotifications is instantiated here");

} // namespace Jovanta::Server::DataType
