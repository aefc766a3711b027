#include "jovanta/screens/content/ScriptText.h"

#include <algorithm>

namespace Jovanta::Presenter {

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
    // The screens' own explanations quote the colour ("<color='#FF0000'>").
    if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    const bool hex = (value.size() == 7 || value.size() == 9) && value[0] == '#' &&
                     std::all_of(value.begin() + 1, value.end(), IsHexDigit);
    if (!hex) {
        return 0;
    }
    colour = value.substr(0, 7);
    return end + 1;
}

void AppendEscaped(QString& out, std::string_view plain) {
    const QString text = QString::fromUtf8(plain.data(), static_cast<qsizetype>(plain.size()));
    for (const QChar c : text) {
        switch (c.unicode()) {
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
        case '\r':
            break;
        default:
            out += c;
        }
    }
}

} // namespace

QString ScriptTextToStyledText(std::string_view scriptText) {
    QString out;
    out.reserve(static_cast<qsizetype>(scriptText.size()));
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
        const bool closing = tag == 0 && open > 0 && rest.starts_with(kClose);
        if (tag == 0 && !closing) {
            ++i;
            continue;
        }
        AppendEscaped(out, scriptText.substr(plainStart, i - plainStart));
        if (closing) {
            out += QLatin1String("</font>");
            --open;
            tag = kClose.size();
        } else {
            out += QLatin1String("<font color=\"") +
                   QString::fromLatin1(colour.data(), static_cast<qsizetype>(colour.size())) +
                   QLatin1String("\">");
            ++open;
        }
        i += tag;
        plainStart = i;
    }
    AppendEscaped(out, scriptText.substr(plainStart));
    // A tag the script left open still ends with the line.
    for (; open > 0; --open) {
        out += QLatin1String("</font>");
    }
    return out;
}

} // namespace Jovanta::Presenter
