/*
 * Tests sealing passwords into text and getting them back under a key file kept per user. Protect
 * creates the key when it first needs one and returns "enc1:" text; Unprotect reports through
 * Recovery whether a stored value was empty, clear, unsealed or unrecoverable. Password sits on
 * top and decides what is written back to a project. A second SecretStore on the same path stands
 * for the next run of the program, since a store remembers the texts it has made or read. Stores
 * share nothing but the key file.
 */
#include "platform/secret/SecretStore.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/secret/Password.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = platform::fs;
namespace secret = platform::secret;
using secret::Recovery;

class SecretStoreFixture : public ::testing::Test {
protected:
    void SetUp() override { m_folder = fs::MakeTempFolder("BVsecret"); }
    void TearDown() override { fs::RemoveTree(m_folder); }
    // The user name becomes a folder, so "a" and "b" get separate keys within one temporary
    // folder. The folders below it do not exist until something creates them.
    std::string KeyPath(const char* user) const {
        return fs::Join(m_folder, std::string(user) + "\\brimvale\\key");
    }
    std::string m_folder;
};

TEST_F(SecretStoreFixture, RoundTripThroughTheStoredText) {
    const std::string password = "s3cret p\xC3\xA4ss";
    std::string text;
    {
        // The writer goes out of scope before the reader is made, so the text and the key file are
        // all that the reader has to work with.
        secret::SecretStore writer(KeyPath("a"));
        text = writer.Protect(password);
    }
    ASSERT_EQ(text.rfind("enc1:", 0), 0u) << "protected text keeps its prefix";
    EXPECT_EQ(text.find(password), std::string::npos);
    EXPECT_EQ(text.find("s3cret"), std::string::npos);
    // The search starts at 5, the length of "enc1:", because the colon is not in the Base64
    // alphabet.
    EXPECT_EQ(text.find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=", 5),
              std::string::npos)
        << "Base64 after the prefix, no line breaks";

    // A fresh store (the next run) over the same key opens it.
    secret::SecretStore reader(KeyPath("a"));
    secret::Unprotected result = reader.Unprotect(text);
    EXPECT_EQ(result.recovery, Recovery::Unsealed);
    EXPECT_EQ(result.password, password);
}

TEST_F(SecretStoreFixture, EmptyStaysEmptyAndMakesNoKey) {
    secret::SecretStore store(KeyPath("a"));
    EXPECT_EQ(store.Protect(""), "");
    EXPECT_EQ(store.Unprotect("").recovery, Recovery::Empty);
    // An empty password needs no sealing, so neither call has a reason to create a key.
    EXPECT_FALSE(fs::FileExists(KeyPath("a")));
}

TEST_F(SecretStoreFixture, SamePasswordGivesSameTextWithinARun) {
    secret::SecretStore store(KeyPath("a"));
    std::string first = store.Protect("pw");
    EXPECT_EQ(store.Protect("pw"), first);
    // The repeat above returns the remembered text. This line guards against a store that
    // remembers one text and returns it for a different password.
    EXPECT_NE(store.Protect("other"), first);

    // The next run makes a new text for the same password, but a text it read back is what
    // it writes again, so an unchanged project saves to the same bytes.
    secret::SecretStore nextRun(KeyPath("a"));
    // This read is what teaches the new store the text. Without it, Protect would seal "pw" afresh
    // and the comparison below would fail.
    ASSERT_EQ(nextRun.Unprotect(first).password, "pw");
    EXPECT_EQ(nextRun.Protect("pw"), first);
}

// Neither store has read the other's text, so each has to seal for itself, and the same key and
// password still give different texts.
TEST_F(SecretStoreFixture, FreshProtectionsDiffer) {
    secret::SecretStore one(KeyPath("a"));
    secret::SecretStore two(KeyPath("a"));
    EXPECT_NE(one.Protect("pw"), two.Protect("pw")) << "a random nonce per protection";
}

TEST_F(SecretStoreFixture, KeyFileIsPrivateAndKept) {
    secret::SecretStore store(KeyPath("a"));
    store.Protect("pw");
    // std::filesystem needs the native form of the path, not the backslash form used by the
    // platform functions.
    auto native = fs::ToNative(KeyPath("a")).value();
    auto status = std::filesystem::status(native);
    // Masking leaves the nine read, write and execute bits, so the mode must be exactly 0600, with
    // nothing for group or others.
    EXPECT_EQ(status.permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(fs::FileSize(KeyPath("a")).value(), 32u);

    auto before = fs::ReadFile(KeyPath("a")).value();
    secret::SecretStore another(KeyPath("a"));
    // A store with no memory of the first has to seal this password, so it needs the key and must
    // take the existing one.
    another.Protect("different");
    EXPECT_EQ(fs::ReadFile(KeyPath("a")).value(), before) << "an existing key is never replaced";
}

TEST_F(SecretStoreFixture, StoresRacingToCreateTheKeyAgree) {
    std::vector<std::string> texts(8);
    {
        std::vector<std::unique_ptr<secret::SecretStore>> stores;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // Constructing a store makes no key, so creation happens in the Protect calls and the
            // threads really compete for it.
            stores.push_back(std::make_unique<secret::SecretStore>(KeyPath("a")));
        }
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // The index is captured by value because the loop goes on changing it. Each thread
            // writes its own element of a vector that is not resized, so no lock is needed.
            threads.emplace_back([&, i] { texts[i] = stores[i]->Protect("pw"); });
        }
        for (auto& t : threads) t.join();
    }
    secret::SecretStore reader(KeyPath("a"));
    // One key must open all eight texts. If a store had sealed with a key that another then
    // replaced, its text would fail here.
    for (const std::string& text : texts) EXPECT_EQ(reader.Unprotect(text).password, "pw");
}

