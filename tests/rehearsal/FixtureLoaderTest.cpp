// The fixture loader against the documented example, changed one key at a time: what the schema
// refuses, what contradicts itself across records, and picture files beside the fixture.
#include "internal/FixtureLoader.h"

#include "internal/FixturePhotos.h"

#include <functional>
#include <gtest/gtest.h>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace Jovanta::Rehearsal {
namespace {

// Feeds FixtureLoader variations of the example JSON from the source tree, each made by
// overwriting one path in a fresh copy. `with` makes the changed document; `load` parses it from
// memory, while `PictureFiles::loadWith` first saves it to a temporary folder, because photos and
// prize files are looked up beside it. Either way the outcome is a variant: a LoadedFixture, or a
// QString holding the refusal. The refusal tables pair an input with a piece of the expected
// message. Paths such as parties/0/guests/2 are positions in the example, so reordering its lists
// changes what these tests check.
const QString kExample = QStringLiteral(JOVANTA_SOURCE_DIR "/docs/fixtures/example.json");

// Reads the file anew on each call, so a caller may change its copy freely. The check is an EXPECT
// because a function that returns a value cannot use ASSERT; if the file does not open, the result
// is an empty object and the test goes on with that.
QJsonObject example() {
    QFile file(kExample);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << kExample.toStdString();
    return QJsonDocument::fromJson(file.readAll()).object();
}

/// `root[path...] = value`, through objects and list positions.
void set(QJsonValueRef ref, const QStringList& path, const QJsonValue& value) {
    // End of the recursion: the whole path is used up, so `ref` is the place to overwrite.
    if (path.isEmpty()) {
        ref = value;
        return;
    }
    // A segment that reads as a number is a list position, so an object key made of digits cannot
    // be reached. Positions must not be negative.
    bool isIndex = false;
    const int index = path.front().toInt(&isIndex);
    if (isIndex) {
        QJsonArray list = ref.toArray();
        // Pads with nulls up to the position asked for. With `partyConfigs/1` and a list of one
        // entry, 1 <= 1 adds one null, which the recursive call then replaces; this is how a test
        // appends a record.
        while (list.size() <= index) {
            list.append(QJsonValue());
        }
        set(list[index], path.mid(1), value);
        // `list` is a copy of the value behind `ref`, so the change made deeper down is lost
        // unless it is stored back here, at each level on the way out.
        ref = list;
    } else {
        // A missing key is inserted as null by the non-const `operator[]`, which lets a test add
        // keys the schema does not know. A value that is no object turns into an empty one first.
        QJsonObject object = ref.toObject();
        set(object[path.front()], path.mid(1), value);
        ref = object;
    }
}

// `set` needs a QJsonValueRef, and that exists only for an element of an object or array. The
// example is therefore put under the key `r` of a holder, changed there and taken out again. A
// path can set or add a value but not remove one.
QJsonObject with(const QString& path, const QJsonValue& value) {
    QJsonObject holder{{QStringLiteral("r"), example()}};
    set(holder[QStringLiteral("r")], path.split(QLatin1Char('/')), value);
    return holder.value(QStringLiteral("r")).toObject();
}

// Turns the object back into JSON text, so the loader's parsing is tested along with its checks.
// No file is written here; `path` is the name that refusals begin with.
std::variant<LoadedFixture, QString> load(const QJsonObject& root,
                                          const QString& path = QStringLiteral("party.json")) {
    return FixtureLoader::parse(QJsonDocument(root).toJson(), path);
}

TEST(FixtureLoader, DocumentedExample_Loads) {
    // The streamed text in the next check is evaluated only when the check fails, so
    // `std::get<QString>` does not throw for a fixture that loaded.
    const auto loaded = load(example());
    ASSERT_TRUE(std::holds_alternative<LoadedFixture>(loaded))
        << std::get<QString>(loaded).toStdString();
    const auto& state = std::get<LoadedFixture>(loaded).state;
    ASSERT_EQ(state.parties.size(), 1u);
    EXPECT_EQ(state.parties[0].party.guests.size(), 5u);
    EXPECT_EQ(state.parties[0].config.quiz.questions.size(), 2u);
    EXPECT_EQ(state.controllers.size(), 3u);
}

// One row of a refusal table. `fixture` is a function so that the JSON is built inside the running
// test, where a failed read counts against that test, and not while the cases are being
// registered. `name` becomes part of the test's name, so it must be unique within its table and
// made of letters and digits.
struct Refusal {
    const char* name;
    std::function<QJsonObject()> fixture;
    const char* message;
    // GoogleTest finds this by argument-dependent lookup and prints the row's name; otherwise it
    // would dump the struct's bytes.
    friend void PrintTo(const Refusal& c, std::ostream* out) { *out << c.name; }
};

class Refused : public testing::TestWithParam<Refusal> {};

TEST_P(Refused, NamesTheKey) {
    const auto loaded = load(GetParam().fixture());
    ASSERT_TRUE(std::holds_alternative<QString>(loaded)) << "loaded";
    const std::string message = std::get<QString>(loaded).toStdString();
    // `rfind` with start 0 can match only at the very beginning, so this asks that the message
    // start with the fixture's path.
    EXPECT_EQ(message.rfind("party.json: ", 0), 0u) << message;
    // A match anywhere is enough, so a row may give just the start of a long message: the category
    // row stops after the code 1, though the table of codes may go on.
    EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
}

// The example plus one group `g1` of party 1 with the given members. A non-empty `guestGroup` also
// makes the guest at position 2, who is guest 3, claim that group, so the two sides can be made to
// disagree.
QJsonObject withGroups(const QJsonArray& members, const QString& guestGroup = QString()) {
    QJsonObject root =
        with(QStringLiteral("groupQuizzes"),
             QJsonArray{QJsonObject{
                 {QStringLiteral("partyId"), 1},
                 {QStringLiteral("groups"),
                  QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("A")},
                                         {QStringLiteral("groupId"), QStringLiteral("g1")},
                                         {QStringLiteral("guests"), members}}}}}});
    // `with` starts from the untouched example, so a second change has to go through `set` on the
    // document already altered. The default argument is an empty string and leaves the guests as
    // they are.
    if (!guestGroup.isEmpty()) {
        QJsonObject holder{{QStringLiteral("r"), root}};
        set(holder[QStringLiteral("r")], QStringLiteral("parties/0/guests/2/groupId").split('/'),
            guestGroup);
        root = holder.value(QStringLiteral("r")).toObject();
    }
    return root;
}

