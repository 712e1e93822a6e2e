#pragma once
// Makes the built English language library the current resource library for the lifetime of
// the object (row labels, the default-image text and the default text come from it), and puts
// the previous one back afterwards.

#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "tests/support/TestPaths.h"

#include <memory>
#include <string>

class EnglishLanguage {
public:
    EnglishLanguage() : m_previous(platform::resources::CurrentResourceLibrary()) {
        platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
            platform::fs::FromNative(bvtest::ProgramDir() + "/language/English.dll")));
    }
    ~EnglishLanguage() { platform::resources::SetCurrentResourceLibrary(m_previous); }
    EnglishLanguage(const EnglishLanguage&) = delete;
    EnglishLanguage& operator=(const EnglishLanguage&) = delete;

private:
    std::shared_ptr<const platform::resources::ResourceLibrary> m_previous;
};
