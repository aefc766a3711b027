/*
 * Fetches one party from a server and writes it as a fixture file, with its pictures as separate
 * files in a folder beside it. RunExportFixture drives the steps: it fetches the records, lets
 * Guests and Prizes save the pictures and adapt the entries, puts a password of the fixture's own
 * in place of the server's, and has the result checked before writing it. The Export object
 * carries the output path and picture folder through these steps. Pictures that cannot be used
 * bring a warning, while a failed fetch, write or check ends the command with status 1.
 */
#include "ExportFixtureCommand.h"

#include "jovanta/rehearsal/FixtureCheck.h"
#include "jovanta/wire/JsonCodec.h"
#include "RoleCommands.h"

#include <cstdio>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QSaveFile>

namespace Jovanta::Cli {
namespace {

namespace DataType = Server::DataType;

const QString kOut = QStringLiteral("out");
const QString kParty = QStringLiteral("party");
const QString kPasswordEnv = QStringLiteral("fixture-password-env");

// Returns the exit status, so that a caller can report and leave in one statement.
int Failed(const QString& message) {
    std::fprintf(stderr, "jovanta-cli export-fixture: %s\n", qPrintable(message));
    return 1;
}

// Unlike Failed, this lets the export go on; the two print alike, both to stderr, which keeps
// stdout for the closing success line.
void Warn(const QString& message) {
    std::fprintf(stderr, "jovanta-cli export-fixture: %s\n", qPrintable(message));
}

// Goes through the wire encoder's text, so the fixture has the member names the wire has, and
// callers can add members the record type does not know. Text that is no JSON object would give an
// empty object.
template <class T> QJsonObject ToJson(const T& record) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(DataType::Encode(record))).object();
}

/// "png" or "jpg" for the picture formats the stand-in serves from files, else empty.
QString PictureSuffix(const QByteArray& bytes) {
    // The format is told by the leading bytes, not by a name or a path: this is the eight-byte PNG
    // signature, and the three bytes below begin a JPEG file.
    if (bytes.startsWith("\x89PNG\r\n\x1a\n")) {
        return QStringLiteral("png");
    }
    if (bytes.startsWith("\xff\xd8\xff")) {
        return QStringLiteral("jpg");
    }
    return QString();
}

/// The fixture's own password: never the server's, which stays out of the file.
QString FixturePassword(const QCommandLineParser& parser) {
    // An unset variable and an empty one both lead to a made-up password.
    const QString given = qEnvironmentVariable(qPrintable(parser.value(kPasswordEnv)));
    if (!given.isEmpty()) {
        return given;
    }
    // Characters easily mistaken for one another are missing: l, o, I, O, 0 and 1.
    static const char kLetters[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString made;
    for (int i = 0; i < 20; ++i) {
        // bounded excludes its upper limit, and the subtraction leaves out the terminating null:
        // with 56 characters the index runs from 0 to 55. The system generator is used because the
        // result is a password.
        made += QLatin1Char(
            kLetters[QRandomGenerator::system()->bounded(static_cast<int>(sizeof(kLetters) - 1))]);
    }
    return made;
}

/// The files of one export: the fixture and the pictures in a folder beside it.
class Export {
public:
    // For demo/party.json the folder is party-pictures, inside demo. Only the last suffix is
    // dropped, so a.b.json gives a.b-pictures.
    explicit Export(const QString& out)
        : m_out(QFileInfo(out).absoluteFilePath()),
          m_folderName(QFileInfo(out).completeBaseName() + QStringLiteral("-pictures")) {}

    /// Writes `bytes` as picture `name` (without suffix); its path relative to the fixture, or
    /// an empty path when the bytes are no PNG or JPEG picture.
    std::optional<QString> Picture(const QString& name, const QByteArray& bytes, QString* error) {
        // The caller has to tell three results apart: no value means a failure described in error,
        // an empty path means the bytes are no usable picture and nothing was written, and any
        // other path is a saved file.
        const QString suffix = PictureSuffix(bytes);
        if (suffix.isEmpty()) {
            return QString();
        }
        const QString relative = m_folderName + QLatin1Char('/') + name + QLatin1Char('.') + suffix;
        const QDir folder = QFileInfo(m_out).dir();
        // mkpath also succeeds when the folder is already there, so an export can be repeated to
        // the same place.
        if (!folder.mkpath(m_folderName)) {
            *error = QStringLiteral("cannot make the folder %1").arg(folder.filePath(m_folderName));
            return std::nullopt;
        }
        // QSaveFile replaces an existing file only on commit; a failed write leaves the earlier
        // picture as it was.
        QSaveFile file(folder.filePath(relative));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
            !file.commit()) {
            *error = QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
            return std::nullopt;
        }
        return relative;
    }

    const QString& out() const { return m_out; }

private:
    QString m_out;
    QString m_folderName;
};

