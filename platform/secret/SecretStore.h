#pragma once
// Protected passwords. A password that a file keeps is stored as "enc1:" followed by the
// Base64 text (RFC 4648, no line breaks) of a random nonce and the password sealed with an
// authenticated cipher under a random per-user key. The key lives in a file that only its
// owner can read, created on the first protection; whoever lacks that key cannot read the
// password, and a damaged text never unseals.
//
// The cipher gives a new text on every call, yet an unchanged project must save to the same
// bytes. So a store remembers, for the run, one text per password: the text it last made or
// unsealed for it; protecting that password again gives the same text.
//
// Nothing here writes a password anywhere: not to a log, an error message or standard output.
// Thread-safe: the publish worker unprotects while the user-interface thread may protect.

#include "platform/Error.h"

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace platform::secret {

// The prefix that marks a protected text; a stored value without it is a clear password
// written by an older version.
inline constexpr std::string_view kProtectedPrefix = "enc1:";

// Protection failed: no key could be made or read. The message names the key file, never
// the password; Path() is the key file once there is one, and Code() the errno value when the
// file could not be created.
class SecretError : public platform::Error {
public:
    explicit SecretError(std::string message, std::string keyPath = {},
                         std::optional<int> code = std::nullopt)
        : platform::Error(std::move(message), std::move(keyPath), code) {}
};

// What a stored value turned out to be.
enum class Recovery {
    Empty,          // an empty value: no password
    Unsealed,       // a protected text that this user's key opened
    Clear,          // no prefix: a clear password of an older version, taken as it is
    Unrecoverable,  // a protected text that does not open here (another user's key, damage)
};

struct Unprotected {
    Recovery recovery = Recovery::Empty;
    // The clear password; empty for Empty and Unrecoverable.
    std::string password;
};

// The key file of the current user: $XDG_CONFIG_HOME/brimvale/key when that variable holds an
// absolute path, else $HOME/.config/brimvale/key (Windows form). Throws SecretError when
// neither variable gives a folder.
std::string DefaultKeyPath();

class SecretStore {
public:
    // A store over the key file at a Windows-form path; nothing is read until first use.
    explicit SecretStore(std::string keyPath);
    ~SecretStore();
    SecretStore(const SecretStore&) = delete;
    SecretStore& operator=(const SecretStore&) = delete;

    const std::string& KeyPath() const { return m_keyPath; }

    // The stored form of a password: empty for an empty password, else the protected text,
    // the same text for the same password for the life of the store. Creates the key file
    // (mode 0600, its folders as needed) on first use. Throws SecretError when the key file
    // cannot be created or holds no valid key.
    std::string Protect(std::string_view password);

    // Reads a stored value. Never throws for a bad value: a protected text that does not
    // open is Unrecoverable, and a missing key file is never created here.
    Unprotected Unprotect(std::string_view stored);

private:
    using Key = std::array<std::uint8_t, 32>;
    // What a missing key file leads to: a new key (protecting), or no key (unprotecting).
    enum class MissingKey { Create, None };
    // The key, loaded once.
    const Key* LoadKey(MissingKey missing);

    std::string m_keyPath;
    std::mutex m_mutex;
    std::optional<Key> m_key;
    std::map<std::string, std::string> m_textForPassword;
};

// The store over DefaultKeyPath(), made on first use and kept for the run. Throws SecretError
// when there is no key path.
SecretStore& DefaultStore();

}  // namespace platform::secret
