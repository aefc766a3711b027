/*
 * Checks how ScriptTextTokens::Read splits a script into text, colour start and colour end tokens,
 * with one parameterised test run over a table of scripts and their expected token lists.
 */
#include "jovanta/scripts/ScriptTextTokens.h"

#include <gtest/gtest.h>

namespace Jovanta::Utility {
namespace {

using Token = ScriptTextTokens::Token;
using Kind = Token::Kind;

struct Case {
    const char* name;
    std::string_view script;
    std::vector<Token> tokens;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case;
// failures then show the name instead of raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class ScriptTextTokensCases : public testing::TestWithParam<Case> {};

TEST_P(ScriptTextTokensCases, Read_TokensAsTheTagsSay) {
    EXPECT_EQ(ScriptTextTokens::Read(GetParam().script), GetParam().tokens);
}

// Case names become test names, so they must be unique and made of letters, digits or underscores.
// A colour with alpha loses its last two digits: #FF000080 gives #FF0000.
INSTANTIATE_TEST_SUITE_P(
    Texts, ScriptTextTokensCases,
    testing::Values(
        Case{"Plain", "次へ\nどうぞ", {{Kind::Text, "次へ\nどうぞ"}}},
        Case{"Coloured",
             "<color=#BE4B4B>【次へ】</color>ボタン",
             {{Kind::ColourStart, "#BE4B4B"},
              {Kind::Text, "【次へ】"},
              {Kind::ColourEnd, {}},
              {Kind::Text, "ボタン"}}},
        Case{"QuotedWithAlpha",
             "<color='#FF000080'>赤</color>",
             {{Kind::ColourStart, "#FF0000"}, {Kind::Text, "赤"}, {Kind::ColourEnd, {}}}},
        Case{"NotAColourStaysText",
             "<color=red>x</color><b>",
             {{Kind::Text, "<color=red>x</color><b>"}}},
        Case{"LeftOpenEndsWithTheText",
             "<color=#123456>開いたまま",
             {{Kind::ColourStart, "#123456"}, {Kind::Text, "開いたまま"}, {Kind::ColourEnd, {}}}},
        Case{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Jovanta::Utility
