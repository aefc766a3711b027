#include "internal/XhtmlText.h"

#include "jovanta/scripts/ScriptTextTokens.h"

#include <string>

namespace Jovanta::Preview::internal {
namespace {

void appendText(std::string& out, std::string_view plain) {
    for (const char c : plain) {
        switch (c) {
        case '\n':
            out += "<br/>";
            break;
        case '\r':
            break;
        default:
            out += Escaped(std::string_view(&c, 1));
        }
    }
}

/// Whether a "#RRGGBB" colour is too light to read on paper's white.
bool light(std::string_view colour) {
    const auto channel = [colour](std::size_t at) {
        return std::stoi(std::string(colour.substr(at, 2)), nullptr, 16) / 255.0;
    };
    const double luminance = 0.2126 * channel(1) + 0.7152 * channel(3) + 0.0722 * channel(5);
    return luminance > 0.6;
}

} // namespace

std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            // Control characters other than tab and line breaks are not allowed in XML.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') {
                out += ' ';
            } else {
                out += c;
            }
        }
    }
    return out;
}

std::string ScriptLineXhtml(std::string_view scriptText) {
    using Kind = Utility::ScriptTextTokens::Token::Kind;
    std::string out;
    for (const auto& token : Utility::ScriptTextTokens::Read(scriptText)) {
        switch (token.kind) {
        case Kind::Text:
            appendText(out, token.text);
            break;
        case Kind::ColourStart:
            // The script's colour stays; a light one gets a dark ground to be read on paper.
            out += light(token.text) ? "<span class=\"tint light\" style=\"color:"
                                     : "<span class=\"tint\" style=\"color:";
            out += token.text;
            out += "\">";
            break;
        case Kind::ColourEnd:
            out += "</span>";
            break;
        }
    }
    return out;
}

} // namespace Jovanta::Preview::internal
