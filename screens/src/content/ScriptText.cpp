/*
 * Turns script text with colour marks into the small HTML subset that styled text understands.
 * Tokens are handled in their order: plain text is escaped, colour marks become font tags. All of
 * them write to one string, because the escaping looks at its end to decide how a first space is
 * written.
 */
#include "jovanta/screens/content/ScriptText.h"

#include "jovanta/connection/QtText.h"
#include "jovanta/scripts/ScriptTextTokens.h"

namespace Jovanta::Presenter {

namespace {

void AppendEscaped(QString& out, std::string_view plain) {
    const QString text = ToQString(plain);
    // Styled text folds every run of white space into one narrow space, and drops it at the start
    // of a line: spaces are written so that the text keeps each of them.
    bool afterSpace = out.isEmpty() || out.endsWith(QLatin1String("<br>"));
    for (const QChar c : text) {
        const bool space = c.unicode() == ' ';
        // Of two spaces after a letter, the first is written plainly and sets afterSpace, the
        // second becomes &nbsp;. The continue leaves afterSpace set, so a third is treated like
        // the second.
        if (space && afterSpace) {
            out += QLatin1String("&nbsp;");
            continue;
        }
        afterSpace = space || c.unicode() == '\n';
        switch (c.unicode()) {
        // This is the ideographic space; 12288 is the same number in decimal.
        case 0x3000:
            out += QLatin1String("&#12288;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        case '\n':
            out += QLatin1String("<br>");
            break;
        // Dropped, so that a line end of \r\n gives one <br>.
        case '\r':
            break;
        default:
            out += c;
        }
    }
}

} // namespace

QString ScriptTextToStyledText(std::string_view scriptText) {
    using Kind = Utility::ScriptTextTokens::Token::Kind;
    QString out;
    out.reserve(static_cast<qsizetype>(scriptText.size()));
    for (const auto& token : Utility::ScriptTextTokens::Read(scriptText)) {
        switch (token.kind) {
        case Kind::Text:
            AppendEscaped(out, token.text);
            break;
        case Kind::ColourStart:
            out +=
                QLatin1String("<font color=\"") +
                QString::fromLatin1(token.text.data(), static_cast<qsizetype>(token.text.size())) +
                QLatin1String("\">");
            break;
        case Kind::ColourEnd:
            out += QLatin1String("</font>");
            break;
        }
    }
    return out;
}

} // namespace Jovanta::Presenter
