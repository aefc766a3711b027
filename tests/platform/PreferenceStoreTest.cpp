/*
 * Holds the in-memory and the settings-file preference stores to one shared contract, then checks
 * that the settings file outlives the object that wrote it. The contract test is run per store
 * kind: a factory in the test parameter builds the store, and the test sees it only through the
 * PreferenceStore interface.
 */
#include "jovanta/platform/PreferenceStore.h"

#include "jovanta/platform/MemoryPreferenceStore.h"
#include "jovanta/platform/SettingsPreferenceStore.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <QTemporaryDir>
#include <string>

namespace Jovanta::Platform {
namespace {

struct StoreKind {
    std::string name;
    // Gets the test's own temporary directory; the memory store ignores it, the settings store
    // puts its file there.
    std::function<std::unique_ptr<PreferenceStore>(const QString& dir)> make;
    friend void PrintTo(const StoreKind& kind, std::ostream* out) { *out << kind.name; }
};

class PreferenceStoreContract : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_store = GetParam().make(m_dir.path());
    }
    // Declared before the store so that it is destroyed after it: the directory still exists while
    // the store is being destroyed.
    QTemporaryDir m_dir;
    std::unique_ptr<PreferenceStore> m_store;
};

TEST_P(PreferenceStoreContract, Entries_SetGetDelete_BehaveLikeAKeyValueStore) {
    PreferenceStore& store = *m_store;
    EXPECT_EQ(store.GetString("store_code"), "");
    // A missing key and a stored empty string both read as "", so HasKey is what tells them apart;
    // the "empty" entry below checks the other side.
    EXPECT_FALSE(store.HasKey("store_code"));

    store.SetString("store_code", "Jovanta001");
    // Non-ASCII text, a full-width space and a line break must come back unchanged, also from a
    // store that writes to a text file.
    store.SetString("label", "店舗　コード\n二行目");
    store.SetString("empty", "");
    EXPECT_EQ(store.GetString("store_code"), "Jovanta001");
    EXPECT_EQ(store.GetString("label"), "店舗　コード\n二行目");
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty"), "");

    store.SetString("store_code", "Other002");
    EXPECT_EQ(store.GetString("store_code"), "Other002");
    store.DeleteKey("store_code");
    // Deleting a key that was never set must be harmless and leave the other entries alone.
    store.DeleteKey("never_set");
    EXPECT_FALSE(store.HasKey("store_code"));
    EXPECT_EQ(store.GetString("store_code"), "");
    EXPECT_TRUE(store.HasKey("label"));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PreferenceStoreContract,
    testing::Values(StoreKind{"Memory",
                              [](const QString&) -> std::unique_ptr<PreferenceStore> {
                                  return std::make_unique<MemoryPreferenceStore>();
                              }},
                    StoreKind{"Settings",
                              [](const QString& dir) -> std::unique_ptr<PreferenceStore> {
                                  return std::make_unique<SettingsPreferenceStore>(
                                      dir + QStringLiteral("/prefs.ini"));
                              }}),
    [](const auto& info) { return info.param.name; });

TEST(SettingsPreferenceStore, WrittenByOneInstance_ReadByTheNext_SameValues) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.path() + QStringLiteral("/prefs.ini");
    {
        // The inner block destroys the first store before the file is opened again, so the second
        // one can get the values from the file only.
        SettingsPreferenceStore store(path);
        store.SetString("store_code", "Jovanta001");
        store.SetString("deleted", "x");
        store.DeleteKey("deleted");
    }
    SettingsPreferenceStore reopened(path);
    EXPECT_EQ(reopened.GetString("store_code"), "Jovanta001");
    EXPECT_FALSE(reopened.HasKey("deleted"));
}

} // namespace
} // namespace Jovanta::Platform
