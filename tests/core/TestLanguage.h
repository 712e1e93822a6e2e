#pragma once
// Installs the hand-made test language library (tests/fixtures/core/test_language.dll) as
// the current resource library for the lifetime of the object.

#include <string>

class TestLanguage {
public:
    TestLanguage();
    ~TestLanguage();
    TestLanguage(const TestLanguage&) = delete;
    TestLanguage& operator=(const TestLanguage&) = delete;

    static constexpr const char* kDefaultImage = "<default picture>";
    static constexpr const char* kEmptyValue = "<nothing>";
};
