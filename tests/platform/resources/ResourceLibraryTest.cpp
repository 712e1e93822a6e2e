/*
 * Checks loading of resource bundles from fixture files and the lookups on them. Open either
 * returns a library or throws ResourceError, so the lookup tests start from a bundle that loaded
 * whole, and the bad-bundle suite covers the throwing side. Lookups that can miss return an empty
 * optional, whereas LoadString folds a miss into an empty string. The last test covers the current
 * library, a global that the free functions read.
 */
#include "platform/resources/ResourceLibrary.h"

#include "platform/fs/Path.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

namespace res = platform::resources;

// The fixture folder is a native path, so the joined result is converted to the form the platform
// code takes before Open sees it.
std::string Fixture(const char* name) {
    return platform::fs::FromNative(bvtest::FixturesDir() + "/platform/resources/" + name);
}

std::string Text(const res::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(ResourceLibrary, StringsAreUnescapedAndMissingOnesAreEmpty) {
    auto library = res::ResourceLibrary::Open(Fixture("good.dll"));
    EXPECT_EQ(library->Language(), "Testish");
    EXPECT_EQ(library->LoadString(100), "Plain text");  // CR of a CRLF line is not text
    // The expected text has a real newline and tab and one plain backslash; the sequence \q is not
    // an escape and keeps its backslash.
    EXPECT_EQ(library->LoadString(101), "Two\nlines\tand a tab \\ and \\q kept");
    ASSERT_TRUE(library->FindString(102).has_value());
    // String 102 is present but empty and 103 is absent. LoadString gives "" for both, so
    // FindString is the way to tell them apart.
    EXPECT_EQ(*library->FindString(102), "");
    EXPECT_FALSE(library->FindString(103).has_value());
    EXPECT_EQ(library->LoadString(103), "");
    // The comparison fixes the order as well: ascending ids, with the empty string 102 listed too.
    EXPECT_EQ(library->StringIds(), (std::vector<unsigned>{100, 101, 102, 65535}));
}

TEST(ResourceLibrary, EveryKindOfResourceIsFoundByIdOrName) {
    auto library = res::ResourceLibrary::Open(Fixture("good.dll"));
    auto xml = library->FindBinary("XML", 388);
    ASSERT_TRUE(xml.has_value());
    EXPECT_EQ(Text(*xml), "<?xml version=\"1.0\"?><VirtualTour/>");
    EXPECT_FALSE(library->FindBinary("XML", 389).has_value());
    // Unlike the keys of an ini file, the resource type is matched with its case.
    EXPECT_FALSE(library->FindBinary("xml", 388).has_value());
    EXPECT_EQ(library->FindXrc(130).value(), "<resource/>");
    EXPECT_FALSE(library->FindXrc(131).has_value());

    auto bmp = library->FindBitmap(5);
    ASSERT_TRUE(bmp.has_value());
    EXPECT_EQ(bmp->format, "bmp");
    EXPECT_EQ(Text(bmp->bytes), "BMfake");
    // A bitmap lookup may return PNG data, so callers have to look at format before decoding the
    // bytes.
    EXPECT_EQ(library->FindBitmap("LOGO").value().format, "png");
    EXPECT_FALSE(library->FindBitmap(6).has_value());
    EXPECT_EQ(Text(library->FindGif(7).value().bytes), "GIF89afake");
    EXPECT_EQ(Text(library->FindGif("COMPASS").value().bytes), "GIF89acompass");
    EXPECT_TRUE(library->FindIcon(224).has_value());
    EXPECT_FALSE(library->FindIcon(225).has_value());

    auto cursor = library->FindCursor(9);
    ASSERT_TRUE(cursor.has_value());
    EXPECT_EQ(cursor->hotspotX, 3);
    EXPECT_EQ(cursor->hotspotY, 4);
    EXPECT_FALSE(library->FindCursor(10).has_value());
}

struct BadBundle {
    const char* name;
    const char* file;
};

// Each damaged or incomplete bundle must fail in Open with ResourceError, so a caller has one
// exception type to handle and never gets a partly filled library.
class BadBundleDoesNotLoad : public ::testing::TestWithParam<BadBundle> {};

TEST_P(BadBundleDoesNotLoad, Throws) {
    EXPECT_THROW(res::ResourceLibrary::Open(Fixture(GetParam().file)), res::ResourceError);
}

INSTANTIATE_TEST_SUITE_P(
    Bundles, BadBundleDoesNotLoad,
    ::testing::Values(BadBundle{"missing_file", "absent.dll"},
                      BadBundle{"not_a_zip", "not_zip.dll"},
                      BadBundle{"truncated", "truncated.dll"}, BadBundle{"bad_crc", "bad_crc.dll"},
                      BadBundle{"no_manifest", "no_manifest.dll"},
                      BadBundle{"no_string_table", "no_strings.dll"},
                      BadBundle{"foreign_manifest", "wrong_manifest.dll"},
                      BadBundle{"duplicate_string_id", "duplicate_id.dll"},
                      BadBundle{"malformed_string_line", "malformed_line.dll"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResourceLibrary, StoredEntriesLoadLikeDeflatedOnes) {
    EXPECT_EQ(res::ResourceLibrary::Open(Fixture("stored.dll"))->LoadString(100), "Plain text");
}

TEST(ResourceLibrary, CurrentLibraryServesTheShorthands) {
    // The current library outlives a test, so it is cleared here and again at the end to keep the
    // result independent of test order. With none set, the shorthands answer as for a missing
    // resource.
    res::SetCurrentResourceLibrary(nullptr);
    EXPECT_EQ(res::LoadString(100), "");
    EXPECT_FALSE(res::LoadBinary("XML", 388).has_value());
    res::SetCurrentResourceLibrary(res::ResourceLibrary::Open(Fixture("good.dll")));
    EXPECT_EQ(res::LoadString(100), "Plain text");
    EXPECT_TRUE(res::LoadBinary("XML", 388).has_value());
    res::SetCurrentResourceLibrary(nullptr);
}

}  // namespace
