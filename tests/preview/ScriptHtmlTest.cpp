// The page parsed back as XML: well formed, every step once with a table-of-contents entry that
// leads to it, and script texts that cannot become markup beyond their colour tags.
#include "jovanta/preview/ScriptHtml.h"

#include "jovanta/preview/RecordFetch.h"
#include "jovanta/preview/ScriptPreview.h"

#include <gtest/gtest.h>
#include <map>
#include <QCoreApplication>
#include <QXmlStreamReader>
#include <set>

namespace Jovanta::Preview {
namespace {

using Utility::Enum::ActivateTiming;
using Utility::Enum::ContentsMessageType;

// What one pass over a page collects. ids and links are kept apart so that a test can check every
// link against the full set of ids, whichever comes first in the page.
struct Parsed {
    std::string error;
    std::set<QString> ids;
    std::vector<QString> links;
    int articles = 0;
    int sections = 0;
    int repeatedIds = 0;
    int lightTints = 0;
    std::map<QString, int> elements;
    std::vector<QString> tints;
    QString text;
};

// On malformed input the loop stops at the error and the other fields hold just what came before
// it. Tests therefore assert that error is empty before they trust any count.
Parsed parse(const std::string& page) {
    Parsed parsed;
    QXmlStreamReader reader(QByteArray::fromStdString(page));
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const auto attributes = reader.attributes();
            ++parsed.elements[reader.name().toString()];
            // insert() reports false in second when the id is already in the set, so the first use
            // is stored and each further one is counted.
            if (attributes.hasAttribute("id") &&
                !parsed.ids.insert(attributes.value("id").toString()).second) {
                ++parsed.repeatedIds;
            }
            // Links within the page alone are kept. mid(1) drops the hash sign, so that #x is
            // stored as x and can be looked up in ids.
            if (reader.name() == u"a" && attributes.value("href").startsWith(u'#')) {
                parsed.links.push_back(attributes.value("href").mid(1).toString());
            }
            if (reader.name() == u"article") {
                ++parsed.articles;
            }
            if (reader.name() == u"section") {
                ++parsed.sections;
            }
            // This compares the whole class value while the check after it compares the beginning,
            // so a light tint is counted here and also adds its style to tints.
            if (attributes.value("class") == u"tint light") {
                ++parsed.lightTints;
            }
            if (attributes.value("class").startsWith(u"tint")) {
                parsed.tints.push_back(attributes.value("style").toString());
            }
        } else if (reader.isCharacters()) {
            // The reader has already resolved entities, so an escaped angle bracket arrives as the
            // plain character. A test can thus look for the text as a person would see it on the
            // page.
            parsed.text += reader.text();
        }
    }
    // The line number is that of the generated page, which helps to find the place in the written
    // output.
    if (reader.hasError()) {
        parsed.error =
            reader.errorString().toStdString() + " at line " + std::to_string(reader.lineNumber());
    }
    return parsed;
}

TEST(ScriptHtml, DemoParty_WellFormedEveryStepOnceEveryLinkLeadsSomewhere) {
    // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so both
    // are static and outlast the app object.
    static int argc = 1;
    static char name[] = "preview-html-test";
    static char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    const auto records =
        RecordFetch::FromFixture(QStringLiteral(JOVANTA_REHEARSAL_FIXTURE), std::nullopt);
    // The result is a variant; anything but PartyRecords ends the test here, before std::get would
    // throw.
    ASSERT_TRUE(std::holds_alternative<PartyRecords>(records));
    const auto script = ScriptPreview::Build(std::get<PartyRecords>(records));
    const Parsed parsed = parse(ScriptHtml::Write(script));
    ASSERT_EQ(parsed.error, "");
    // The expected count comes from the script itself rather than a fixed number, so the fixture
    // can grow without a change here.
    std::size_t steps = 0;
    for (const auto& content : script.contents) {
        steps += content.steps.size();
    }
    EXPECT_EQ(parsed.articles, static_cast<int>(steps));
    EXPECT_EQ(parsed.repeatedIds, 0);
    EXPECT_EQ(parsed.sections, static_cast<int>(script.contents.size()));
    // A link fails when no element carries its id, and the message names the missing target.
    for (const auto& link : parsed.links) {
        EXPECT_TRUE(parsed.ids.contains(link)) << link.toStdString();
    }
    // A table-of-contents entry per step and per content, and the steps' own onward links.
    EXPECT_GE(parsed.links.size(), steps + script.contents.size());
    EXPECT_TRUE(parsed.text.contains(QString::fromStdString(script.partyName)));
    EXPECT_TRUE(parsed.text.contains(u"【次へ】"));
    EXPECT_FALSE(parsed.tints.empty());
}

// The script is built by hand so that markup appears in each kind of text: party name, content
// title, line and onward label.
TEST(ScriptHtml, HostileTexts_StayTextOnlyColourTagsBecomeMarkup) {
    PartyScript script;
    script.partyName = "<b>披露宴</b> & \"宴\"";
    PartyScript::Content content;
    content.type = Server::Enum::ContentsType::QUIZ;
    content.title = "クイズ</h2><script>";
    PartyScript::Step step;
    step.code = 10;
    // The three lines cover the forms of a colour tag: bare and quoted hexadecimal values, the
    // word red, and #123456, which is opened but not closed. The last one would break the XML if
    // the writer did not close the element it opened for it.
    step.lines = {
        {ContentsMessageType::AUTO_READING, ActivateTiming::FIRST,
         "<script>alert(1)</script>\n<color=#BE4B4B>【次へ】</color> & <color=red>x</color>", 0},
        {ContentsMessageType::MODERATOR_READING, ActivateTiming::SECOND,
         "<color=\"#0F8000\">緑</color><color=#123456>閉じない", 1},
        {ContentsMessageType::INSTRUCTION, ActivateTiming::SECOND,
         "<color=#FFFF00>【終了】</color>", 1},
    };
    step.next = {{ActivateTiming::SECOND, "<i>次</i>", "", {}, {}, 0}};
    content.steps = {step};
    script.contents = {content};

    const Parsed parsed = parse(ScriptHtml::Write(script));
    // An unescaped ampersand or stray tag from the texts would already show up as a parse error
    // here.
    ASSERT_EQ(parsed.error, "");
    // elements has an entry just for names that occurred as real tags, so a count of zero shows
    // that the text did not turn into an element.
    EXPECT_EQ(parsed.elements.count("script"), 0U);
    EXPECT_EQ(parsed.elements.count("b"), 0U);
    EXPECT_EQ(parsed.elements.count("i"), 0U);
    EXPECT_TRUE(parsed.text.contains(u"<script>alert(1)</script>"));
    EXPECT_TRUE(parsed.text.contains(u"<b>披露宴</b> & \"宴\""));
    // A colour that is no hexadecimal value stays as the script wrote it.
    EXPECT_TRUE(parsed.text.contains(u"<color=red>x</color>"));
    // Tints are listed in page order. Four of the five colour tags become styles, the quoted one
    // without its quotes; red is absent.
    EXPECT_EQ(parsed.tints, (std::vector<QString>{"color:#BE4B4B", "color:#0F8000", "color:#123456",
                                                  "color:#FFFF00"}));
    // A light colour is kept and laid on a dark ground, so that it reads on paper.
    EXPECT_EQ(parsed.lightTints, 1);
}

} // namespace
} // namespace Jovanta::Preview
