/*
 * Splits script text into plain runs and colour starts and ends, in one pass from left to right.
 * Anything that is not a well-formed colour tag stays in the plain text, so no input is rejected.
 * For example, "a<color=#BE4B4B>b" gives text "a", a start with "#BE4B4B", text "b" and an added
 * end.
 */
#include "jovanta/scripts/ScriptTextTokens.h"

#include <algorithm>

namespace Jovanta::Utility {
namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The colour of an opening tag at the start of `text` ("#RRGGBB" or "#RRGGBBAA"), and the
// tag's length; 0 when `text` does not start with a well-formed tag.
std::size_t OpeningTag(std::string_view text, std::string_view& colour) {
    if (!text.starts_with(kOpen)) {
        return 0;
    }
    const std::size_t end = text.find('>', kOpen.size());
    if (end == std::string_view::npos) {
        return 0;
    }
    std::string_view value = text.substr(kOpen.size(), end - kOpen.size());
    // The size check keeps a lone quote from counting as its own pair.
    if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    // 7 characters are # and six digits; 9 add two digits of alpha.
    const bool hex = (value.size() == 7 || value.size() == 9) && value[0] == '#' &&
                     std::all_of(value.begin() + 1, value.end(), IsHexDigit);
    if (!hex) {
        return 0;
    }
    // Drops the alpha: "#FF000080" becomes "#FF0000".
    colour = value.substr(0, 7);
    return end + 1;
}

} // namespace

std::vector<ScriptTextTokens::Token> ScriptTextTokens::Read(std::string_view scriptText) {
    using Kind = Token::Kind;
    std::vector<Token> tokens;
    const auto text = [&tokens](std::string_view plain) {
        if (!plain.empty()) {
            tokens.push_back({Kind::Text, plain});
        }
    };
    // Counts the colours still open, which allows nesting.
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
        std::size_t tag = OpeningTag(rest, colour);
        // A closing tag with nothing open is not a tag and remains text.
        const bool closing = tag == 0 && open > 0 && rest.starts_with(kClose);
        if (tag == 0 && !closing) {
            // plainStart stays put, so this character joins the current plain run.
            ++i;
            continue;
        }
        text(scriptText.substr(plainStart, i - plainStart));
        if (closing) {
            tokens.push_back({Kind::ColourEnd, {}});
            --open;
            tag = kClose.size();
        } else {
            tokens.push_back({Kind::ColourStart, colour});
            ++open;
        }
        i += tag;
        plainStart = i;
    }
    text(scriptText.substr(plainStart));
    // Closes what the text left open, so that starts and ends balance for the reader of the
    // tokens.
    for (; open > 0; --open) {
        tokens.push_back({Kind::ColourEnd, {}});
    }
    return tokens;
}

} // namespace Jovanta::Utility
