#pragma once

#include "jovanta/preview/PartyRecords.h"
#include "jovanta/preview/PartyScript.h"

namespace Jovanta::Preview {

/// Builds a party's whole script ahead of the evening: the stand-in server's order of every
/// content's steps for the party's configuration, and at each step what the moderator's scripts
/// show. Needs no connection; the records are read into a model of its own.
class ScriptPreview {
public:
    static PartyScript Build(const PartyRecords& records);
};

} // namespace Jovanta::Preview
