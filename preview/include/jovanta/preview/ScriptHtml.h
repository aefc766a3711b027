#pragma once

#include "jovanta/preview/PartyScript.h"

#include <string>

namespace Jovanta::Preview {

/// A party's script as one self-contained, printable XHTML page (A4, Japanese fonts, a table of
/// contents per content). Script texts are escaped; only their colour tags become markup.
class ScriptHtml {
public:
    static std::string Write(const PartyScript& script);
};

} // namespace Jovanta::Preview
