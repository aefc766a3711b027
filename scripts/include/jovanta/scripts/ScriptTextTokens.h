#pragma once

#include <string_view>
#include <vector>

namespace Jovanta::Utility {

/// Reads the markup of a script text: its colour tags ("<color=#BE4B4B>…</color>", the value
/// also quoted, as the screens' own explanations write it) and the plain text between them. Every
/// other character, a "<" that starts no well-formed tag included, is plain text. Writers of the
/// screens' rich text and of printed pages render the same tokens.
class ScriptTextTokens {
public:
    struct Token {
        enum class Kind {
            Text,        ///< plain text as it stands, line breaks included
            ColourStart, ///< `text` is the colour, "#RRGGBB" (an alpha part is dropped)
            ColourEnd,
        };
        Kind kind = Kind::Text;
        std::string_view text;
        bool operator==(const Token&) const = default;
    };

    /// The tokens of `scriptText`, which they point into. A closing tag with no colour open is
    /// text; a colour the text leaves open ends with it.
    static std::vector<Token> Read(std::string_view scriptText);
};

} // namespace Jovanta::Utility
