/*
 * Covers the in-memory credential store, which keeps a session copy and a persisted copy of a
 * value. Its results are ready at once, so StatusOf reads them without an event loop. The tests
 * follow both copies while the store is reachable and after SetReachable(false), when Set changes
 * the session copy alone.
 */
#include "jovanta/platform/MemoryCredentialStore.h"

#include <gtest/gtest.h>

namespace Jovanta::Platform {
namespace {

CredentialStatus StatusOf(const CredentialStore::Result& result) {
    // EXPECT, because ASSERT needs a function that returns void.
    EXPECT_TRUE(result.isReady());
    return result.value();
}

TEST(MemoryCredentialStore, Reachable_SetLoadRemove_SessionAndPersistentCopiesFollow) {
    MemoryCredentialStore store;
    EXPECT_EQ(StatusOf(store.Load("password")), CredentialStatus::NotFound);
    EXPECT_EQ(store.Get("password"), "");

    EXPECT_EQ(StatusOf(store.Set("password", "pa55")), CredentialStatus::Ok);
    EXPECT_EQ(store.Get("password"), "pa55");
    EXPECT_EQ(store.Persisted("password"), "pa55");

    EXPECT_EQ(StatusOf(store.Remove("password")), CredentialStatus::Ok);
    EXPECT_EQ(store.Get("password"), "");
    EXPECT_EQ(store.Persisted("password"), std::nullopt);
    EXPECT_EQ(StatusOf(store.Remove("password")), CredentialStatus::NotFound);
}

TEST(MemoryCredentialStore, Unreachable_Set_KeptForTheSessionOnly) {
    MemoryCredentialStore store;
    ASSERT_EQ(StatusOf(store.Set("password", "old")), CredentialStatus::Ok);
    store.SetReachable(false);
    EXPECT_EQ(StatusOf(store.Set("password", "new")), CredentialStatus::Unavailable);
    EXPECT_EQ(store.Get("password"), "new");
    EXPECT_EQ(store.Persisted("password"), "old");
    EXPECT_EQ(StatusOf(store.Load("password")), CredentialStatus::Unavailable);
    // The failed Load does not bring the persisted "old" back over the newer session value.
    EXPECT_EQ(store.Get("password"), "new");
    EXPECT_EQ(StatusOf(store.Remove("password")), CredentialStatus::Unavailable);
    EXPECT_EQ(store.Get("password"), "");
}

} // namespace
} // namespace Jovanta::Platform