// Values that are wrong on their own, whatever the other records say. The NUL row passes the
// length 8 (2 + 1 + 5 characters) because `fromUtf16` would otherwise stop at the zero and leave a
// harmless "EX".
INSTANTIATE_TEST_SUITE_P(
    Schema, Refused,
    testing::Values(
        Refusal{"UnknownTopLevelKey", [] { return with("partyConfig", QJsonArray()); },
                "top level: unknown key \"partyConfig\""},
        Refusal{"UnknownPartyKey", [] { return with("parties/0/guest", QJsonArray()); },
                "parties[0]: unknown key \"guest\""},
        Refusal{"UnknownQuestionKey",
                [] { return with("partyConfigs/0/quiz/questions/1/answers", 1); },
                "partyConfigs[0].quiz.questions[1]: unknown key \"answers\""},
        Refusal{"PartyStatus99", [] { return with("parties/0/status", 99); },
                "parties[0].status: 99 is not one of the codes 1 (開催前), 2 (開催中), "
                "3 (リハーサル中), 4 (終了)"},
        Refusal{"CategoryOutOfTable", [] { return with("parties/0/guests/0/category", 12); },
                "parties[0].guests[0].category: 12 is not one of the codes 0 (その他), 1 (新郎)"},
        Refusal{
            "AnswerNotAButton", [] { return with("partyConfigs/0/quiz/questions/0/answer", 7); },
            "partyConfigs[0].quiz.questions[0].answer: 7 is not one of the codes -1 (アドリブ)"},
        Refusal{"NulInStoreCode",
                [] { return with("store/storeCode", QString::fromUtf16(u"EX\u0000AMPLE", 8)); },
                "store.storeCode: \"EX\\u0000AMPLE\" holds a control character"},
        Refusal{"StoreCodeMissing",
                [] {
                    // Replaces the whole store object by one without the code, since a path cannot
                    // delete a key.
                    return with("store", QJsonObject{{QStringLiteral("password"), "p"}});
                },
                "store: the key \"storeCode\" is missing"},
        Refusal{"PasswordEmpty", [] { return with("store/password", ""); },
                "store.password: must not be empty"},
        Refusal{"GuestIdAFraction", [] { return with("parties/0/guests/1/guestId", 1.5); },
                "parties[0].guests[1].guestId: 1.5 is not a whole number"},
        Refusal{"TeamLeaderNotAFlag", [] { return with("parties/0/guests/2/teamLeader", 2); },
                "parties[0].guests[2].teamLeader: 2 is not one of 0, 1"},
        Refusal{"FiveChoices",
                [] {
                    // Five well-formed choices, one more than the limit of 4, so that the count is
                    // the only thing wrong.
                    QJsonArray five;
                    for (int i = 0; i < 5; ++i) {
                        five.append(QJsonObject{{QStringLiteral("text"), QString::number(i)}});
                    }
                    return with("partyConfigs/0/quiz/questions/0/choices", five);
                },
                "partyConfigs[0].quiz.questions[0].choices: at most 4 entries, not 5"},
        Refusal{"PartiesNotAList", [] { return with("parties", QJsonObject()); },
                "parties: an object is not a list"}),
    [](const auto& info) { return std::string(info.param.name); });

