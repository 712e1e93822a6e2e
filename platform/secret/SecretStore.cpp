/*
 * Seals passwords into prefixed Base64 text and opens them again with libsodium's secretbox, under
 * one key read from or created in a key file. Protect and Unprotect both take the mutex before
 * they call LoadKey or touch the map from password to text, which they share. Protect may create
 * the key file, while Unprotect works only with a key that already exists and reports failure as a
 * Recovery value.
 */
#include "platform/secret/SecretStore.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"

#include <sodium.h>

#include <cstdlib>
#include <vector>

namespace platform::secret {

namespace {

// Key is declared in the header without sodium, and secretbox reads this many bytes from it, so
// the two sizes must agree.
static_assert(crypto_secretbox_KEYBYTES == 32, "key size of the key file");

// The static runs sodium_init once and keeps its result, so after a failure each later call throws
// too. A result of 1 means already initialised and passes.
void InitSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw SecretError("the cryptography library could not be initialised");
}

std::string ToBase64(const std::vector<unsigned char>& bytes) {
    std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    text.resize(text.size() - 1);  // the terminating NUL
    return text;
}

std::optional<std::vector<unsigned char>> FromBase64(std::string_view text) {
    // An upper bound for the decoded size: 64 characters give room for 51 bytes, of which at most
    // 48 are used.
    std::vector<unsigned char> bytes(text.size() / 4 * 3 + 3);
    std::size_t length = 0;
    const char* end = nullptr;
    // Because an end pointer is passed, sodium stops at a foreign character without failing;
    // comparing end with the end of the text refuses trailing characters.
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length,
                          &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size()) {
        return std::nullopt;
    }
    bytes.resize(length);
    return bytes;
}

// The folder of a Windows-form path (before its last backslash).
std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

std::string DefaultKeyPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // An empty or relative value counts as unset, and HOME is tried next.
    if (config && config[0] == '/') {
        return platform::fs::Join(platform::fs::FromNative(config), "brimvale\\key");
    }
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') {
        return platform::fs::Join(platform::fs::FromNative(home), ".config\\brimvale\\key");
    }
    throw SecretError("no folder for the key file: neither XDG_CONFIG_HOME nor HOME is set");
}

SecretStore::SecretStore(std::string keyPath) : m_keyPath(std::move(keyPath)) {}

SecretStore::~SecretStore() {
    if (m_key) sodium_memzero(m_key->data(), m_key->size());
}

// The caller must hold m_mutex. The returned pointer stays valid for the life of the store, since
// m_key is never reset once set.
const SecretStore::Key* SecretStore::LoadKey(MissingKey missing) {
    if (m_key) return &*m_key;
    InitSodium();
    // Two rounds settle a race: if CreatePrivateFile reports that the file already exists, the
    // second round reads the other process's key instead of replacing it.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // One byte past the key size tells a longer file from a key without reading the
        // rest, however large it claims to be.
        if (auto bytes = platform::fs::ReadFileHead(m_keyPath, std::tuple_size_v<Key> + 1)) {
            // A file of 31 bytes, or one cut off at 33, is refused and left as it is; replacing it
            // would make texts sealed under another key unreadable.
            if (bytes->size() != std::tuple_size_v<Key>) {
                sodium_memzero(bytes->data(), bytes->size());
                if (missing == MissingKey::None) return nullptr;
                throw SecretError("the key file " + m_keyPath + " does not hold a valid key",
                                  m_keyPath);
            }
            Key key;
            std::copy(bytes->begin(), bytes->end(), key.begin());
            sodium_memzero(bytes->data(), bytes->size());
            m_key = key;
            sodium_memzero(key.data(), key.size());
            return &*m_key;
        }
        if (missing == MissingKey::None) return nullptr;
        platform::fs::CreateFolders(FolderOf(m_keyPath));
        Key key;
        randombytes_buf(key.data(), key.size());
        bool created = false;
        try {
            created = platform::fs::CreatePrivateFile(m_keyPath, key.data(), key.size());
        } catch (const platform::fs::IoError& e) {
            sodium_memzero(key.data(), key.size());
            throw SecretError(std::string("the key file could not be created: ") + e.what(),
                              m_keyPath, e.Code());
        }
        if (created) {
            m_key = key;
            sodium_memzero(key.data(), key.size());
            return &*m_key;
        }
        // Another process made the file first: read its key on the next round.
        sodium_memzero(key.data(), key.size());
    }
    throw SecretError("the key file " + m_keyPath + " cannot be read", m_keyPath);
}

std::string SecretStore::Protect(std::string_view password) {
    if (password.empty()) return std::string();
    std::lock_guard lock(m_mutex);
    auto known = m_textForPassword.find(std::string(password));
    if (known != m_textForPassword.end()) return known->second;

    const Key* key = LoadKey(MissingKey::Create);
    // Layout: nonce, then tag and ciphertext. An 8-byte password gives 24 + 16 + 8 = 48 bytes,
    // thus 64 Base64 characters and 69 with the prefix.
    std::vector<unsigned char> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES +
                                      password.size());
    unsigned char* nonce = sealed.data();
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(sealed.data() + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(password.data()), password.size(),
                          nonce, key->data());
    std::string text = std::string(kProtectedPrefix) + ToBase64(sealed);
    m_textForPassword[std::string(password)] = text;
    return text;
}

Unprotected SecretStore::Unprotect(std::string_view stored) {
    if (stored.empty()) return {Recovery::Empty, {}};
    if (stored.substr(0, kProtectedPrefix.size()) != kProtectedPrefix) {
        return {Recovery::Clear, std::string(stored)};
    }
    auto sealed = FromBase64(stored.substr(kProtectedPrefix.size()));
    // Anything under 40 bytes cannot hold nonce and tag, and would make the size subtraction below
    // wrap around.
    if (!sealed || sealed->size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
        return {Recovery::Unrecoverable, {}};
    }
    std::lock_guard lock(m_mutex);
    const Key* key = nullptr;
    try {
        key = LoadKey(MissingKey::None);
    } catch (const SecretError&) {
        key = nullptr;
    }
    if (!key) return {Recovery::Unrecoverable, {}};
    std::string password(sealed->size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES,
                         '\0');
    // The tag is checked before decrypting, so a wrong key or a changed byte ends here.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(password.data()),
                                   sealed->data() + crypto_secretbox_NONCEBYTES,
                                   sealed->size() - crypto_secretbox_NONCEBYTES, sealed->data(),
                                   key->data()) != 0) {
        return {Recovery::Unrecoverable, {}};
    }
    if (password.empty()) return {Recovery::Unrecoverable, {}};  // we never seal an empty one
    // Replaces any earlier text for this password: after unsealing A and then B for the same
    // password, Protect returns B.
    m_textForPassword[password] = std::string(stored);
    return {Recovery::Unsealed, std::move(password)};
}

SecretStore& DefaultStore() {
    // If DefaultKeyPath throws, the static stays unconstructed and the next call tries again.
    static SecretStore store(DefaultKeyPath());
    return store;
}

}  // namespace platform::secret
