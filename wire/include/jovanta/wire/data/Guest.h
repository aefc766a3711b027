#pragma once

#include "jovanta/wire/enum/Gender.h"
#include "jovanta/wire/enum/GuestCategory.h"
#include "jovanta/wire/enum/TeamColor.h"

#include <boost/describe/class.hpp>
#include <string>

namespace Jovanta::Server::DataType {

/// One guest of a party. `picture` is a path on the image host until the connection replaces it by
/// the picture's Base64 text.
struct Guest {
    int guestId = 0;
    std::string name;
    std::string kana;
    Enum::Gender gender{};
    Enum::GuestCategory category{};
    std::string relation;
    int controllerId = 0;
    std::string picture;
    int teamLeader = 0;
    Enum::TeamColor team{};
    std::string groupId;
    int groupLeader = 0;
};
BOOST_DESCRIBE_STRUCT(Guest, (),
                      (guestId, name, kana, gender, category, relation, controllerId, picture,
                       teamLeader, team, groupId, groupLeader))

} // namespace Jovanta::Server::DataType
