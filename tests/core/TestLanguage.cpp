#include "tests/core/TestLanguage.h"

#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"

TestLanguage::TestLanguage() {
    platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
        platform::fs::FromNative(std::string(BV_FIXTURES_DIR) + "/core/test_language.dll")));
}

TestLanguage::~TestLanguage() { platform::resources::SetCurrentResourceLibrary(nullptr); }
