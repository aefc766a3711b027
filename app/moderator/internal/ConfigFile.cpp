/*
 * Reads the INI file in two passes, because QSettings alone accepts much that is really a typing
 * mistake. ReadText first proves that the file is small, readable UTF-8 text, and CheckLines then
 * goes through it line by line for shape, known keys and repeats. Only after that does QSettings
 * parse the same path, and each value is checked against the kind its key has in kKnownKeys. The
 * first problem ends the work with an error text; the defines are built once everything has
 * passed.
 */
#include "ConfigFile.h"

#include "DeploymentValues.h"
#include "jovanta/connection/QtText.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSettings>
#include <QStringDecoder>
#include <QStringList>

namespace {

using Jovanta::Model::ApplicationDefines;

struct KnownKey {
    std::string_view name;
    DeploymentValue kind;
    /// An empty value means the same as the key left out.
    bool emptyAllowed = false;
};

// Both passes look keys up here, so a new key needs an entry or any file that uses it is refused.
constexpr KnownKey kKnownKeys[] = {
    {ApplicationDefines::kConnectionServerKey, DeploymentValue::HostAndPort},
    {ApplicationDefines::kConnectionServerSchemaKey, DeploymentValue::Scheme},
    {ApplicationDefines::kImageServerKey, DeploymentValue::Host, true},
    {ApplicationDefines::kImageServerSchemaKey, DeploymentValue::Scheme},
    {ApplicationDefines::kTestConnectionIdKey, DeploymentValue::Integer},
    {ApplicationDefines::kTestConnectionStorecodeKey, DeploymentValue::Text},
    {ApplicationDefines::kPresenterRemoteKey, DeploymentValue::Boolean},
};

/// A config file holds a few lines; anything larger is some other file given by mistake.
constexpr qint64 kMaxBytes = 64 * 1024;

using Jovanta::ToQString;

// Compares the full name exactly, including case. The pointer leads into the constant table, so it
// stays valid; null means unknown.
const KnownKey* FindKey(const QString& name) {
    for (const KnownKey& key : kKnownKeys) {
        if (ToQString(key.name) == name) {
            return &key;
        }
    }
    return nullptr;
}

QString KnownKeyList() {
    QStringList names;
    for (const KnownKey& key : kKnownKeys) {
        names << ToQString(key.name);
    }
    return names.join(QStringLiteral(", "));
}

/// The file's text, or null with the reason it is no INI text.
std::optional<QString> ReadText(const QString& path, QString* error) {
    const QString file = QStringLiteral("config file \"%1\"").arg(path);
    const QFileInfo info(path);
    if (!info.exists()) {
        *error = QStringLiteral("config file not found: ") + path;
        return std::nullopt;
    }
    // Tested before opening, since opening a FIFO could wait for a writer.
    if (!info.isFile()) {
        *error = file + QStringLiteral(" is not a file");
        return std::nullopt;
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(file, in.errorString());
        return std::nullopt;
    }
    // Asks for one byte more than the limit: 65536 bytes still pass, while getting 65537 proves
    // the file too large without reading the rest.
    QByteArray bytes = in.read(kMaxBytes + 1);
    if (in.error() != QFileDevice::NoError) {
        *error = QStringLiteral("cannot read %1: %2").arg(file, in.errorString());
        return std::nullopt;
    }
    if (bytes.size() > kMaxBytes) {
        *error = file + QStringLiteral(" is larger than 64 KiB: not a config file");
        return std::nullopt;
    }
    // Plain Latin text in UTF-16 has a zero in every other byte, so it is recognized even without
    // a byte order mark.
    if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff") || bytes.contains('\0')) {
        *error = file + QStringLiteral(" holds NUL bytes (UTF-16 or binary): save it as UTF-8 "
                                       "text");
        return std::nullopt;
    }
    if (bytes.startsWith("\xef\xbb\xbf")) {
        bytes.remove(0, 3);
    }
    // Stateless makes a character cut off at the end of the file an error, where the decoder would
    // otherwise wait for more bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding happens on this conversion to QString, so hasError() tells something only after
    // it.
    const QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        *error = file + QStringLiteral(" is not UTF-8 text");
        return std::nullopt;
    }
    // Blank space alone counts as empty; a file with nothing but comments passes and leaves the
    // defaults.
    if (text.trimmed().isEmpty()) {
        *error = file + QStringLiteral(" is empty");
        return std::nullopt;
    }
    return text;
}

