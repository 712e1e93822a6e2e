/*
 * Sets the current resource library on construction and null on destruction, so a library that was
 * current before does not come back afterwards.
 */
#include "tests/core/TestLanguage.h"

#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "tests/support/TestPaths.h"

TestLanguage::TestLanguage() {
    platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
        platform::fs::FromNative(bvtest::FixturesDir() + "/core/test_language.dll")));
}

TestLanguage::~TestLanguage() { platform::resources::SetCurrentResourceLibrary(nullptr); }
