#pragma once

#include "jovanta/wire/WireRecords.h"

namespace Jovanta::Bench {

/// A store's party info as a wedding reception sends it: one party of 300 guests with Japanese
/// names, kana, relations and picture paths.
Server::DataType::RecievePartyInfo MakePartyInfo();

/// A contents state during the all-guest quiz, 40 guests joined.
Server::DataType::RecieveContentsInfo MakeContentsInfo();

/// The moderator's edit of the same 300-guest party.
Server::DataType::EditPartyRequest MakeEditPartyRequest();

/// A "next" press: every optional value at −1.
Server::DataType::MngContentsRequest MakeMngContentsRequest();

} // namespace Jovanta::Bench
