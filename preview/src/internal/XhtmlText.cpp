#include "internal/XhtmlText.h"

#include <algorithm>

namespace Jovanta::Preview::internal {
namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

/// The length of a well-formed opening tag at the start of `text` and its colour ("#RRGGBB";
/// an alpha part is dropped), or 0.
std::size_t openingTag(std::string_view text, std::string_view& colour) {
    if (!text.starts_with(kOpen)) {
        return 0;
    }
    const std::size_t end = text.find('>', kOpen.size());
    if (end == std::string_view::npos) {
        return 0;
    }
    std::string_view value = text.substr(kOpen.size(), end - kOpen.size());
    if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    const bool hex = (value.size() == 7 || value.size() == 9) && value[0] == '#' &&
                     std::all_of(value.begin() + 1, value.end(), isHexDigit);
    if (!hex) {
        return 0;
    }
    colour = value.substr(0, 7);
    return end + 1;
}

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
    std::string out;
    int open = 0;
    std::size_t plainStart = 0;
    std::size_t i = 0;
    while (i < scriptText.size()) {
        if (scriptText[i] != '<') {
            ++i;
            continue;
        }
        const std::string_view rest = scriptText.substr(i);
        std::string_view colour;
        std::size_t tag = openingTag(rest, colour);
        const bool closing = tag == 0 && open > 0 && rest.starts_with(kClose);
        if (tag == 0 && !closing) {
            ++i;
            continue;
        }
        appendText(out, scriptText.substr(plainStart, i - plainStart));
        if (closing) {
            out += "</span>";
            --open;
            tag = kClose.size();
        } else {
            out += "<span class=\"tint\" style=\"color:";
            out += colour;
            out += "\">";
            ++open;
        }
        i += tag;
        plainStart = i;
    }
    appendText(out, scriptText.substr(plainStart));
    // A tag the script left open still ends with the line.
    for (; open > 0; --open) {
        out += "</span>";
    }
    return out;
}

} // namespace Jovanta::Preview::internal
