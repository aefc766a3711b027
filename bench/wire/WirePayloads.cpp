/*
 * Builds the fixed messages that the wire benchmarks encode and decode. Every value comes from
 * constants or from the guest index, with no clock or random source, so each run measures the same
 * content. MakeParty generates the 300-guest party shared by the party info and the edit request,
 * while the two contents messages are filled in directly.
 */
#include "WirePayloads.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

namespace Jovanta::Bench {
namespace {

using namespace Server::DataType;
namespace E = Server::Enum;

// Both views point at string literals, which live as long as the program.
struct Reading {
    std::string_view text;
    std::string_view kana;
};

// The size is repeated as the modulus in MakeParty; the two must change together, and the same
// holds for the given names and relations.
constexpr std::array<Reading, 16> kFamilies{{
    {"山田", "やまだ"},
    {"佐藤", "さとう"},
    {"鈴木", "すずき"},
    {"高橋", "たかはし"},
    {"田中", "たなか"},
    {"伊藤", "いとう"},
    {"渡辺", "わたなべ"},
    {"中村", "なかむら"},
    {"小林", "こばやし"},
    {"加藤", "かとう"},
    {"吉田", "よしだ"},
    {"山口", "やまぐち"},
    {"松本", "まつもと"},
    {"井上", "いのうえ"},
    {"木村", "きむら"},
    {"長谷川", "はせがわ"},
}};

constexpr std::array<Reading, 12> kGivens{{
    {"太郎", "たろう"},
    {"花子", "はなこ"},
    {"健一", "けんいち"},
    {"美咲", "みさき"},
    {"翔太", "しょうた"},
    {"陽菜", "ひな"},
    {"大輔", "だいすけ"},
    {"さくら", "さくら"},
    {"直樹", "なおき"},
    {"結衣", "ゆい"},
    {"拓也", "たくや"},
    {"真由美", "まゆみ"},
}};

constexpr std::array<std::string_view, 10> kRelations{
    "新郎友人",           "新婦友人",   "新郎会社同僚", "新婦会社上司",   "新郎叔父",
    "新婦大学時代の友人", "新郎従兄弟", "新婦祖母",     "新郎高校の恩師", "新婦幼なじみ",
};

Party MakeParty() {
    Party party;
    party.partyId = 12;
    party.name = "山田家・佐藤家 結婚披露宴";
    party.status = E::PartyStatus::STARTED;
    party.partyType = E::PartyType::WEDDING;
    party.joinPartyType = E::JoinPartyType::PASSCODE;
    party.passcode = "4821";
    party.startDatetime = 1766386800000;
    party.endDatetime = 1766397600000;
    party.guests.reserve(300);
    for (int i = 0; i < 300; ++i) {
        // 7 and 16 share no factor, so 16 guests in a row get 16 different families. With 12 given
        // names the pairs repeat every 48 guests: guests 1 and 49 share a name, and only guestId
        // is unique.
        const auto& family = kFamilies[static_cast<std::size_t>(i * 7 % 16)];
        const auto& given = kGivens[static_cast<std::size_t>(i % 12)];
        Guest guest;
        guest.guestId = i + 1;
        guest.name = std::string(family.text) + " " + std::string(given.text);
        guest.kana = std::string(family.kana) + " " + std::string(given.kana);
        guest.gender = i % 2 == 0 ? E::Gender::MAN : E::Gender::WOMAN;
        // The first two guests get categories 1 and 2, the rest cycle through 4 to 7; index 2
        // gives 4 + 2 = 6.
        guest.category = static_cast<E::GuestCategory>(i < 2 ? i + 1 : 4 + i % 4);
        guest.relation = std::string(kRelations[static_cast<std::size_t>(i % 10)]);
        // Every tenth guest has 0; the others get their index plus 101, so index 0 gives 101 and
        // index 9 gives 0.
        guest.controllerId = i % 10 == 9 ? 0 : i + 101;
        char picture[64];
        // Every fifth guest has a preset path: index 4 gives avatar_04 and index 29 wraps to
        // avatar_05. The longest path is 30 characters, well within the 64-byte buffer.
        if (i % 5 == 4) {
            std::snprintf(picture, sizeof picture, "/common/preset/avatar_%02d.png", i % 24);
        } else {
            std::snprintf(picture, sizeof picture, "/S0042/12/guest_%04d_photo.jpg", i + 1);
        }
        guest.picture = picture;
        guest.teamLeader = i % 50 == 0 ? 1 : 0;
        guest.team = static_cast<E::TeamColor>(i % 6);
        // Blocks of eight share a group, and every third guest has none: index 10 gives "grp-1",
        // index 12 an empty string.
        guest.groupId = i % 3 == 0 ? "" : "grp-" + std::to_string(i / 8);
        guest.groupLeader = i % 8 == 1 ? 1 : 0;
        party.guests.push_back(std::move(guest));
    }
    return party;
}

} // namespace

RecievePartyInfo MakePartyInfo() {
    RecievePartyInfo info;
    // parties is optional; emplace() sets it to an empty vector before the party is added.
    info.parties.emplace().push_back(MakeParty());
    return info;
}

RecieveContentsInfo MakeContentsInfo() {
    RecieveContentsInfo info;
    Contents& contents = info.contents;
    contents.partyId = 12;
    contents.currentType = E::ContentsType::QUIZ;
    contents.status = E::ContentsStatus::WAIT_MODERATOR;
    contents.operationType = E::ContentsOperationType::NEXT;
    contents.operationStatus = E::ContentsOperationStatus::DONE;
    contents.controllerCtrlType = E::ControllerCtrlType::BUTTON_VALID;
    contents.progress = 90305;
    contents.questionAnswer = E::Button::ADLIB;
    contents.teamQuizRespondents = {3, 17, 42};
    // Falls between the start and end times of the party built above, which has the same partyId.
    contents.lastUpdateTime = 1766389123456;
    contents.guestId = 17;
    contents.rewardNo = 2;
    contents.controllerCheckCount = 38;
    for (int i = 0; i < 40; ++i) {
        // Gives ids 1, 8, 15 and so on up to 274, all within the party's 1 to 300.
        contents.joinedGuests.push_back(i * 7 + 1);
    }
    return info;
}

EditPartyRequest MakeEditPartyRequest() {
    EditPartyRequest request;
    // The other envelope fields keep the record's defaults.
    request.appType = E::AppType::MODERATOR;
    request.party = MakeParty();
    return request;
}

MngContentsRequest MakeMngContentsRequest() {
    MngContentsRequest request;
    request.appType = E::AppType::MODERATOR;
    request.partyId = 12;
    request.type = E::ContentsType::NOT_CHANGE;
    request.operation = E::ContentsOperationType::NEXT;
    request.progress = -1;
    request.guestId = -1;
    request.rewardNo = -1;
    return request;
}

} // namespace Jovanta::Bench
