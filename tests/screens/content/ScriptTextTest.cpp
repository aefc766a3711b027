/*
 * Checks how script lines are turned into styled text, using a table of named cases that one test
 * body runs through. Each row pairs a script with the exact output expected, so a new rule needs a
 * new row and no new code. The rows expect a well-formed colour tag to become a font tag, while
 * malformed or stray markup is escaped and stays visible.
 */
#include "jovanta/screens/content/ScriptText.h"

#include <gtest/gtest.h>

namespace {

using Jovanta::Presenter::ScriptTextToStyledText;

struct TextCase {
    const char* name;
    const char* script;
    const char* styled;
    // GoogleTest calls this to print a parameter, so a failure shows the case name and not the raw
    // bytes.
    friend void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }
};

class ScriptText : public testing::TestWithParam<TextCase> {};

TEST_P(ScriptText, ScriptLine_Converted_ColourAsMarkupTextAsText) {
    EXPECT_EQ(ScriptTextToStyledText(GetParam().script).toStdString(), GetParam().styled);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptText,
    testing::Values(
        TextCase{"plain", "次の問題です", "次の問題です"},
        TextCase{"colour", "<color=#BE4B4B>【次へ】</color>をタッチ",
                 "<font color=\"#BE4B4B\">【次へ】</font>をタッチ"},
        TextCase{"two colours and a break", "<color=#009245>A</color>\n<color=#FFFF00>B</color>",
                 "<font color=\"#009245\">A</font><br><font color=\"#FFFF00\">B</font>"},
        TextCase{"quoted colour", "<color='#FF0000'>「表示」</color>",
                 "<font color=\"#FF0000\">「表示」</font>"},
        TextCase{"unbalanced quote stays text", "<color='#FF0000>x</color>",
                 "&lt;color='#FF0000&gt;x&lt;/color&gt;"},
        TextCase{"alpha dropped", "<color=#FF000080>x</color>", "<font color=\"#FF0000\">x</font>"},
        TextCase{"markup of the text stays text", "a<b>&c", "a&lt;b&gt;&amp;c"},
        TextCase{"malformed tag stays text", "<color=red>x</color>",
                 "&lt;color=red&gt;x&lt;/color&gt;"},
        TextCase{"unclosed tag closed at the end", "<color=#BE4B4B>x",
                 "<font color=\"#BE4B4B\">x</font>"},
        TextCase{"stray closing tag stays text", "x</color>", "x&lt;/color&gt;"},
        TextCase{"leading full width spaces kept", "　　青チームは全員正解です！",
                 "&#12288;&#12288;青チームは全員正解です！"},
        TextCase{"full width spaces after a break kept", "【次へ】\n　　次の問題へ。",
                 "【次へ】<br>&#12288;&#12288;次の問題へ。"},
        TextCase{"spaces at the start and in a run kept", " a  b", "&nbsp;a &nbsp;b"}),
    [](const auto& info) {
        std::string name = info.param.name;
        // Parameter names may hold only letters, digits and underscores: "alpha dropped" becomes
        // alpha_dropped, and the names must still differ after this.
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

} // namespace
