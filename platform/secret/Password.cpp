/*
 * Builds a password value from typed or stored text, and turns it back into storable text through
 * a SecretStore.
 */
#include "platform/secret/Password.h"

namespace platform::secret {

Password Password::FromClear(std::string clear) {
    Password password;
    password.m_clear = std::move(clear);
    return password;
}

Password Password::FromStored(std::string_view stored, SecretStore& store) {
    Unprotected result = store.Unprotect(stored);
    Password password;
    switch (result.recovery) {
        case Recovery::Empty:
            break;
        case Recovery::Unsealed:
        case Recovery::Clear:
            password.m_clear = std::move(result.password);
            break;
        case Recovery::Unrecoverable:
            password.m_unrecoverable = std::string(stored);
            break;
    }
    return password;
}

std::string Password::Stored(SecretStore& store) const {
    // This check must come first: m_clear is empty for an unrecoverable value, so Protect would
    // return an empty text and the stored one would be lost on saving.
    if (IsUnrecoverable()) return m_unrecoverable;
    return store.Protect(m_clear);
}

}  // namespace platform::secret
