#pragma once
// The program's own exception family: a base that carries the name of the failing operation
// ("CPicture.LoadFromFile") and four kinds that say what went wrong. Thrown and caught by value;
// handlers catch each kind by its own type (OutOfMemoryException, DecodeException, FIOException).
//
// The message is not owned: it must be a string literal (or otherwise outlive every copy).

class Exception {
public:
    explicit Exception(const char* message = nullptr) : m_message(message) {}
    Exception(const Exception&) = default;
    Exception& operator=(const Exception&) = default;
    virtual ~Exception() = default;

    // The message, or "Exception." when there is none.
    virtual const char* GetMessageText() const;

private:
    const char* m_message;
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
