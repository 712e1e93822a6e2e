#pragma once
// A password as settings hold it between a file and the user: the clear password the user
// typed or that a stored value unprotected to, or, for a stored value that does not open here
// (another user's key, a damaged text), that stored text alone. An unrecoverable password is
// never handed out as a password: Clear() is empty, and Stored() gives the text back unchanged
// so the file keeps it until the user types a new one.
//
// A value type; copies share nothing. The clear text lives in memory only.

#include "platform/secret/SecretStore.h"

#include <string>
#include <string_view>

namespace platform::secret {

class Password {
public:
    // No password.
    Password() = default;
    // A password the user typed.
    static Password FromClear(std::string clear);
    // A value read from a file: empty, protected or an older clear password.
    static Password FromStored(std::string_view stored, SecretStore& store = DefaultStore());

    bool IsEmpty() const { return m_clear.empty() && m_unrecoverable.empty(); }
    // True for a protected value that could not be opened; the user must type it again.
    bool IsUnrecoverable() const { return !m_unrecoverable.empty(); }
    // The clear password; empty when there is none or it is unrecoverable.
    const std::string& Clear() const { return m_clear; }
    // The text to store: the protected form of the clear password, or the unrecoverable text
    // as it was read. Throws SecretError when protection fails.
    std::string Stored(SecretStore& store = DefaultStore()) const;

    friend bool operator==(const Password&, const Password&) = default;

private:
    std::string m_clear;
    std::string m_unrecoverable;
};

}  // namespace platform::secret
