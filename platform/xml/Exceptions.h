#pragma once
// The two failures of the XML layer. CXmlException is what a document or a lookup gets wrong
// (a parse error, a missing child, an index past the end, a character XML cannot hold);
// CComError stands for a failure of the DOM itself, which callers treat as fatal for the
// program. Neither is used for a file that cannot be written: that is platform::fs::IoError.
// Both are platform::Error: Code() is the XML layer's code (always 0) or the COM result.

#include "platform/Error.h"

#include <cstdint>
#include <string>

namespace platform::xml {

class CXmlException : public platform::Error {
public:
    // The path is the document's file when the failure concerns one.
    explicit CXmlException(std::string message, int code = 0, std::string path = {})
        : platform::Error(std::move(message), std::move(path), code) {}

    int GetCode() const { return *Code(); }
    std::string GetMessage() const { return what(); }
};

class CComError : public platform::Error {
public:
    // The result codes the binding raises.
    static constexpr std::int32_t kPointer = static_cast<std::int32_t>(0x80004003u);
    static constexpr std::int32_t kOutOfMemory = static_cast<std::int32_t>(0x8007000Eu);

    explicit CComError(std::int32_t code);

    std::int32_t Error() const { return *Code(); }
};

}  // namespace platform::xml
