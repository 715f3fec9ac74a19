// GLib names a structure field "signals", which Qt defines as a keyword: libsecret comes first.
#include "foundation/SecretStoreLibrary.h"

#include "foundation/ProxyPassword.h"

#include "PrivateSecretService.h"

#include <gtest/gtest.h>

// The first entry differs from the second only in the port, from the third only in the user, and
// from the fourth in host and user. The fourth also has no user name and a password outside ASCII.
TEST(ProxyPassword, KeepsOnePasswordPerProxyAddressAndUser)
{
    PrivateSecretService store;
    ASSERT_TRUE(store.isReady());
    const struct {
        QString address;
        QString user;
        QString password;
    } entries[] = {
        { QStringLiteral("proxy.example:3128"), QStringLiteral("me"), QStringLiteral("first") },
        { QStringLiteral("proxy.example:8080"), QStringLiteral("me"), QStringLiteral("second") },
        { QStringLiteral("proxy.example:3128"), QStringLiteral("you"), QStringLiteral("third") },
        { QStringLiteral("other.example:3128"), QString(), QStringLiteral("fourth \u00e4") },
    };
    for (const auto& e : entries) {
        const ProxyPassword::Answer kept = ProxyPassword::keep(e.address, e.user, e.password);
        ASSERT_TRUE(kept.reached) << qPrintable(kept.error);
    }
    // Read back only after all four are stored, so that an entry overwriting an earlier one would
    // show up.
    for (const auto& e : entries) {
        const ProxyPassword::Answer answer = ProxyPassword::lookup(e.address, e.user);
        EXPECT_TRUE(answer.reached);
        EXPECT_EQ(answer.password, e.password);
    }
    // Keeping a password again under the same address and user replaces the old one.
    EXPECT_TRUE(ProxyPassword::keep(entries[0].address, entries[0].user, QStringLiteral("replaced")).reached);
    EXPECT_EQ(ProxyPassword::lookup(entries[0].address, entries[0].user).password, QStringLiteral("replaced"));
    // Keeping an empty password succeeds too, and a lookup then finds no password.
    EXPECT_TRUE(ProxyPassword::keep(entries[0].address, entries[0].user, QString()).reached);
    EXPECT_EQ(ProxyPassword::lookup(entries[0].address, entries[0].user).password, QString());
    // Same host and user on another port: it must survive the replacing and emptying of the first
    // entry.
    EXPECT_EQ(ProxyPassword::lookup(entries[1].address, entries[1].user).password, entries[1].password);
}

TEST(ProxyPassword, ABusWithoutASecretStoreIsNotReached)
{
    PrivateSecretService bus(PrivateSecretService::Store::Missing);
    ASSERT_TRUE(bus.isReady());
    const ProxyPassword::Answer kept
        = ProxyPassword::keep(QStringLiteral("proxy.example:3128"), QStringLiteral("me"), QStringLiteral("pw"));
    EXPECT_FALSE(kept.reached);
    EXPECT_FALSE(kept.error.isEmpty());
    const ProxyPassword::Answer found
        = ProxyPassword::lookup(QStringLiteral("proxy.example:3128"), QStringLiteral("me"));
    EXPECT_FALSE(found.reached);
    // An empty password alone does not tell a store that was not reached from one without an
    // entry; callers have to look at reached.
    EXPECT_EQ(found.password, QString());
}

// Without a usable client library the store counts as not reached, and the error says what failed to load.
TEST(ProxyPassword, AClientLibraryThatCannotBeLoadedIsNotReached)
{
    // The store is running, so a failure below can come only from the library.
    PrivateSecretService store;
    ASSERT_TRUE(store.isReady());
    // The first name fails on opening. The second opens, but lacks the functions needed, so its
    // error names the first one missed instead of the file.
    const struct {
        const char* fileName;
        const char* errorNames;
    } cases[] = {
        { "libsecret-absent.so.0", "libsecret-absent.so.0" },
        { "libz.so.1", "g_main_context_new" }, // a library, but not the store's
    };
    for (const auto& c : cases) {
        // Passed explicitly to keep and lookup below; the overloads without a library, used at the
        // end, go to the real one.
        const SecretStoreLibrary library(c.fileName);
        EXPECT_FALSE(library.isLoaded()) << c.fileName;
        const ProxyPassword::Answer kept = ProxyPassword::keep(
            library, QStringLiteral("proxy.example:3128"), QStringLiteral("me"), QStringLiteral("pw"));
        EXPECT_FALSE(kept.reached) << c.fileName;
        EXPECT_TRUE(kept.error.contains(QLatin1String(c.errorNames))) << qPrintable(kept.error);
        const ProxyPassword::Answer found
            = ProxyPassword::lookup(library, QStringLiteral("proxy.example:3128"), QStringLiteral("me"));
        EXPECT_FALSE(found.reached) << c.fileName;
        // Both calls report the library's own load error, so the texts are equal.
        EXPECT_EQ(found.error, kept.error);
    }
    // The real store was never asked: the same proxy has no password there.
    const ProxyPassword::Answer real
        = ProxyPassword::lookup(QStringLiteral("proxy.example:3128"), QStringLiteral("me"));
    // Reached together with an empty password means that the store answered and holds no entry.
    EXPECT_TRUE(real.reached) << qPrintable(real.error);
    EXPECT_EQ(real.password, QString());
}