// Values that pass the schema and fail only against another part of the fixture. An answer of 7 is
// refused above because it is no button code at all; 9 is a known code and is refused here because
// the question has no such choice.
INSTANTIATE_TEST_SUITE_P(
    Contradictions, Refused,
    testing::Values(
        Refusal{"AnswerBeyondTheChoices",
                [] { return with("partyConfigs/0/quiz/questions/1/answer", 3); },
                "partyConfigs[0].quiz.questions[1].answer: 3 is not one of the question's 3 "
                "choices (0 to 2 for A to C) nor -1 (アドリブ)"},
        Refusal{"AnswerNeutral", [] { return with("partyConfigs/0/quiz/questions/0/answer", 9); },
                "partyConfigs[0].quiz.questions[0].answer: 9 is not one of the question's 4"},
        Refusal{"GroupMemberInNoParty",
                [] {
                    // Guest 3 belongs to party 1 and passes, so the message must point at position
                    // 1, where 99 stands.
                    return withGroups(QJsonArray{3, 99});
                },
                "groupQuizzes[0].groups[0].guests[1]: guest 99 is not a guest of party 1"},
        Refusal{"FeaturedGuestInNoParty",
                [] { return with("partyConfigs/0/quiz/questions/1/featuredGuestId", 42); },
                "partyConfigs[0].quiz.questions[1].featuredGuestId: guest 42 is not a guest of "
                "party 1"},
        Refusal{"GuestOfAnUnknownGroup", [] { return withGroups(QJsonArray{3}, "g2"); },
                "parties[0].guests[2].groupId: party 1 has no group \"g2\" in groupQuizzes"},
        Refusal{"LeaderOfNoTeam", [] { return with("parties/0/guests/3/team", -1); },
                "parties[0].guests[3].teamLeader: guest 4 leads no team (team -1, 未設定)"},
        Refusal{"GuestListedTwice", [] { return with("parties/0/guests/4/guestId", 2); },
                "parties[0].guests[4].guestId: guest 2 is listed twice in party 1"},
        Refusal{"ControllerOfTwoGuests", [] { return with("parties/0/guests/4/controllerId", 1); },
                "parties[0].guests[4].controllerId: controller 1 is already guest 3's of party 1"},
        Refusal{"ConfiguredTwice",
                [] {
                    // Position 1 is past the example's single configuration, so this appends a
                    // second one for party 1.
                    return with("partyConfigs/1", QJsonObject{{QStringLiteral("partyId"), 1}});
                },
                "partyConfigs[1].partyId: party 1 is configured twice"},
        Refusal{"ConfigOfNoParty", [] { return with("partyConfigs/0/partyId", 2); },
                "partyConfigs[0].partyId: no party 2"},
        Refusal{"PrizeFilesShort",
                [] {
                    // Two labels with one file: the lists must pair up entry by entry. The file is
                    // not created, as the refusal is about the counts.
                    return with(
                        "prizePictures",
                        QJsonArray{QJsonObject{{QStringLiteral("partyId"), 1},
                                               {QStringLiteral("labels"), QJsonArray{"a", "b"}},
                                               {QStringLiteral("files"), QJsonArray{"a.png"}}}});
                },
                "prizePictures[0].files: 1 files for 2 labels"}),
    [](const auto& info) { return std::string(info.param.name); });

