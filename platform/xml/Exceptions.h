#pragma once
// The two failures of the XML layer. CXmlException is what a document or a lookup gets wrong
// (a parse error, a missing child, an index past the end, a character XML cannot hold);
// CComError stands for a failure of the DOM itself, which callers treat as fatal for the
// program. Neither is used for a file that cannot be written: that is platform::fs::IoError.

#include <cstdint>
#include <exception>
#include <string>

namespace platform::xml {

class CXmlException : public std::exception {
public:
    explicit CXmlException(std::string message, int code = 0)
        : m_code(code),
          m_message(std::move(message)) {}

    int GetCode() const { return m_code; }
    std::string GetMessage() const { return m_message; }
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    int m_code;
    std::string m_message;
};

class CComError : public std::exception {
public:
    // The result codes the binding raises.
    static constexpr std::int32_t kPointer = static_cast<std::int32_t>(0x80004003u);
    static constexpr std::int32_t kOutOfMemory = static_cast<std::int32_t>(0x8007000Eu);

    explicit CComError(std::int32_t code);

    std::int32_t Error() const { return m_code; }
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::int32_t m_code;
    std::string m_message;
};

}  // namespace platform::xml
