#pragma once

#include <string>
#include <string_view>

namespace Jovanta::Preview::internal {

/// `text` with the XML special characters escaped, for text and attribute values.
std::string Escaped(std::string_view text);

/// A script line as XHTML: its colour tags ("<color=#BE4B4B>…</color>", also with the value
/// quoted) become coloured spans, line breaks become breaks, and every other character is text.
std::string ScriptLineXhtml(std::string_view scriptText);

} // namespace Jovanta::Preview::internal
