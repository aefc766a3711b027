/*
 * Writes a PartyScript as an indented JSON document, with small converters for enums, strings,
 * buttons and steps that Write combines from the inside out. Nothing is worked out here apart from
 * the wording of conditions; the values are those the script already holds. QJsonObject keeps its
 * keys sorted, so the order of the initialisers below does not decide the order in the output.
 */
#include "jovanta/preview/ScriptJson.h"

#include "internal/Wording.h"

#include <boost/describe/enum_to_string.hpp>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Jovanta::Preview {
namespace {

// Writes the enumerator's own name, so renaming an enumerator changes the output. A value that has
// no described enumerator comes out as "UNKNOWN" instead of failing.
template <class E> QString nameOf(E value) {
    return QString::fromLatin1(boost::describe::enum_to_string(value, "UNKNOWN"));
}

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

// Keeps the list order, and an empty list gives an empty array, so the key is present either way.
// Pages count from zero here, while the HTML adds one for the reader.
QJsonArray buttons(const std::vector<PartyScript::Button>& list) {
    QJsonArray out;
    for (const auto& button : list) {
        out.append(QJsonObject{{"timing", nameOf(button.timing)},
                               {"text1", text(button.text1)},
                               {"text2", text(button.text2)},
                               {"menu", nameOf(button.menu)},
                               {"layout", nameOf(button.layout)},
                               {"page", button.page}});
    }
    return out;
}

// Inside the body the name step means the parameter, which hides the function.
QJsonObject step(const PartyScript::Step& step) {
    QJsonArray conditions;
    for (const auto& condition : step.conditions) {
        QJsonObject entry{
            {"kind", QString::fromLatin1(internal::ConditionKey(condition.kind).data())},
            {"text", text(internal::ConditionText(condition))}};
        // Zero means that the condition has no number, and the key is then left out.
        if (condition.number != 0) {
            entry["number"] = condition.number;
        }
        conditions.append(entry);
    }
    QJsonArray lines;
    for (const auto& line : step.lines) {
        lines.append(QJsonObject{{"kind", nameOf(line.kind)},
                                 {"timing", nameOf(line.timing)},
                                 {"text", text(line.text)},
                                 {"page", line.page}});
    }
    QJsonObject out{{"code", step.code},
                    {"conditions", conditions},
                    {"goesOnByItself", step.goesOnByItself},
                    {"keepsDisplay", step.keepsDisplay},
                    {"adlib", step.adlib},
                    {"lines", lines},
                    {"next", buttons(step.next)},
                    {"option", buttons(step.option)},
                    {"effect", buttons(step.effect)}};
    // The key is present only for a step that names where to continue; a reader has to test for
    // it.
    if (step.continueAt) {
        out["continueAt"] = *step.continueAt;
    }
    return out;
}

} // namespace

QByteArray ScriptJson::Write(const PartyScript& script) {
    QJsonArray contents;
    for (const auto& content : script.contents) {
        QJsonArray steps;
        // The loop variable is called entry because the name step would hide the function called
        // in the body.
        for (const auto& entry : content.steps) {
            steps.append(step(entry));
        }
        QJsonArray notes;
        for (const auto& note : content.notes) {
            notes.append(text(note));
        }
        // The type is given as number and as name; the number is the one used in the ids of the
        // HTML page.
        contents.append(QJsonObject{{"type", static_cast<int>(content.type)},
                                    {"typeName", nameOf(content.type)},
                                    {"title", text(content.title)},
                                    {"notes", notes},
                                    {"steps", steps}});
    }
    QJsonArray skipped;
    for (const auto& entry : script.skipped) {
        skipped.append(text(entry));
    }
    const QJsonObject root{{"partyId", script.partyId},
                           {"partyName", text(script.partyName)},
                           {"source", text(script.source)},
                           {"contents", contents},
                           {"skipped", skipped}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace Jovanta::Preview
