/*
 * Converts the wire records to and from JSON text through nlohmann's from_json and to_json hooks,
 * which the library finds because they sit in the records' own namespace. Decoding parses the
 * whole text into an ordered_json tree, then fills a default-built record key by key, with nested
 * records and vectors going through their own hooks. Encoding runs the other way: a tree is built
 * from the record and dumped as text. The two templates are defined in this source, not in the
 * header, so they can be linked just for the types instantiated at the end.
 */
#include "NlohmannPeer.h"

#include "jovanta/wire/WireRecords.h"

#include <nlohmann/json.hpp>

namespace Jovanta::Server::DataType {

using Json = nlohmann::ordered_json;

namespace {

// Missing or null keys keep the default, as the wire rules say.
template <class T> void Field(const Json& json, const char* key, T& out) {
    if (const auto it = json.find(key); it != json.end() && !it->is_null()) {
        // A key that is present with a value of the wrong JSON type makes get_to throw; it does
        // not fall back to the default.
        it->get_to(out);
    }
}

// Fills the base part of whichever request calls it; the caller then reads its own keys from the
// same object.
void ReadRequestEnvelope(const Json& j, WebsocketRequestBase& r) {
    Field(j, "act", r.act);
    Field(j, "storeCode", r.storeCode);
    Field(j, "ver", r.ver);
    Field(j, "o", r.o);
    Field(j, "appType", r.appType);
    Field(j, "rid", r.rid);
}

// Adds to j, so j must already be an object. ordered_json keeps insertion order, so calling this
// first puts the envelope keys ahead of the request's own.
void WriteRequestEnvelope(Json& j, const WebsocketRequestBase& r) {
    j["act"] = r.act;
    j["storeCode"] = r.storeCode;
    j["ver"] = r.ver;
    j["o"] = r.o;
    j["appType"] = r.appType;
    j["rid"] = r.rid;
}

} // namespace

void from_json(const Json& j, Error& e) {
    Field(j, "code", e.code);
    Field(j, "display", e.display);
}
// Reads nothing, so a debug value is accepted whatever it holds. The overload has to exist for the
// envelope's "debug" field to compile.
void from_json(const Json&, DebugObj&) {}
void from_json(const Json& j, Maintenance& m) {
    Field(j, "display", m.display);
}

void ReadReceiveEnvelope(const Json& j, WebsocketReceiveBase& r) {
    Field(j, "messageType", r.messageType);
    Field(j, "error", r.error);
    Field(j, "debug", r.debug);
    Field(j, "maintenance", r.maintenance);
}

// Runs once for each element of a party's "guests" array, on a fresh Guest, so keys missing from
// one element never pick up values from the one before.
void from_json(const Json& j, Guest& g) {
    Field(j, "guestId", g.guestId);
    Field(j, "name", g.name);
    Field(j, "kana", g.kana);
    Field(j, "gender", g.gender);
    Field(j, "category", g.category);
    Field(j, "relation", g.relation);
    Field(j, "controllerId", g.controllerId);
    Field(j, "picture", g.picture);
    Field(j, "teamLeader", g.teamLeader);
    Field(j, "team", g.team);
    Field(j, "groupId", g.groupId);
    Field(j, "groupLeader", g.groupLeader);
}

void to_json(Json& j, const Guest& g) {
    // Replaces whatever j held; the keys are then dumped in the order assigned below.
    j = Json::object();
    j["guestId"] = g.guestId;
    j["name"] = g.name;
    j["kana"] = g.kana;
    j["gender"] = g.gender;
    j["category"] = g.category;
    j["relation"] = g.relation;
    j["controllerId"] = g.controllerId;
    j["picture"] = g.picture;
    j["teamLeader"] = g.teamLeader;
    j["team"] = g.team;
    j["groupId"] = g.groupId;
    j["groupLeader"] = g.groupLeader;
}

void from_json(const Json& j, Party& p) {
    Field(j, "partyId", p.partyId);
    Field(j, "name", p.name);
    Field(j, "status", p.status);
    Field(j, "partyType", p.partyType);
    Field(j, "joinPartyType", p.joinPartyType);
    Field(j, "passcode", p.passcode);
    Field(j, "startDatetime", p.startDatetime);
    Field(j, "endDatetime", p.endDatetime);
    // The library builds a new vector and moves it in, so a present array replaces the old guests
    // and does not append to them.
    Field(j, "guests", p.guests);
}

void to_json(Json& j, const Party& p) {
    j = Json::object();
    j["partyId"] = p.partyId;
    j["name"] = p.name;
    j["status"] = p.status;
    j["partyType"] = p.partyType;
    j["joinPartyType"] = p.joinPartyType;
    j["passcode"] = p.passcode;
    j["startDatetime"] = p.startDatetime;
    j["endDatetime"] = p.endDatetime;
    // Calls to_json for each Guest; a party without guests gives an empty array, not null.
    j["guests"] = p.guests;
}

// Has no to_json counterpart, so a message holding Contents can be decoded here but not encoded.
void from_json(const Json& j, Contents& c) {
    Field(j, "partyId", c.partyId);
    Field(j, "currentType", c.currentType);
    Field(j, "status", c.status);
    Field(j, "operationType", c.operationType);
    Field(j, "operationStatus", c.operationStatus);
    Field(j, "controllerCtrlType", c.controllerCtrlType);
    Field(j, "progress", c.progress);
    Field(j, "questionAnswer", c.questionAnswer);
    Field(j, "teamQuizRespondents", c.teamQuizRespondents);
    Field(j, "lastUpdateTime", c.lastUpdateTime);
    Field(j, "guestId", c.guestId);
    Field(j, "rewardNo", c.rewardNo);
    Field(j, "controllerCheckCount", c.controllerCheckCount);
    Field(j, "joinedGuests", c.joinedGuests);
    Field(j, "rankingReverse", c.rankingReverse);
}

void from_json(const Json& j, RecievePartyInfo& r) {
    ReadReceiveEnvelope(j, r);
    // parties is an optional vector, so it is assigned by hand: an absent or null key leaves it
    // unset, while an empty array sets it to an empty vector.
    if (const auto it = j.find("parties"); it != j.end() && !it->is_null()) {
        r.parties = it->get<std::vector<Party>>();
    }
}

void from_json(const Json& j, RecieveContentsInfo& r) {
    ReadReceiveEnvelope(j, r);
    // Contents is a plain member, so after decoding, a missing "contents" looks the same as one
    // with every key missing.
    Field(j, "contents", r.contents);
}

void from_json(const Json& j, EditPartyRequest& r) {
    ReadRequestEnvelope(j, r);
    Field(j, "party", r.party);
}

void to_json(Json& j, const EditPartyRequest& r) {
    j = Json::object();
    WriteRequestEnvelope(j, r);
    j["party"] = r.party;
}

void from_json(const Json& j, MngContentsRequest& r) {
    ReadRequestEnvelope(j, r);
    Field(j, "partyId", r.partyId);
    Field(j, "type", r.type);
    Field(j, "operation", r.operation);
    Field(j, "progress", r.progress);
    Field(j, "guestId", r.guestId);
    Field(j, "rewardNo", r.rewardNo);
}

// Writes every key whatever its value, so placeholders such as -1 appear in the text too.
void to_json(Json& j, const MngContentsRequest& r) {
    j = Json::object();
    WriteRequestEnvelope(j, r);
    j["partyId"] = r.partyId;
    j["type"] = r.type;
    j["operation"] = r.operation;
    j["progress"] = r.progress;
    j["guestId"] = r.guestId;
    j["rewardNo"] = r.rewardNo;
}

} // namespace Jovanta::Server::DataType

namespace Jovanta::Bench {

// Malformed text or a mismatched type leaves as an nlohmann exception, not as a returned error.
template <class T> T NlohmannDecode(std::string_view text) {
    return Server::DataType::Json::parse(text.begin(), text.end()).get<T>();
}

template <class T> std::string NlohmannEncode(const T& record) {
    // dump() without arguments writes compact text, with no spaces or line breaks, and throws if a
    // string is not valid UTF-8.
    return Server::DataType::Json(record).dump();
}

using namespace Server::DataType;
// A record type missing from this list compiles in its caller but fails at link time, so a new one
// needs its own line here.
template RecievePartyInfo NlohmannDecode<RecievePartyInfo>(std::string_view);
template RecieveContentsInfo NlohmannDecode<RecieveContentsInfo>(std::string_view);
template EditPartyRequest NlohmannDecode<EditPartyRequest>(std::string_view);
template MngContentsRequest NlohmannDecode<MngContentsRequest>(std::string_view);
template std::string NlohmannEncode<EditPartyRequest>(const EditPartyRequest&);
template std::string NlohmannEncode<MngContentsRequest>(const MngContentsRequest&);

} // namespace Jovanta::Bench