// Creates missing parent folders first, which names such as `photos/sasaki.jpg` rely on. The file
// is flushed and closed when `file` goes out of scope, so the loader can read it as soon as this
// returns.
QString writeFile(const QDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

/// A folder holding `party.json` (the example with one key changed) and picture files.
class PictureFiles : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // The fixture sits one level below the temporary folder, so a test can put a file outside
        // the fixture's folder and still have it removed with `m_dir`.
        ASSERT_TRUE(QDir().mkpath(folder().path()));
    }

    /// The fixture's own folder, inside the temporary one.
    QDir folder() const { return QDir(m_dir.filePath(QStringLiteral("fixture"))); }

    QString write(const QString& name, const QByteArray& bytes) {
        return writeFile(folder(), name, bytes);
    }

public:
    // An encoded picture of one colour, made in memory. It is public because a lambda in the table
    // below, outside the class, calls it too.
    static QByteArray picture(int width, int height, const char* format) {
        QImage image(width, height, QImage::Format_RGB32);
        // A new QImage has uninitialised pixels, so they are filled before encoding.
        image.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    }

protected:
    // Saves the changed example and loads it from disk. Picture files have to be written before
    // this call, since the loader reads them during it.
    std::variant<LoadedFixture, QString> loadWith(const QString& path, const QJsonValue& value) {
        const auto root = with(path, value);
        const QString file = write(QStringLiteral("party.json"), QJsonDocument(root).toJson());
        return FixtureLoader::load(file);
    }

    QTemporaryDir m_dir;
};

TEST_F(PictureFiles, GuestPhotoBesideTheFixture_ServedAtThePicturePath) {
    // The bytes must come back unchanged, JPEG included, although the path they are served under
    // ends in `.png`. At 40 by 30 the photo is small enough not to be scaled.
    const QByteArray jpeg = picture(40, 30, "JPEG");
    write(QStringLiteral("photos/sasaki.jpg"), jpeg);
    const auto loaded = loadWith(QStringLiteral("parties/0/guests/2/photo"), "photos/sasaki.jpg");
    ASSERT_TRUE(std::holds_alternative<LoadedFixture>(loaded))
        << std::get<QString>(loaded).toStdString();
    const auto& fixture = std::get<LoadedFixture>(loaded);
    EXPECT_EQ(fixture.pictures.at("/EXAMPLE/1/guest_3.png"), jpeg);
    // The others stay drawn.
    EXPECT_NE(fixture.pictures.at("/EXAMPLE/1/guest_4.png"), jpeg);
}

TEST_F(PictureFiles, GuestWithoutPicturePath_GetsOneForItsPhoto) {
    const QByteArray png = picture(20, 20, "PNG");
    write(QStringLiteral("groom.png"), png);
    const auto loaded = loadWith(QStringLiteral("parties/0/guests/0/photo"), "groom.png");
    ASSERT_TRUE(std::holds_alternative<LoadedFixture>(loaded))
        << std::get<QString>(loaded).toStdString();
    const auto& fixture = std::get<LoadedFixture>(loaded);
    // The path is built from the store code, the party and the guest's number: the guest at
    // position 0 is guest 1.
    EXPECT_EQ(fixture.state.parties[0].party.guests[0].picture, "/EXAMPLE/1/guest_1.png");
    EXPECT_EQ(fixture.pictures.at("/EXAMPLE/1/guest_1.png"), png);
}

TEST_F(PictureFiles, LargePhoto_ScaledDownInItsFormat) {
    write(QStringLiteral("big.png"), picture(3000, 1500, "PNG"));
    const auto loaded = loadWith(QStringLiteral("parties/0/guests/2/photo"), "big.png");
    ASSERT_TRUE(std::holds_alternative<LoadedFixture>(loaded))
        << std::get<QString>(loaded).toStdString();
    const QByteArray served = std::get<LoadedFixture>(loaded).pictures.at("/EXAMPLE/1/guest_3.png");
    // Naming the format makes decoding fail for anything but PNG; the image is then null and its
    // size does not match. The 2:1 shape of 3000 by 1500 must survive, hence half the side for the
    // height.
    const QImage image = QImage::fromData(served, "PNG");
    EXPECT_EQ(image.size(), QSize(FixturePhotos::kServedSide, FixturePhotos::kServedSide / 2));
}