struct StoredCase {
    const char* name;
    std::string stored;
    Recovery recovery;
    std::string password;
};

class SecretUnprotect : public ::testing::TestWithParam<StoredCase> {};

TEST_P(SecretUnprotect, ClassifiesStoredValue) {
    std::string folder = fs::MakeTempFolder("BVsecret");
    {
        secret::SecretStore store(fs::Join(folder, "key"));
        // The key must exist before the stored value is judged; otherwise a missing key could
        // explain an Unrecoverable result and the cases would prove nothing about the text.
        store.Protect("makes the key");
        secret::Unprotected result = store.Unprotect(GetParam().stored);
        EXPECT_EQ(result.recovery, GetParam().recovery);
        EXPECT_EQ(result.password, GetParam().password);
    }
    fs::RemoveTree(folder);
}

// Anything without the "enc1:" prefix counts as an older clear password, even if it happens to be
// valid Base64. With the prefix, a value is never passed back as clear text: bad Base64, too few
// bytes ("AAAA" decodes to 3) and a long enough but false seal (64 characters decode to 48 bytes)
// all end as Unrecoverable with an empty password.
INSTANTIATE_TEST_SUITE_P(
    Cases, SecretUnprotect,
    ::testing::Values(
        StoredCase{"older_clear_password", "hunter2", Recovery::Clear, "hunter2"},
        StoredCase{"clear_that_looks_like_base64", "aGVsbG8=", Recovery::Clear, "aGVsbG8="},
        StoredCase{"prefix_without_data", "enc1:", Recovery::Unrecoverable, ""},
        StoredCase{"not_base64", "enc1:***", Recovery::Unrecoverable, ""},
        StoredCase{"too_short_for_a_seal", "enc1:AAAA", Recovery::Unrecoverable, ""},
        StoredCase{"forged_seal", "enc1:" + std::string(64, 'A'), Recovery::Unrecoverable, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SecretStoreFixture, AnotherUsersKeyIsUnrecoverableAndWrittenBackUnchanged) {
    secret::SecretStore userA(KeyPath("a"));
    std::string text = userA.Protect("ftp-pass");
    secret::SecretStore userB(KeyPath("b"));
    // Gives the second user a working key, so the failure below comes from the wrong key and not
    // from a missing one.
    userB.Protect("gives b a key");

    EXPECT_EQ(userB.Unprotect(text).recovery, Recovery::Unrecoverable);
    EXPECT_EQ(userB.Unprotect(text).password, "");

    secret::Password read = secret::Password::FromStored(text, userB);
    EXPECT_TRUE(read.IsUnrecoverable());
    EXPECT_EQ(read.Clear(), "");
    // Writing back the original text lets a project pass through a user who cannot open the
    // password and still work for the one who can.
    EXPECT_EQ(read.Stored(userB), text);

    // Once the user types the password again it is stored under the user's own key.
    secret::Password typed = secret::Password::FromClear("ftp-pass");
    std::string rewritten = typed.Stored(userB);
    EXPECT_NE(rewritten, text);
    EXPECT_EQ(userB.Unprotect(rewritten).password, "ftp-pass");
}

TEST_F(SecretStoreFixture, DamagedTextIsUnrecoverable) {
    secret::SecretStore store(KeyPath("a"));
    std::string text = store.Protect("pw");
    std::string damaged = text;
    // The middle lies past the prefix and before any padding. The swap always changes the
    // character and stays within the Base64 alphabet, so the text still decodes and the seal
    // itself has to detect the damage.
    char& c = damaged[damaged.size() / 2];
    c = c == 'A' ? 'B' : 'A';
    secret::SecretStore nextRun(KeyPath("a"));
    EXPECT_EQ(nextRun.Unprotect(damaged).recovery, Recovery::Unrecoverable);
    EXPECT_EQ(nextRun.Unprotect(text).recovery, Recovery::Unsealed);
}

TEST_F(SecretStoreFixture, MissingKeyIsUnrecoverableAndNotCreatedByReading) {
    std::string text = secret::SecretStore(KeyPath("a")).Protect("pw");
    // Reading must not create a key: a new one could not open this text anyway.
    secret::SecretStore elsewhere(KeyPath("nobody"));
    EXPECT_EQ(elsewhere.Unprotect(text).recovery, Recovery::Unrecoverable);
    EXPECT_FALSE(fs::FileExists(KeyPath("nobody")));
}

TEST_F(SecretStoreFixture, DamagedKeyFileRefusesToProtect) {
    fs::CreateFolders(fs::Join(m_folder, "a\\brimvale"));
    // Five bytes where a key has 32. Replacing the file would give up every text sealed with the
    // original key, so Protect throws instead, while Unprotect reports the problem without an
    // exception.
    fs::WriteFileAtomic(KeyPath("a"), "short");
    secret::SecretStore store(KeyPath("a"));
    EXPECT_THROW(store.Protect("pw"), secret::SecretError);
    EXPECT_EQ(store.Unprotect("enc1:" + std::string(64, 'A')).recovery, Recovery::Unrecoverable);
    EXPECT_EQ(fs::ReadTextFile(KeyPath("a")).value(), "short")
        << "a damaged key is left for the user";
}

// Key files of any size but the key's, made with ftruncate: the largest is sparse, so a store
// that read it whole would try to hold a terabyte.
struct KeyFileSize {
    const char* name;
    std::uint64_t size;
};

class SecretKeyFileSize : public SecretStoreFixture,
                          public ::testing::WithParamInterface<KeyFileSize> {};

// The sizes 31 and 33 sit on either side of the 32 bytes of a key, so a check for a minimum alone
// would let 33 through.
TEST_P(SecretKeyFileSize, IsAnUnrecoverableKeyWithoutReadingTheFile) {
    const std::uint64_t size = GetParam().size;
    ASSERT_TRUE(fs::CreateFolders(fs::Join(m_folder, "a\\brimvale")));
    const std::string native = fs::ToNative(KeyPath("a"))->string();
    {
        int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        // The result is kept so that the descriptor is closed before GTEST_SKIP leaves the
        // function.
        const int made = ::ftruncate(fd, static_cast<off_t>(size));
        ::close(fd);
        if (made != 0) GTEST_SKIP() << "this file system holds no file of " << size << " bytes";
    }

    secret::SecretStore store(KeyPath("a"));
    EXPECT_EQ(store.Unprotect("enc1:" + std::string(64, 'A')).recovery, Recovery::Unrecoverable);
    EXPECT_THROW(store.Protect("pw"), secret::SecretError);
    EXPECT_EQ(fs::FileSize(KeyPath("a")).value_or(0), size) << "the file is left as it was";
}

INSTANTIATE_TEST_SUITE_P(Secret, SecretKeyFileSize,
                         ::testing::Values(KeyFileSize{"empty", 0}, KeyFileSize{"one_short", 31},
                                           KeyFileSize{"one_long", 33},
                                           KeyFileSize{"twice_the_key", 64},
                                           KeyFileSize{"sparse_terabyte", std::uint64_t{1} << 40}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SecretStoreFixture, PasswordValuesFromEveryStoredForm) {
    secret::SecretStore store(KeyPath("a"));
    EXPECT_TRUE(secret::Password::FromStored("", store).IsEmpty());
    EXPECT_EQ(secret::Password::FromStored("", store).Stored(store), "");

    secret::Password legacy = secret::Password::FromStored("clear", store);
    EXPECT_EQ(legacy.Clear(), "clear");
    // A clear value from an older project is read as it is, and the next save turns it into sealed
    // text without the user doing anything.
    EXPECT_EQ(legacy.Stored(store).rfind("enc1:", 0), 0u)
        << "an older clear value is protected when written";

    std::string text = store.Protect("pw");
    secret::Password unsealed = secret::Password::FromStored(text, store);
    // Equality holds between a password read from sealed text and one typed in, although just the
    // first carries a stored text.
    EXPECT_EQ(unsealed, secret::Password::FromClear("pw"));
    EXPECT_EQ(unsealed.Stored(store), text);
}

// A relative XDG_CONFIG_HOME is ignored in favour of HOME, and with neither usable there is no
// path to return, so the call throws.
TEST(SecretKeyPath, FollowsXdgConfigHomeThenHome) {
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied because a later setenv or unsetenv may invalidate what getenv returned; after this
    // the pointers serve just to tell whether each variable was set.
    std::string savedXdg = oldXdg ? oldXdg : "";
    std::string savedHome = oldHome ? oldHome : "";

    ::setenv("XDG_CONFIG_HOME", "/cfg/x", 1);
    ::setenv("HOME", "/home/u", 1);
    EXPECT_EQ(secret::DefaultKeyPath(), "\\cfg\\x\\brimvale\\key");
    ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    EXPECT_EQ(secret::DefaultKeyPath(), "\\home\\u\\.config\\brimvale\\key");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(secret::DefaultKeyPath(), "\\home\\u\\.config\\brimvale\\key");
    ::unsetenv("HOME");
    EXPECT_THROW(secret::DefaultKeyPath(), secret::SecretError);

    // Both variables are unset at this point, so one that was absent at the start needs no
    // restoring.
    if (oldXdg) ::setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
    if (oldHome) ::setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
