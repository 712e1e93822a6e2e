#pragma once
// The root of every exception the program throws: the system's exception family
// (core/Exception.h), the XML layer's CXmlException and CComError, and the platform's own
// failures (fs::IoError, imaging::DecodeError, resources::ResourceError, secret::SecretError,
// gfx::FontError, the toolkit's MissingResource). A catch-all boundary catches it first and shows
// its message through the message-box helpers of core/MessageBoxes.h; the operations that have
// boxes of their own (the EM051-EM059 triples, the viewer's picture errors) go on catching
// their own types before any boundary sees them.
//
// Besides the message an error carries, where the failure has them, the failing layer's own
// code (an errno value, a COM result, the XML layer's code, a FreeType error) and the file or
// folder concerned, in the program's Windows form (see fs/Path.h).
//
// Copies share the owned message and path, so copying never throws; a literal message is not
// copied at all, so an error about memory running out can be made without allocating.

#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class Error : public std::exception {
public:
    // What went wrong, in the words of the layer that found it. Never null.
    const char* what() const noexcept override;
    // The failing layer's code; nullopt when it gave none.
    std::optional<int> Code() const noexcept { return m_code; }
    // The file or folder concerned; empty when there is none.
    const std::string& Path() const noexcept;

protected:
    explicit Error(std::string message, std::string path = {},
                   std::optional<int> code = std::nullopt);

    // A message that outlives every copy of the error (a string literal); it is not copied.
    struct StaticText {
        const char* text;
    };
    explicit Error(StaticText message) noexcept : m_static(message.text) {}

private:
    struct Owned {
        std::string message;
        std::string path;
    };
    const char* m_static = nullptr;
    std::shared_ptr<const Owned> m_owned;
    std::optional<int> m_code;
};

}  // namespace platform