TEST_F(PictureFiles, PrizeFiles_BecomeTheQuizPrizes) {
    const QByteArray png = picture(16, 16, "PNG");
    write(QStringLiteral("prize.png"), png);
    const auto loaded =
        loadWith(QStringLiteral("prizePictures"),
                 QJsonArray{QJsonObject{{QStringLiteral("partyId"), 1},
                                        {QStringLiteral("labels"), QJsonArray{"ペア食事券"}},
                                        {QStringLiteral("files"), QJsonArray{"prize.png"}}}});
    ASSERT_TRUE(std::holds_alternative<LoadedFixture>(loaded))
        << std::get<QString>(loaded).toStdString();
    const auto& rewards = std::get<LoadedFixture>(loaded).state.parties[0].config.quiz.rewards;
    ASSERT_EQ(rewards.size(), 1u);
    // Prizes travel as base64 text, so the reward is decoded before it is compared with the file's
    // bytes.
    EXPECT_EQ(QByteArray::fromBase64(QByteArray::fromStdString(rewards[0])), png);
}

// `prepare` puts whatever the case needs into the fixture's folder, and `photo` is the value then
// given to the guest's key.
struct BadFile {
    const char* name;
    const char* photo;
    std::function<void(const QDir& folder)> prepare;
    const char* message;
};

// PictureFiles already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class BadPictureFile : public PictureFiles, public testing::WithParamInterface<BadFile> {};

TEST_P(BadPictureFile, RefusedNamingTheGuestsKey) {
    GetParam().prepare(folder());
    const auto loaded = loadWith(QStringLiteral("parties/0/guests/2/photo"), GetParam().photo);
    ASSERT_TRUE(std::holds_alternative<QString>(loaded)) << "loaded";
    const std::string message = std::get<QString>(loaded).toStdString();
    EXPECT_NE(message.find("parties[0].guests[2].photo: "), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
}

// Nothing exists at `../elsewhere.png`, yet the expected message is about the path and not about a
// missing file: the location is judged first.
INSTANTIATE_TEST_SUITE_P(
    Table, BadPictureFile,
    testing::Values(
        BadFile{"Missing", "nothere.png", [](const QDir&) {}, "no such file"},
        BadFile{"NotAPicture", "notes.png",
                [](const QDir& dir) { writeFile(dir, QStringLiteral("notes.png"), "just text\n"); },
                "is not a PNG or JPEG picture"},
        BadFile{"Bitmap", "still.bmp",
                [](const QDir& dir) {
                    // A real picture that Qt can decode, refused for its format with the same
                    // message as plain text.
                    QImage image(4, 4, QImage::Format_RGB32);
                    image.fill(Qt::red);
                    QByteArray bytes;
                    QBuffer buffer(&bytes);
                    buffer.open(QIODevice::WriteOnly);
                    image.save(&buffer, "BMP");
                    writeFile(dir, QStringLiteral("still.bmp"), bytes);
                },
                "is not a PNG or JPEG picture"},
        BadFile{"OutsideTheFolder", "../elsewhere.png", [](const QDir&) {},
                "is not a path inside the fixture's folder"},
        BadFile{"Absolute", "/etc/passwd", [](const QDir&) {},
                "is not a path inside the fixture's folder"},
        BadFile{"AFolder", "photos", [](const QDir& dir) { dir.mkdir(QStringLiteral("photos")); },
                "is not a regular file"},
        BadFile{"LinkOutOfTheFolder", "link.png",
                [](const QDir& dir) {
                    // A picture in the folder above, reached through a link inside.
                    const QString outside = writeFile(QDir(dir.filePath(QStringLiteral(".."))),
                                                      QStringLiteral("outside.png"),
                                                      PictureFiles::picture(4, 4, "PNG"));
                    // The name `link.png` looks like any file in the folder and its target is a
                    // valid PNG, so only following the link shows the reason to refuse it.
                    QFile::link(outside, dir.filePath(QStringLiteral("link.png")));
                },
                "leads outside the fixture's folder"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Jovanta::Rehearsal
