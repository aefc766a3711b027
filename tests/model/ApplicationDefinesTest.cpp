/*
 * Checks how deployment values are read from a QSettings ini file and how the process-wide copy is
 * replaced. The tests that read settings each work in a temporary folder of their own, so they
 * share no file, and compare what FromSettings returns with the built-in defaults.
 */
#include "jovanta/model/ApplicationDefines.h"

#include <gtest/gtest.h>
#include <QSettings>
#include <QTemporaryDir>

namespace Jovanta::Testing {
namespace {

using Model::ApplicationDefines;

QString Key(std::string_view key) {
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromUtf8(key.data(), key.size());
}

TEST(ApplicationDefines, NoSettings_BuiltInDefaults) {
    QTemporaryDir dir;
    QSettings settings(dir.filePath("empty.ini"), QSettings::IniFormat);
    const auto defines = ApplicationDefines::FromSettings(settings);
    EXPECT_EQ(defines.TEST_CONNECTION_ID, 1);
    EXPECT_EQ(defines.CONNECTION_SERVER_SCHEMA, "https");
    EXPECT_EQ(defines.TEST_CONNECTION_STORECODE, "Jovanta001");
    EXPECT_TRUE(defines.CONNECTION_SERVER.ends_with(":443"));
    EXPECT_EQ(defines.IMAGE_SERVER, "");
}

TEST(ApplicationDefines, SettingsPresent_OverrideTheirValuesOnly) {
    QTemporaryDir dir;
    QSettings settings(dir.filePath("deploy.ini"), QSettings::IniFormat);
    settings.setValue(Key(ApplicationDefines::kConnectionServerKey), "venue.local:3000");
    settings.setValue(Key(ApplicationDefines::kImageServerKey), "img.venue.local");
    // Stored as text, the way an ini file holds it; FromSettings has to turn it into the integer
    // 7.
    settings.setValue(Key(ApplicationDefines::kTestConnectionIdKey), "7");
    settings.sync();
    QSettings reread(dir.filePath("deploy.ini"), QSettings::IniFormat);
    const auto defines = ApplicationDefines::FromSettings(reread);
    EXPECT_EQ(defines.CONNECTION_SERVER, "venue.local:3000");
    EXPECT_EQ(defines.IMAGE_SERVER, "img.venue.local");
    // No schema was set, so the default stays beside the overridden host.
    EXPECT_EQ(defines.IMAGE_SERVER_SCHEMA, "https");
    EXPECT_EQ(defines.TEST_CONNECTION_ID, 7);
    EXPECT_EQ(defines.CONNECTION_SERVER_SCHEMA, "https");
}

TEST(ApplicationDefines, TestConnectionIdNotANumber_KeepsDefault) {
    QTemporaryDir dir;
    QSettings settings(dir.filePath("bad.ini"), QSettings::IniFormat);
    // The fallback is the default 1, not the 0 that a failed QString::toInt returns.
    settings.setValue(Key(ApplicationDefines::kTestConnectionIdKey), "one");
    EXPECT_EQ(ApplicationDefines::FromSettings(settings).TEST_CONNECTION_ID, 1);
}

TEST(ApplicationDefines, SetCurrent_ReplacesProcessValues) {
    ApplicationDefines changed;
    changed.TEST_CONNECTION_STORECODE = "S9";
    ApplicationDefines::SetCurrent(changed);
    EXPECT_EQ(ApplicationDefines::Current().TEST_CONNECTION_STORECODE, "S9");
    // Current() is shared by the whole process, so the defaults go back before other tests run.
    ApplicationDefines::SetCurrent(ApplicationDefines{});
    EXPECT_EQ(ApplicationDefines::Current().TEST_CONNECTION_STORECODE, "Jovanta001");
}

} // namespace
} // namespace Jovanta::Testing
