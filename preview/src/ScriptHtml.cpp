/*
 * Turns a finished PartyScript into one printable XHTML page by appending to a single string from
 * top to bottom. Write lays out the head and the contents list, then hands each content to
 * writeContent, which lists the steps and passes them on to writeStep, which calls writeButtons
 * for each row of buttons. Links and their targets are written at different places, so both sides
 * have to use the same anchor helpers, or the same "c" plus type number. The page is XML, so
 * names, notes and lines from the script are escaped or converted before they are appended.
 */
#include "jovanta/preview/ScriptHtml.h"

#include "internal/Wording.h"
#include "internal/XhtmlText.h"

#include <string_view>

namespace Jovanta::Preview {
namespace {

using internal::Escaped;
using Utility::Enum::ActivateTiming;
using Utility::Enum::ContentsMessageType;
using Utility::Enum::OptionMenuType;

// The class names are shared with the code below: lineClass supplies the word after .line, while
// .mark, .page-label, .timing and .off are written out by writeStep and writeButtons, so a rename
// has to be made on both sides. The text goes into the style element unescaped, and XHTML parses
// it as ordinary character data: a bare < or & here would make the whole page malformed, while the
// > of a selector is allowed. Each content starts on a new printed page except the first, which
// follows the header.
constexpr std::string_view kStyle = R"(
@page { size: A4; margin: 14mm 14mm 16mm 14mm; }
* { box-sizing: border-box; }
body { font-family: "Noto Sans CJK JP", "Noto Sans JP", "Hiragino Sans", "Yu Gothic", sans-serif;
  font-size: 10pt; line-height: 1.5; color: #1d2430; margin: 0; }
header.party { border-bottom: 2px solid #1d2430; margin-bottom: 6mm; padding-bottom: 2mm; }
header.party h1 { font-size: 18pt; margin: 0; }
header.party p { margin: 1mm 0 0; color: #5a6473; }
nav.contents ol, nav.toc ol { margin: 1mm 0 0; padding-left: 6mm; }
nav.toc ol { columns: 2; column-gap: 8mm; font-size: 8.5pt; }
nav a { color: inherit; text-decoration: none; }
section.content { break-before: page; }
section.content:first-of-type { break-before: auto; }
section.content > h2 { font-size: 15pt; margin: 0 0 2mm; padding: 1mm 3mm; background: #1d2430;
  color: #fff; border-radius: 2mm; }
ul.notes { margin: 0 0 3mm; padding-left: 5mm; color: #5a6473; font-size: 9pt; }
article.step { break-inside: avoid; border: 1px solid #c9ced6; border-radius: 2mm;
  margin: 0 0 3mm; padding: 2mm 3mm; }
article.step h3 { font-size: 11pt; margin: 0 0 1.5mm; }
.code { display: inline-block; min-width: 16mm; font-variant-numeric: tabular-nums;
  color: #5a6473; font-weight: normal; }
.mark { display: inline-block; font-size: 8pt; font-weight: normal; border-radius: 1mm;
  padding: 0 1.5mm; margin-left: 1.5mm; }
.mark.when { background: #fff3cd; border: 1px solid #d9b642; }
.mark.auto { background: #e3f1e6; border: 1px solid #6aa874; }
.mark.adlib { background: #fde2e2; border: 1px solid #cf6b6b; }
.page-label { font-size: 8pt; color: #5a6473; margin: 1mm 0 0.5mm; }
.line { display: flex; gap: 2mm; margin: 0.8mm 0; }
.line .kind { flex: 0 0 22mm; font-size: 8pt; color: #5a6473; padding-top: 0.6mm; }
.line .text { flex: 1; padding: 0.8mm 2mm; border-radius: 1.5mm; }
.line.auto .text { background: #e4eefb; border-left: 3px solid #3a6fc4; }
.line.moderator .text { background: #fbe6e6; border-left: 3px solid #be4b4b; }
.line.instruction .text { background: #f1f2f4; }
.line.explanation .text { background: #eef6ec; }
.line.space { height: 2mm; }
.timing { font-size: 7.5pt; color: #8a93a0; margin-left: 1mm; }
table.buttons { border-collapse: collapse; margin-top: 1.5mm; font-size: 9pt; width: 100%; }
table.buttons th { text-align: left; width: 22mm; font-weight: normal; color: #5a6473;
  vertical-align: top; }
table.buttons td { padding: 0 0 0.5mm; }
.off { color: #8a93a0; }
.tint.light { background: #3a3f47; border-radius: 1mm; padding: 0 0.8mm; }
)";

// Gives the class that colours a line, so each name returned has to match a .line rule in kStyle.
std::string lineClass(ContentsMessageType kind) {
    switch (kind) {
    case ContentsMessageType::AUTO_READING:
        return "auto";
    case ContentsMessageType::MODERATOR_READING:
        return "moderator";
    case ContentsMessageType::INSTRUCTION:
        return "instruction";
    case ContentsMessageType::EXPLANATION:
        return "explanation";
    case ContentsMessageType::SPACE:
        return "space";
    }
    // Reached only by a value outside the cases above; such a line is still printed, in the
    // neutral grey of an instruction. Without a default in the switch, a compiler that checks enum
    // switches can point out a kind added later.
    return "instruction";
}

/// When a lit or dimmed line changes, in the moderator's words; empty for a line lit throughout.
std::string_view timingText(ActivateTiming timing) {
    // An empty result is also the signal to leave the mark out: callers test for it before they
    // open the timing span.
    switch (timing) {
    case ActivateTiming::FIRST:
        return "再生中";
    case ActivateTiming::SECOND:
        return "再生後";
    case ActivateTiming::DISABLE:
        return "消灯";
    default:
        return "";
    }
}

// The type number keeps equal step codes of different contents apart. Type 3 with code 120 gives
// "c3-120", and the "c" prefix is the same one that the section ids start with.
std::string anchor(const PartyScript::Content& content, int code) {
    return "c" + std::to_string(static_cast<int>(content.type)) + "-" + std::to_string(code);
}

/// The id of step `index`: its code's anchor, with a number for the second form of a step whose
/// lines differ by the evening.
std::string stepAnchor(const PartyScript::Content& content, std::size_t index) {
    const int code = content.steps[index].code;
    // Counts the steps before this one that share its code. With codes 10, 20, 20 in a content of
    // type 1 the ids are "c1-10", "c1-20" and "c1-20-2". The first form keeps the plain anchor,
    // which is what a link made from a code alone, such as the one for continueAt, leads to.
    int earlier = 0;
    for (std::size_t i = 0; i < index; ++i) {
        earlier += content.steps[i].code == code ? 1 : 0;
    }
    return anchor(content, code) + (earlier == 0 ? "" : "-" + std::to_string(earlier + 1));
}

/// The name of a step: the first line of what the screen announces there, else of the
/// moderator's first example line. (The next button's caption names the step it leads to, but
/// which step that is depends on the evening.)
std::string stepName(const PartyScript::Content& content, std::size_t index) {
    const auto& lines = content.steps[index].lines;
    // The kinds are the outer loop, so an announcement late in the step wins over a moderator line
    // that comes before it. Lines with no text are passed over.
    for (const auto kind :
         {ContentsMessageType::AUTO_READING, ContentsMessageType::MODERATOR_READING}) {
        for (const auto& line : lines) {
            if (line.kind == kind && !line.text.empty()) {
                // Without a line break, find gives npos and substr takes the whole text.
                // "Welcome\nPlease sit" becomes "Welcome".
                return line.text.substr(0, line.text.find('\n'));
            }
        }
    }
    // A step without such a line has no name, and its heading and table of contents entry then
    // show the code alone.
    return {};
}

/// The script's own tags stripped, for a heading.
std::string plain(std::string_view text) {
    // Only complete colour tags are dropped. Any other <, or one with no > after it, is copied as
    // it stands, so "<color=red>A</color> < B" becomes "A < B". The result is not escaped yet;
    // callers pass it through Escaped.
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const auto end = text.find('>', i);
            if (end != std::string_view::npos &&
                (text.substr(i).starts_with("<color=") || text.substr(i).starts_with("</color>"))) {
                i = end + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

// Writes one table row with the buttons in list order, joined by arrows, as the states one button
// goes through. An empty list writes no row at all. The label is appended unescaped, so it has to
// be ready markup, as the literals passed by writeStep are. The option flag chooses how a button
// without a menu or caption is worded.
void writeButtons(std::string& out, std::string_view label,
                  const std::vector<PartyScript::Button>& buttons, bool option) {
    if (buttons.empty()) {
        return;
    }
    out += "<tr><th>";
    out += label;
    out += "</th><td>";
    bool first = true;
    for (const auto& button : buttons) {
        if (!first) {
            out += " → ";
        }
        first = false;
        const bool off = button.timing == ActivateTiming::DISABLE;
        std::string caption = button.text1;
        // The two texts are joined by a space only when both are present, so a lone second text
        // gets no leading space.
        if (!button.text2.empty()) {
            caption += caption.empty() ? button.text2 : " " + button.text2;
        }
        // An option that is dimmed or has no menu is shown as none, whatever its caption says. The
        // off handling further down is therefore only reached by next and effect buttons.
        if (option && (off || button.menu == OptionMenuType::NONE)) {
            out += "<span class=\"off\">なし</span>";
            continue;
        }
        if (caption.empty() && !option) {
            // An effect button keeps the label its screen gives it; the state is what changes.
            out += off ? "<span class=\"off\">押せません</span>" : "<span>押せます";
            if (!off) {
                if (!timingText(button.timing).empty()) {
                    out += "<span class=\"timing\">";
                    out += timingText(button.timing);
                    out += "</span>";
                }
                out += "</span>";
            }
            continue;
        }
        out += off ? "<span class=\"off\">" : "<span>";
        out += internal::ScriptLineXhtml(caption);
        if (option && !internal::MenuText(button.menu).empty()) {
            out += "（";
            out += internal::MenuText(button.menu);
            out += "）";
        }
        if (off) {
            out += "（押せません）";
        } else if (!timingText(button.timing).empty()) {
            out += "<span class=\"timing\">";
            out += timingText(button.timing);
            out += "</span>";
        }
        out += "</span>";
    }
    out += "</td></tr>\n";
}

// Writes one step as a boxed article: heading with code, name and marks, then the lines, then the
// button table. The id comes from stepAnchor with the same index that the table of contents uses.
void writeStep(std::string& out, const PartyScript::Content& content, std::size_t index) {
    const auto& step = content.steps[index];
    out += "<article class=\"step\" id=\"" + stepAnchor(content, index) + "\">\n<h3>";
    out += "<span class=\"code\">" + std::to_string(step.code) + "</span>";
    out += Escaped(plain(stepName(content, index)));
    for (const auto& condition : step.conditions) {
        out +=
            "<span class=\"mark when\">" + Escaped(internal::ConditionText(condition)) + "</span>";
    }
    if (step.adlib) {
        out += "<span class=\"mark adlib\">アドリブ問題：ここで正解を選びます</span>";
    }
    if (step.goesOnByItself) {
        out += "<span class=\"mark auto\">自動で次へ進みます</span>";
    }
    out += "</h3>\n";
    if (step.keepsDisplay) {
        out += "<p class=\"page-label\">司会者の画面は前の場面の表示のまま</p>\n";
    }
    int page = -1;
    // The last line's page stands for the highest one, as pages only rise along the list. A step
    // whose lines are all on page 0 gets no page labels.
    const bool paged = !step.lines.empty() && step.lines.back().page > 0;
    for (const auto& line : step.lines) {
        // Starting at -1 makes the first line of a paged step open a label too. Pages 0, 0, 1 give
        // one label before the first line and one before the third, which reads page 2 because the
        // stored number counts from zero. The check comes before the one for spacers, so a spacer
        // can open a page as well.
        if (paged && line.page != page) {
            page = line.page;
            out += "<p class=\"page-label\">";
            out += page == 0 ? "画面の再生中"
                             : "再生が終わると（" + std::to_string(page + 1) + "ページ目）";
            out += "</p>\n";
        }
        if (line.kind == ContentsMessageType::SPACE) {
            out += "<div class=\"line space\"></div>\n";
            continue;
        }
        out += "<div class=\"line " + lineClass(line.kind) + "\"><span class=\"kind\">";
        out += internal::KindText(line.kind);
        if (!timingText(line.timing).empty()) {
            out += "<span class=\"timing\">";
            out += timingText(line.timing);
            out += "</span>";
        }
        out +=
            "</span><div class=\"text\">" + internal::ScriptLineXhtml(line.text) + "</div></div>\n";
    }
    out += "<table class=\"buttons\">\n";
    writeButtons(out, "次へボタン", step.next, false);
    writeButtons(out, "オプション", step.option, true);
    writeButtons(out, "効果ボタン", step.effect, false);
    // The target is known only by its code, hence anchor and not stepAnchor, which needs an index.
    if (step.continueAt) {
        out += "<tr><th>この後</th><td><a href=\"#" + anchor(content, *step.continueAt) + "\">" +
               std::to_string(*step.continueAt) + "</a> へ</td></tr>\n";
    }
    out += "</table>\n</article>\n";
}

// Writes the section that the contents list of Write links to, so the id has to be built the same
// way in both.
void writeContent(std::string& out, const PartyScript::Content& content) {
    const std::string id = "c" + std::to_string(static_cast<int>(content.type));
    out +=
        "<section class=\"content\" id=\"" + id + "\">\n<h2>" + Escaped(content.title) + "</h2>\n";
    if (!content.notes.empty()) {
        out += "<ul class=\"notes\">\n";
        for (const auto& note : content.notes) {
            out += "<li>" + Escaped(note) + "</li>\n";
        }
        out += "</ul>\n";
    }
    out += "<nav class=\"toc\"><strong>目次</strong><ol>\n";
    // Runs over the same indices as the loop that writes the steps, so both forms of a repeated
    // code get an entry leading to their own article.
    for (std::size_t i = 0; i < content.steps.size(); ++i) {
        const auto& step = content.steps[i];
        out += "<li><a href=\"#" + stepAnchor(content, i) + "\">" + std::to_string(step.code) +
               " " + Escaped(plain(stepName(content, i))) + "</a></li>\n";
    }
    out += "</ol></nav>\n";
    for (std::size_t i = 0; i < content.steps.size(); ++i) {
        writeStep(out, content, i);
    }
    out += "</section>\n";
}

} // namespace

// The XML declaration has to be the very first characters of the result; even a space before it
// would make the document malformed.
std::string ScriptHtml::Write(const PartyScript& script) {
    std::string out;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n";
    out += "<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"ja\" xml:lang=\"ja\">\n<head>\n";
    out += "<meta charset=\"UTF-8\"/>\n<title>司会台本 " + Escaped(script.partyName) +
           "</title>\n<style>";
    out += kStyle;
    out += "</style>\n</head>\n<body>\n<header class=\"party\"><h1>" + Escaped(script.partyName) +
           "</h1>\n<p>司会台本（コンテンツごとの進行順）";
    if (!script.source.empty()) {
        out += " ・ " + Escaped(script.source);
    }
    out += "</p>\n<nav class=\"contents\"><ol>\n";
    // The number shown is that of the steps listed, so a step written in two forms counts twice.
    for (const auto& content : script.contents) {
        out += "<li><a href=\"#c" + std::to_string(static_cast<int>(content.type)) + "\">" +
               Escaped(content.title) + "</a>（" + std::to_string(content.steps.size()) +
               "場面）</li>\n";
    }
    out += "</ol></nav>\n";
    // Contents that cannot be started have no section, so they are named here with the reason
    // instead of being linked.
    if (!script.skipped.empty()) {
        out += "<ul class=\"notes\">\n";
        for (const auto& skipped : script.skipped) {
            out += "<li>開始できないコンテンツ：" + Escaped(skipped) + "</li>\n";
        }
        out += "</ul>\n";
    }
    out += "</header>\n";
    for (const auto& content : script.contents) {
        writeContent(out, content);
    }
    out += "</body>\n</html>\n";
    return out;
}

} // namespace Jovanta::Preview
