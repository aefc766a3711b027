/*
 * Writes a party's script as an HTML page or as JSON, to a file or to standard output.
 * AddScriptOptions declares the options and CheckScriptOptions refuses combinations that make no
 * sense; RunScript relies on that check and does not repeat it. RunScript fetches the records from
 * a server or a fixture, builds the script from them, turns it into text and writes it. Each
 * failure ends the run with one line on standard error and exit status 1.
 */
#include "ScriptCommand.h"

#include "jovanta/platform/RegularFile.h"
#include "jovanta/preview/ScriptHtml.h"
#include "jovanta/preview/ScriptJson.h"
#include "jovanta/preview/ScriptPreview.h"
#include "RoleCommands.h"

#include <cstdio>
#include <QLoggingCategory>
#include <QSaveFile>

namespace Jovanta::Cli {
namespace {

const QString kFixture = QStringLiteral("fixture");
const QString kOut = QStringLiteral("out");
const QString kFormat = QStringLiteral("format");

int Failed(const QString& message) {
    std::fprintf(stderr, "jovanta-cli script: %s\n", qPrintable(message));
    return 1;
}

} // namespace

void AddScriptOptions(QCommandLineParser& parser) {
    parser.addOptions({
        {kFixture, "script: read the party from a fixture file instead of a server.", "file"},
        {kOut, "script: the file to write (default: standard output).", "file"},
        {kFormat, "script: html (a printable page, the default) or json.", "format"},
    });
}

std::optional<QString> CheckScriptOptions(const QCommandLineParser& parser, bool script) {
    // For other subcommands the only question is whether a script option was given by mistake; its
    // value does not matter.
    if (!script) {
        for (const QString& name : {kFixture, kOut, kFormat}) {
            if (parser.isSet(name)) {
                return QStringLiteral("--%1 belongs to the script subcommand").arg(name);
            }
        }
        return std::nullopt;
    }
    if (parser.isSet(kFormat)) {
        const QString format = parser.value(kFormat);
        if (format != "html" && format != "json") {
            return QStringLiteral("--format: html or json, not \"%1\"").arg(format);
        }
    }
    // A fixture replaces the server as the source, so options that describe a server connection
    // would have no effect beside it.
    if (parser.isSet(kFixture)) {
        for (const char* name : {"server", "ws-base", "store"}) {
            if (parser.isSet(QLatin1String(name))) {
                return QStringLiteral("--fixture and --%1 exclude each other").arg(name);
            }
        }
    }
    return std::nullopt;
}

bool ScriptReadsFixture(const QCommandLineParser& parser) {
    return parser.isSet(kFixture);
}

int RunScript(const QCommandLineParser& parser, const std::optional<Preview::ServerLogin>& login) {
    // The connection's progress lines would bury the one line a failure prints.
    if (!parser.isSet(QStringLiteral("verbose"))) {
        QLoggingCategory::setFilterRules(
            QStringLiteral("jovanta.*.debug=false\njovanta.*.info=false"));
    }
    // Looked at before the records are fetched, which can take seconds, and again just before
    // writing, in case something else was put there meanwhile.
    if (parser.isSet(kOut)) {
        if (const auto problem = Platform::RegularFile::ReplaceProblem(parser.value(kOut))) {
            return Failed(QStringLiteral("--out: ") + *problem +
                          QStringLiteral(" (leave out --out to write to standard output)"));
        }
    }
    // Left empty when --party is missing, so that the fetch can tell "no party named" from an
    // explicit --party 0.
    std::optional<int> partyId;
    if (parser.isSet("party")) {
        partyId = IntOption(parser, "party", 0);
    }
    // The presence of a login picks the source; --fixture is read only when there is none.
    const auto fetched = login ? Preview::RecordFetch::FromServer(*login, partyId)
                               : Preview::RecordFetch::FromFixture(parser.value(kFixture), partyId);
    // The result holds either an error text or the records. Ruling out the error first is what
    // allows the std::get below, which would throw on the other alternative.
    if (const auto* error = std::get_if<std::string>(&fetched)) {
        return Failed(QString::fromStdString(*error));
    }
    const auto script = Preview::ScriptPreview::Build(std::get<Preview::PartyRecords>(fetched));
    // Everything except "json" becomes HTML, which is how a missing --format gets the default.
    const QByteArray text = parser.value(kFormat) == "json"
                                ? Preview::ScriptJson::Write(script)
                                : QByteArray::fromStdString(Preview::ScriptHtml::Write(script));
    if (!parser.isSet(kOut)) {
        const auto size = static_cast<std::size_t>(text.size());
        const bool written = std::fwrite(text.constData(), 1, size, stdout) == size;
        // The flush runs even after a short write, and both must succeed: output is buffered, so a
        // full disk may show up only here.
        return std::fflush(stdout) == 0 && written ? 0 : Failed("cannot write to standard output");
    }
    if (const auto problem = Platform::RegularFile::ReplaceProblem(parser.value(kOut))) {
        return Failed(QStringLiteral("--out: ") + *problem);
    }
    // Written whole or not at all: a file that was there stays as it was when writing fails.
    QSaveFile file(parser.value(kOut));
    // The order matters: commit puts the new content in place of the old file and is reached only
    // after a complete write. On an earlier failure the QSaveFile is destroyed uncommitted and
    // drops what it had written.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        return Failed("cannot write " + parser.value(kOut) + ": " + file.errorString());
    }
    return 0;
}

} // namespace Jovanta::Cli