/// The guests as the fixture lists them: each photo a file beside it, each controller of the
/// party on its guest.
std::optional<QString> Guests(const Preview::PartyRecords& records, Export& files,
                              QJsonArray& guests) {
    const auto& party = records.party;
    // Each guest is a copy, so the changes below go into the JSON list and leave the fetched
    // records alone.
    for (auto guest : party.guests) {
        // Only a guest without a controller is given one, from the controller records that name
        // both this party and this guest. If several do, the last one stays.
        if (guest.controllerId == 0) {
            for (const auto& controller : records.controllers) {
                if (controller.partyId == party.partyId && controller.guestId == guest.guestId) {
                    guest.controllerId = controller.controllerId;
                }
            }
        }
        // The connection has replaced each picture path it could download by the picture.
        QString photo;
        // Strict decoding is what tells a picture from a path. A leading slash would not do,
        // because the Base64 text of a JPEG begins with /9j/; a path such as /S/1/a.png fails at
        // its dot.
        const auto decoded = QByteArray::fromBase64Encoding(
            QByteArray::fromStdString(guest.picture), QByteArray::AbortOnBase64DecodingErrors);
        // An empty text decodes without error, so it has to be ruled out separately.
        if (!guest.picture.empty() && decoded) {
            QString error;
            const auto written =
                files.Picture(QStringLiteral("guest_%1").arg(guest.guestId), *decoded, &error);
            if (!written) {
                return error;
            }
            photo = *written;
        }
        QJsonObject json;
        if (!photo.isEmpty()) {
            // The record gets a path in place of the picture data: store S1, party 12, guest 7 and
            // a PNG file give /S1/12/guest_7.png. The file itself is named by the photo member
            // added below.
            guest.picture = QStringLiteral("/%1/%2/guest_%3.%4")
                                .arg(QString::fromStdString(records.store.storeCode))
                                .arg(party.partyId)
                                .arg(guest.guestId)
                                .arg(QFileInfo(photo).suffix())
                                .toStdString();
            json = ToJson(guest);
            json.insert(QStringLiteral("photo"), photo);
        } else {
            // A path that was not downloaded stays in the record, with a warning. Any other text
            // that gave no picture is cleared, so that unusable data does not end up in the
            // fixture.
            if (!guest.picture.empty() && guest.picture.front() == '/') {
                Warn(QStringLiteral("guest %1's photo %2 could not be downloaded: the stand-in "
                                    "draws one in its place")
                         .arg(guest.guestId)
                         .arg(QString::fromStdString(guest.picture)));
            } else if (!guest.picture.empty()) {
                Warn(QStringLiteral("guest %1's photo is no PNG or JPEG picture: left out")
                         .arg(guest.guestId));
                guest.picture.clear();
            }
            json = ToJson(guest);
        }
        guests.append(json);
    }
    return std::nullopt;
}

/// A quiz's prizes as picture files; the configuration then lists none of its own.
std::optional<QString> Prizes(std::vector<std::string>& rewards, const QString& content,
                              int partyId, Export& files, QJsonArray& entries) {
    QJsonArray labels;
    QJsonArray written;
    // Numbers follow the place in the original list, gaps included: if the second of three prizes
    // is left out, the labels and files are numbered 1 and 3. Both arrays grow together, so equal
    // positions belong to the same prize.
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        // Decoding is lenient here, since the check of the leading bytes in Picture sorts out
        // whatever is no picture.
        const QByteArray bytes = QByteArray::fromBase64(QByteArray::fromStdString(rewards[i]));
        QString error;
        const auto path =
            files.Picture(QStringLiteral("%1_prize_%2").arg(content).arg(i + 1), bytes, &error);
        if (!path) {
            return error;
        }
        if (path->isEmpty()) {
            Warn(QStringLiteral("%1 prize %2 is no PNG or JPEG picture: left out")
                     .arg(content)
                     .arg(i + 1));
            continue;
        }
        labels.append(QStringLiteral("賞品%1").arg(i + 1));
        written.append(*path);
    }
    // Done even when no prize could be saved. It has to happen before the configuration is
    // encoded, or the picture data would go into the fixture as well.
    rewards.clear();
    if (!labels.isEmpty()) {
        entries.append(QJsonObject{{QStringLiteral("partyId"), partyId},
                                   {QStringLiteral("content"), content},
                                   {QStringLiteral("labels"), labels},
                                   {QStringLiteral("files"), written}});
    }
    return std::nullopt;
}

} // namespace

void AddExportFixtureOptions(QCommandLineParser& parser) {
    parser.addOption({kPasswordEnv,
                      "export-fixture: environment variable holding the password the fixture "
                      "gets (default JOVANTA_FIXTURE_PASSWORD; unset: one is made up). The "
                      "server's password never goes into the fixture.",
                      "name", "JOVANTA_FIXTURE_PASSWORD"});
}