/// Checks every line's shape and key, so that a line QSettings would skip or misread is an
/// error with its number.
bool CheckLines(const QString& path, const QString& text, QString* error) {
    const QString file = QStringLiteral("config file \"%1\"").arg(path);
    QString section;
    QHash<QString, int> seen;
    // The two-character ending must come first, or each Windows line would count as two and the
    // reported line numbers would be wrong.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = text.split(lineEnd);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        const QString at = QStringLiteral("%1, line %2: ").arg(file).arg(i + 1);
        for (const QChar c : line) {
            if (c.category() == QChar::Other_Control && c != QLatin1Char('\t')) {
                *error = at + QStringLiteral("a control character: not INI text");
                return false;
            }
        }
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) {
            continue;
        }
        if (line.startsWith(QLatin1Char('#'))) {
            *error = at + QStringLiteral("a comment starts with ';', not '#'");
            return false;
        }
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']')) || line.size() < 3) {
                *error = at + QStringLiteral("expected [section], got \"%1\"").arg(line);
                return false;
            }
            section = line.mid(1, line.size() - 2).trimmed();
            // QSettings returns the keys of [General] without a prefix, the same as keys ahead of
            // any section, so the names here must match that.
            if (section == QLatin1String("General")) {
                section.clear();
            }
            continue;
        }
        // Splits at the first equals sign, so a value may contain more of them. With none,
        // left(-1) returns the whole line, and the test below refuses it.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString key = line.left(equals).trimmed();
        if (equals < 0 || key.isEmpty()) {
            *error = at + QStringLiteral("expected key=value, [section] or a ; comment, got \"%1\"")
                              .arg(line.left(60));
            return false;
        }
        // Forms the name as QSettings does: key a under [net] becomes net/a.
        const QString name = section.isEmpty() ? key : section + QLatin1Char('/') + key;
        if (!FindKey(name)) {
            *error =
                at +
                QStringLiteral("unknown key \"%1\" (known keys: %2)").arg(name, KnownKeyList());
            return false;
        }
        // A key ahead of any section and again under [General] is also a repeat, as both have the
        // same name.
        if (const auto first = seen.constFind(name); first != seen.constEnd()) {
            *error =
                at +
                QStringLiteral("key \"%1\" given again (first on line %2)").arg(name).arg(*first);
            return false;
        }
        seen.insert(name, static_cast<int>(i + 1));
    }
    return true;
}

} // namespace

std::optional<ApplicationDefines> ReadConfigFile(const QString& path, QString* error) {
    const auto text = ReadText(path, error);
    // The text is dereferenced only when reading succeeded; both helpers have already filled in
    // error.
    if (!text || !CheckLines(path, *text, error)) {
        return std::nullopt;
    }
    const QString file = QStringLiteral("config file \"%1\"").arg(path);
    const QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) {
        *error = file + QStringLiteral(" is not a valid INI file");
        return std::nullopt;
    }
    for (const QString& name : settings.allKeys()) {
        // This is the name after QSettings has parsed it. Null has to leave here because key is
        // dereferenced below.
        const KnownKey* key = FindKey(name);
        if (!key) {
            *error = QStringLiteral("%1: unknown key \"%2\" (known keys: %3)")
                         .arg(file, name, KnownKeyList());
            return std::nullopt;
        }
        const QVariant value = settings.value(name);
        const QString at = QStringLiteral("%1, key %2: ").arg(file, name);
        // QSettings splits an unquoted value at commas: a,b becomes a list, "a,b" in quotes stays
        // one string.
        if (value.typeId() != QMetaType::QString) {
            *error = at + QStringLiteral("expected one value, got a list (put a value with a comma "
                                         "in double quotes)");
            return std::nullopt;
        }
        if (key->emptyAllowed && value.toString().isEmpty()) {
            continue;
        }
        if (const auto problem = DeploymentValueProblem(key->kind, value.toString())) {
            *error = at + *problem;
            return std::nullopt;
        }
    }
    return ApplicationDefines::FromSettings(settings);
}
