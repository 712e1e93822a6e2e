/*
 * Serves an error's text from a static literal if it has one, else from the shared message; an
 * error made from a literal has an empty path.
 */
#include "platform/Error.h"

namespace platform {

Error::Error(std::string message, std::string path, std::optional<int> code)
    : m_owned(std::make_shared<const Owned>(Owned{std::move(message), std::move(path)})),
      m_code(code) {}

const char* Error::what() const noexcept {
    if (m_static) return m_static;
    return m_owned ? m_owned->message.c_str() : "";
}

const std::string& Error::Path() const noexcept {
    static const std::string kNone;
    return m_owned ? m_owned->path : kNone;
}

}  // namespace platform
