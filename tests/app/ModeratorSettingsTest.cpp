/*
 * Checks what the moderator program accepts and refuses as settings when it starts: a config file,
 * address options and a screenshot folder. The fixture points XDG_CONFIG_HOME into a temporary
 * folder before a test body runs and restores it afterwards; its helpers write files into that
 * folder and hand a command line to ModeratorSettings::Parse. The refusal tests expect no settings
 * and an error text that names the file, key or option at fault. The accepting tests compare the
 * parsed defines with the values written or with the built-in defaults, or look at the folder that
 * parsing made.
 */
#include "ModeratorSettings.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

/// Every case runs with a config folder of its own, so no file of the user's is read, and the
/// broken default file one case writes is never read by a case running beside it.
class ModeratorSettingsTest : public testing::Test {
protected:
    // Saves the old value before the assertion that can fail: googletest still calls TearDown
    // after a fatal failure here, and TearDown needs both saved members to restore the
    // environment.
    void SetUp() override {
        m_configHome = qgetenv("XDG_CONFIG_HOME");
        // qgetenv gives an empty array both for an unset variable and for one set to nothing, so
        // whether it was set is kept apart.
        m_hadConfigHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        ASSERT_TRUE(dir.isValid());
        // The config folder is named but not created, so no default config file exists until a
        // test makes one.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    }
    // The environment belongs to the whole process, so without this a later test in the same run
    // would inherit a path into a folder that is deleted with the fixture.
    void TearDown() override {
        if (m_hadConfigHome) {
            qputenv("XDG_CONFIG_HOME", m_configHome);
        } else {
            // Putting back an empty value instead would leave the variable set where it had been
            // unset.
            qunsetenv("XDG_CONFIG_HOME");
        }
    }

    // Writes the bytes unchanged and returns the full path. The local QFile closes as the function
    // returns, which flushes it, so the caller can have the file parsed at once. Opening with
    // WriteOnly truncates, so a name used twice holds just the latest bytes.
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        // An ASSERT macro would not compile here, because it returns nothing from a function that
        // must return a QString.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Puts a program name in front, since the list is read like argv, where the first entry is not
    // an option. The list is taken by value, so the caller's copy stays as it was.
    std::optional<ModeratorSettings> Parse(QStringList arguments, QString* error) {
        arguments.prepend(QStringLiteral("jovanta-moderator"));
        return ModeratorSettings::Parse(arguments, error);
    }

    // Removed with everything in it when the fixture is destroyed, which comes after TearDown.
    QTemporaryDir dir;

private:
    QByteArray m_configHome;
    bool m_hadConfigHome = false;
};

TEST_F(ModeratorSettingsTest, ConfigFile_BadFileOrKey_RefusedNamingFileAndKey) {
    struct Case {
        const char* name;
        QByteArray bytes;
        // Texts the error must hold besides the file's path.
        QStringList inError;
    };
    const Case cases[] = {
        {"Empty", "", {"is empty"}},
        {"OnlyBlankLines", "\n  \n\t\n", {"is empty"}},
        {"Binary",
         QByteArray("\x7f"
                    "ELF\x02\x01\x01\x00\x00\x00",
                    10),
         {"NUL bytes"}},
        {"Utf16WithMark",
         QByteArray("\xff\xfe[\0s\0e\0r\0v\0e\0r\0]\0", 18),
         {"NUL bytes", "UTF-8"}},
        {"Utf16BigEndianWithoutMark", QByteArray("\0[\0s\0]", 6), {"NUL bytes"}},
        {"NotUtf8", "[server]\nconnection=h\xe9te:3000\n", {"not UTF-8"}},
        {"ControlCharacter", "[server]\nconnection=a\x01:3000\n", {"line 2", "control"}},
        {"LineWithoutEquals", "[server]\nconnection venue.local:3000\n", {"line 2", "key=value"}},
        {"UnclosedSection", "[server\nconnection=venue.local:3000\n", {"line 1", "[section]"}},
        {"HashComment", "# venue\n[server]\nconnection=venue.local:3000\n", {"line 1", "';'"}},
        {"MisspelledKey",
         "[server]\nconection=venue.local:3000\n",
         {"line 2", "unknown key \"server/conection\"", "server/connection"}},
        {"KeyInWrongSection", "connection=venue.local:3000\n", {"unknown key \"connection\""}},
        {"WrongCase", "[Server]\nconnection=venue.local:3000\n", {"\"Server/connection\""}},
        {"RepeatedKey",
         "[server]\nconnection=a.local:3000\nconnection=b.local:3000\n",
         {"line 3", "server/connection", "first on line 2"}},
        {"ServerWithoutPort", "[server]\nconnection=venue.local\n", {"server/connection", "PORT"}},
        {"ServerPortTooLarge", "[server]\nconnection=venue.local:70000\n", {"server/connection"}},
        {"ServerWithPath", "[server]\nconnection=venue.local:3000/x\n", {"server/connection"}},
        {"ServerWithUser", "[server]\nconnection=me@venue.local:3000\n", {"server/connection"}},
        {"ServerList", "[server]\nconnection=a.local:1,b.local:2\n", {"server/connection", "list"}},
        {"SchemeNotKnown", "[server]\nschema=ftp\n", {"server/schema", "https or http"}},
        {"SchemeEmpty", "[server]\nschema=\n", {"server/schema"}},
        {"ImageSchemeUpperCase", "[server]\nimageSchema=HTTPS\n", {"server/imageSchema"}},
        {"ImageHostWithPath", "[server]\nimage=img.local/x\n", {"server/image"}},
        {"ConnectionIdNotANumber", "[test]\nconnectionId=one\n", {"test/connectionId"}},
        {"ConnectionIdTooLarge", "[test]\nconnectionId=4294967296\n", {"test/connectionId"}},
        {"StoreCodeEmpty", "[test]\nstoreCode=\n", {"test/storeCode"}},
        {"RemoteNotABoolean",
         "[input]\npresenterRemote=no\n",
         {"input/presenterRemote", "true or false"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file carries the case's name, so the path looked for in the error differs from case
        // to case.
        const QString path = Write(QStringLiteral("%1.ini").arg(c.name), c.bytes);
        QString error;
        EXPECT_FALSE(Parse({"--config", path}, &error).has_value());
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
        // A case can ask for several texts; all of them must appear in the one error, in no set
        // order.
        for (const QString& text : c.inError) {
            EXPECT_TRUE(error.contains(text)) << error.toStdString();
        }
    }
}

// A folder and an absent path do not depend on permission bits, so the outcome is the same when
// the tests run as root. The folder's name ends in .ini, so its name alone does not set it apart
// from a config file.
TEST_F(ModeratorSettingsTest, ConfigFile_NotReadable_Refused) {
    const QString folder = dir.filePath(QStringLiteral("folder.ini"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString missing = dir.filePath(QStringLiteral("missing.ini"));
    for (const QString& path : {folder, missing}) {
        QString error;
        EXPECT_FALSE(Parse({"--config", path}, &error).has_value());
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
    }
}

TEST_F(ModeratorSettingsTest, ConfigFile_EveryKeyWellFormed_ValuesTakenOverDefaults) {
    // One file combines the forms that must be accepted: a UTF-8 byte order mark, CRLF line ends,
    // blanks around the equals sign, a comment after a value and a quoted value. The quotes keep
    // the comma inside a single store code, where the unquoted comma in the ServerList case above
    // makes a list that is refused.
    const QString path =
        Write(QStringLiteral("venue.ini"), "\xef\xbb\xbf; the venue's own server\r\n"
                                           "[server]\r\n"
                                           "connection = venue.local:3000\r\n"
                                           "schema=http\r\n"
                                           "image=[::1]\r\n"
                                           "imageSchema=http ; no TLS inside the venue\r\n"
                                           "\r\n"
                                           "[test]\r\n"
                                           "connectionId=-3\r\n"
                                           "storeCode=\"S 1, B\"\r\n"
                                           "[input]\r\n"
                                           "presenterRemote=false\r\n");
    QString error;
    const auto settings = Parse({"--config", path}, &error);
    ASSERT_TRUE(settings.has_value()) << error.toStdString();
    EXPECT_EQ(settings->defines.CONNECTION_SERVER, "venue.local:3000");
    EXPECT_EQ(settings->defines.CONNECTION_SERVER_SCHEMA, "http");
    EXPECT_EQ(settings->defines.IMAGE_SERVER, "[::1]");
    EXPECT_EQ(settings->defines.IMAGE_SERVER_SCHEMA, "http");
    // A negative id is valid, so a reader that took unsigned numbers alone would fail here.
    EXPECT_EQ(settings->defines.TEST_CONNECTION_ID, -3);
    EXPECT_EQ(settings->defines.TEST_CONNECTION_STORECODE, "S 1, B");
    // The built-in default is true, as the next test shows, so false can only have come from the
    // file.
    EXPECT_FALSE(settings->defines.PRESENTER_REMOTE);
}

// Only comments, or an empty image host (the library's own), keep the built-in defaults: the
// file says so on purpose.
TEST_F(ModeratorSettingsTest, ConfigFile_OnlyCommentsOrEmptyImageHost_Defaults) {
    const Jovanta::Model::ApplicationDefines defaults;
    // Both passes write c.ini again; the truncation in Write keeps the first content out of the
    // second.
    for (const QByteArray& bytes :
         {QByteArray("; nothing set yet\n"), QByteArray("[server]\nimage=\n")}) {
        QString error;
        const auto settings = Parse({"--config", Write(QStringLiteral("c.ini"), bytes)}, &error);
        ASSERT_TRUE(settings.has_value()) << error.toStdString();
        EXPECT_EQ(settings->defines.CONNECTION_SERVER, defaults.CONNECTION_SERVER);
        EXPECT_EQ(settings->defines.IMAGE_SERVER, "");
        EXPECT_TRUE(settings->defines.PRESENTER_REMOTE);
    }
}

// The file in the default place is read when no other is named, and checked the same way.
TEST_F(ModeratorSettingsTest, DefaultConfigFile_PresentAndBroken_Refused) {
    // Must be asked for after SetUp has moved the config home, or the test would write its broken
    // file among the user's own settings.
    const QString path = ModeratorSettings::DefaultConfigFile();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[server]\nconection=venue.local:3000\n");
    // The QFile stays in scope, so without this close the bytes could still sit in its buffer when
    // Parse opens the file.
    file.close();
    QString error;
    EXPECT_FALSE(Parse({}, &error).has_value());
    EXPECT_TRUE(error.contains(path) && error.contains("server/conection")) << error.toStdString();
    // With the broken file gone the same empty command line must succeed: a missing default file
    // is no error, while a missing file named by --config is.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(Parse({}, &error).has_value()) << error.toStdString();
}

TEST_F(ModeratorSettingsTest, AddressOptions_CheckedAtStart) {
    struct Case {
        const char* name;
        QStringList arguments;
        // Empty when the options are accepted.
        QString inError;
    };
    const Case cases[] = {
        {"ServerHostAndPort", {"--server", "venue.local:3000"}, ""},
        {"ServerIPv4", {"--server", "192.168.0.10:443"}, ""},
        {"ServerIPv6", {"--server", "[fe80::1]:3000"}, ""},
        {"ServerWithoutPort", {"--server", "venue.local"}, "--server: expected HOST:PORT"},
        {"ServerEmptyHost", {"--server", ":3000"}, "--server"},
        {"ServerPortZero", {"--server", "venue.local:0"}, "--server"},
        {"ServerPortSigned", {"--server", "venue.local:+80"}, "--server"},
        {"ServerBareIPv6", {"--server", "::1:3000"}, "--server"},
        {"ServerBadIPv6", {"--server", "[::g]:3000"}, "--server"},
        {"ServerWithScheme", {"--server", "wss://venue.local:443"}, "--server"},
        {"ServerWithQuery", {"--server", "venue.local:3000?w=1"}, "--server"},
        {"ServerWithSpace", {"--server", "venue .local:3000"}, "--server"},
        {"SchemeHttp", {"--schema", "http"}, ""},
        {"SchemeOther", {"--schema", "ws"}, "--schema: expected https or http"},
        {"ImageHostAlone", {"--image-server", "img.local"}, ""},
        {"ImageHostWithPort", {"--image-server", "img.local:8080"}, ""},
        {"ImageHostEmpty", {"--image-server", ""}, "--image-server"},
        {"ImageHostWithFragment", {"--image-server", "img.local#x"}, "--image-server"},
        {"ImageSchemeOther", {"--image-schema", "file"}, "--image-schema"},
        {"StandIn", {"--rehearsal-server", "127.0.0.1:3000"}, ""},
        {"StandInIPv6", {"--rehearsal-server", "[::1]:3000"}, ""},
        {"StandInBareIPv6", {"--rehearsal-server", "::1:3000"}, "--rehearsal-server"},
        {"StandInWithPath", {"--rehearsal-server", "127.0.0.1:3000/ws"}, "--rehearsal-server"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const auto settings = Parse(c.arguments, &error);
        // One comparison covers both directions: a case without an expected text must give
        // settings, and a case with one must give none.
        EXPECT_EQ(settings.has_value(), c.inError.isEmpty()) << error.toStdString();
        // For accepted cases this holds whatever the error is, since a string contains the empty
        // text.
        EXPECT_TRUE(error.contains(c.inError)) << error.toStdString();
    }
}

// The refused folders are a regular file, a path below a regular file and a path under /proc where
// no folder can be made. Parse itself must notice this, before a screen is drawn.
TEST_F(ModeratorSettingsTest, Screenshots_FolderThatCannotBeWritten_RefusedAtStart) {
    const QString file = Write(QStringLiteral("file.png"), "x");
    for (const QString& folder :
         {file, file + QStringLiteral("/inside"), QStringLiteral("/proc/self/jovanta-shots")}) {
        SCOPED_TRACE(folder.toStdString());
        QString error;
        EXPECT_FALSE(Parse({"--report-screens", "--screenshots", folder}, &error).has_value());
        EXPECT_TRUE(error.contains("--screenshots") && error.contains(folder))
            << error.toStdString();
    }
    // Neither shots nor run1 exists yet, so Parse has to create both levels.
    const QString fresh = dir.filePath(QStringLiteral("shots/run1"));
    QString error;
    EXPECT_TRUE(Parse({"--report-screens", "--screenshots", fresh}, &error).has_value())
        << error.toStdString();
    EXPECT_TRUE(QFileInfo(fresh).isDir());
    // Checking for a writable folder must leave nothing behind. Hidden entries are counted too, so
    // a leftover dot file would fail the test; the entries . and .. are left out because they are
    // in any folder.
    EXPECT_TRUE(QDir(fresh).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

} // namespace