// Returns the usage error, or nothing when the options fit. For any other command the only concern
// is that the export's own option was not given.
std::optional<QString> CheckExportFixtureOptions(const QCommandLineParser& parser, bool exporting) {
    if (!exporting) {
        return parser.isSet(kPasswordEnv)
                   ? std::optional<QString>(
                         QStringLiteral("--%1 belongs to export-fixture").arg(kPasswordEnv))
                   : std::nullopt;
    }
    // These two would have no effect on an export, so they are refused rather than silently
    // ignored.
    for (const char* name : {"fixture", "format"}) {
        if (parser.isSet(QLatin1String(name))) {
            return QStringLiteral("--%1 belongs to the script subcommand").arg(name);
        }
    }
    for (const QString& name : {kParty, kOut}) {
        if (!parser.isSet(name)) {
            return QStringLiteral("export-fixture needs --%1").arg(name);
        }
    }
    return std::nullopt;
}

int RunExportFixture(const QCommandLineParser& parser, const Preview::ServerLogin& login) {
    // The connection's progress lines would bury the one line a failure prints.
    QLoggingCategory::setFilterRules(QStringLiteral("jovanta.*.debug=false\njovanta.*.info=false"));
    const int partyId = IntOption(parser, kParty, 0);
    // A copy, because the image address may be filled in below while the caller's login is const.
    Preview::ServerLogin photos = login;
    if (!parser.isSet(QStringLiteral("image-base")) && !login.server.empty()) {
        // The stand-in, and a server without an image host of its own, serve the photos on the
        // server's port, in the scheme the port speaks.
        photos.settings.imgServer =
            (QString::fromStdString(login.server).endsWith(QLatin1String("443")) ? "https://"
                                                                                 : "http://") +
            login.server;
    }
    auto fetched = Preview::RecordFetch::FromServer(photos, partyId);
    if (const auto* error = std::get_if<std::string>(&fetched)) {
        return Failed(QString::fromStdString(*error));
    }
    auto& records = std::get<Preview::PartyRecords>(fetched);
    // Must come before Guests, which builds the photo paths from the store code.
    if (records.store.storeCode.empty()) {
        records.store.storeCode = login.storeCode;
    }
    Export files(parser.value(kOut));

    QJsonArray guests;
    if (auto error = Guests(records, files, guests)) {
        return Failed(*error);
    }
    QJsonArray prizes;
    // The pairs hold pointers, so Prizes empties the lists inside records, which are encoded
    // further down.
    for (auto [rewards, content] : {std::pair{&records.config.quiz.rewards, "quiz"},
                                    std::pair{&records.config.teamQuiz.rewards, "teamQuiz"}}) {
        if (auto error =
                Prizes(*rewards, QLatin1String(content), records.party.partyId, files, prizes)) {
            return Failed(*error);
        }
    }

    DataType::Store store = records.store;
    store.password = FixturePassword(parser).toStdString();
    // The controller password is replaced too, as it also comes from the server.
    store.controllerPassword = store.password;
    auto party = ToJson(records.party);
    // Replaces the guests as encoded from the records by the list with saved photos and filled-in
    // controllers.
    party.insert(QStringLiteral("guests"), guests);
    QJsonObject root{{QStringLiteral("store"), ToJson(store)},
                     {QStringLiteral("parties"), QJsonArray{party}},
                     {QStringLiteral("partyConfigs"), QJsonArray{ToJson(records.config)}}};
    // Group quizzes and prize pictures are written only when there are any; their members are
    // otherwise absent, not empty.
    if (!records.groups.groups.empty()) {
        root.insert(QStringLiteral("groupQuizzes"), QJsonArray{ToJson(records.groups)});
    }
    if (!prizes.isEmpty()) {
        root.insert(QStringLiteral("prizePictures"), prizes);
    }
    const QByteArray text = QJsonDocument(root).toJson(QJsonDocument::Indented);
    // What the server sent may contradict itself; such a file would not play, so it is not written.
    if (auto problem = Rehearsal::CheckFixture(text, files.out())) {
        return Failed(QStringLiteral("the party does not make a fixture the stand-in plays: ") +
                      *problem);
    }
    // A fixture already at this path survives unless the new one is written completely and
    // committed.
    QSaveFile file(files.out());
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        return Failed("cannot write " + files.out() + ": " + file.errorString());
    }
    // Says where the password can be found without printing it, so it does not land in a terminal
    // log.
    std::printf("wrote %s: party %d, %d guests; the stand-in's store code is %s, its password is "
                "the fixture's store.password\n",
                qPrintable(files.out()), records.party.partyId,
                static_cast<int>(records.party.guests.size()), records.store.storeCode.c_str());
    return 0;
}

} // namespace Jovanta::Cli
