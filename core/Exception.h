#pragma once
// The program's own exception family: a base that carries the name of the failing operation
// ("CPicture.LoadFromFile") and four kinds that say what went wrong. Thrown and caught by value;
// handlers catch each kind by its own type (OutOfMemoryException, DecodeException, FIOException).
// The family stands on the program's error root (platform/Error.h), so a catch-all boundary
// catches it there too: what() is the message text, and there is neither a code nor a path.
//
// The message is not owned: it must be a string literal (or otherwise outlive every copy).
// Copying copies the pointer, and making one allocates nothing, so an OutOfMemoryException can
// be thrown when memory has run out.

#include "platform/Error.h"

class Exception : public platform::Error {
public:
    explicit Exception(const char* message = nullptr) noexcept
        : platform::Error(StaticText{message ? message : kNoMessage}) {}
    Exception(const Exception&) = default;
    Exception& operator=(const Exception&) = default;
    ~Exception() override = default;

    // The message, or "Exception." when there is none.
    virtual const char* GetMessageText() const;

private:
    static constexpr const char* kNoMessage = "Exception.";
};

// Allocating a buffer or an image failed.
class OutOfMemoryException : public Exception {
public:
    using Exception::Exception;
};

// A file is missing or unreadable.
class FIOException : public Exception {
public:
    using Exception::Exception;
};

// The bytes do not decode as a picture, or the decoded size is invalid.
class DecodeException : public Exception {
public:
    using Exception::Exception;
};

// Creating the bitmap into which a decoded picture is rendered failed.
class ApplyResourceException : public Exception {
public:
    using Exception::Exception;
};
