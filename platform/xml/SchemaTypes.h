#pragma once
// The four value types of the typed element classes and their text forms, which are part of
// the file format and independent of the locale:
//   CSchemaString   the text itself
//   CSchemaInt      written "%li"-style; read as strtol reads a prefix, saturating at 32 bits
//   CSchemaFloat    written "%G" with a three-digit exponent (1.23457E+006); read as the
//                   longest prefix that is a decimal number, then narrowed to 32 bits
//   CSchemaBoolean  written "true" or "false"; read true exactly for "true" and "1"
// Each has a constructor from its value and one from a text.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::xml {

class CSchemaType {
public:
    virtual ~CSchemaType() = default;
    // The text form written into a document.
    virtual std::string ToString() const = 0;

protected:
    CSchemaType() = default;
    CSchemaType(const CSchemaType&) = default;
    CSchemaType& operator=(const CSchemaType&) = default;
};

class CSchemaString : public CSchemaType {
public:
    CSchemaString() = default;
    CSchemaString(std::string text) : m_value(std::move(text)) {}
    CSchemaString(const char* text) : m_value(text ? text : "") {}
    CSchemaString(std::string_view text) : m_value(text) {}

    std::string ToString() const override { return m_value; }
    const std::string& GetValue() const { return m_value; }
    operator const std::string&() const { return m_value; }

private:
    std::string m_value;
};

class CSchemaInt : public CSchemaType {
public:
    CSchemaInt() = default;
    CSchemaInt(std::int32_t value) : m_value(value) {}
    CSchemaInt(const std::string& text) : CSchemaInt(std::string_view(text)) {}
    CSchemaInt(const char* text) : CSchemaInt(std::string_view(text ? text : "")) {}
    explicit CSchemaInt(std::string_view text);

    std::string ToString() const override;
    std::int32_t GetValue() const { return m_value; }
    operator std::int32_t() const { return m_value; }

private:
    std::int32_t m_value = 0;
};

class CSchemaFloat : public CSchemaType {
public:
    CSchemaFloat() = default;
    CSchemaFloat(float value) : m_value(value) {}
    CSchemaFloat(const std::string& text) : CSchemaFloat(std::string_view(text)) {}
    CSchemaFloat(const char* text) : CSchemaFloat(std::string_view(text ? text : "")) {}
    explicit CSchemaFloat(std::string_view text);

    std::string ToString() const override;
    float GetValue() const { return m_value; }
    operator float() const { return m_value; }

private:
    float m_value = 0.0f;
};

class CSchemaBoolean : public CSchemaType {
public:
    CSchemaBoolean() = default;
    CSchemaBoolean(bool value) : m_value(value) {}
    // Texts have their own constructors so that a string literal never turns into a pointer
    // and from there into true.
    CSchemaBoolean(const std::string& text) : CSchemaBoolean(std::string_view(text)) {}
    CSchemaBoolean(const char* text) : CSchemaBoolean(std::string_view(text ? text : "")) {}
    explicit CSchemaBoolean(std::string_view text) : m_value(text == "true" || text == "1") {}

    std::string ToString() const override { return m_value ? "true" : "false"; }
    bool GetValue() const { return m_value; }
    operator bool() const { return m_value; }

private:
    bool m_value = false;
};

}  // namespace platform::xml
