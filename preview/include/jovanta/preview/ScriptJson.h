#pragma once

#include "jovanta/preview/PartyScript.h"

#include <QByteArray>

namespace Jovanta::Preview {

/// A party's script as JSON for tools: the same steps as the page, with the scripts' texts as
/// they stand (colour tags included) and the enumerations by their member names.
class ScriptJson {
public:
    static QByteArray Write(const PartyScript& script);
};

} // namespace Jovanta::Preview
