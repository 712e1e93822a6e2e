/*
 * Checks the conversion of slide show names between the form a project file holds and the
 * localized form shown to the user. A table runs each name through both directions, and a further
 * case chains them as a read followed by a write. The last case runs outside the fixture, and so
 * without its language library.
 */
#include "model/tourpath/SlideshowNames.h"

#include "tests/model/support/EnglishLanguage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase {
    const char* name;
    const char* fromFile;
    const char* toFile;
};

class SlideshowNames : public ::testing::TestWithParam<NameCase> {
protected:
    // Makes the English text current for as long as the fixture lives, which is where "Slide Show"
    // comes from.
    EnglishLanguage m_language;
};

TEST_P(SlideshowNames, ConvertOnlyTheExactReservedAndLocalizedNames) {
    const NameCase& c = GetParam();
    EXPECT_EQ(SlideshowNameFromFile(c.name), c.fromFile);
    EXPECT_EQ(SlideshowNameToFile(c.name), c.toFile);
}

// Matching is by exact case, so "SLIDESHOW" passes through untouched. The directions are not
// mirror images: "SlideShow" is recognised when read but written as it stands, since only the
// localized text turns into "_slideshow_".
INSTANTIATE_TEST_SUITE_P(Table, SlideshowNames,
                         ::testing::Values(NameCase{"_slideshow_", "Slide Show", "_slideshow_"},
                                           NameCase{"SlideShow", "Slide Show", "SlideShow"},
                                           NameCase{"_SLIDESHOW_", "_SLIDESHOW_", "_SLIDESHOW_"},
                                           NameCase{"SLIDESHOW", "SLIDESHOW", "SLIDESHOW"},
                                           NameCase{"Slide Show", "Slide Show", "_slideshow_"},
                                           NameCase{"slide show", "slide show", "slide show"},
                                           NameCase{"", "", ""},
                                           NameCase{"Tour 1", "Tour 1", "Tour 1"}));

TEST_F(SlideshowNames, AReservedNameReadBackIsWrittenReserved) {
    EXPECT_EQ(SlideshowNameToFile(SlideshowNameFromFile("_slideshow_")), "_slideshow_");
    // The older spelling does not survive a round trip: "SlideShow" becomes "Slide Show" and is
    // then written as "_slideshow_".
    EXPECT_EQ(SlideshowNameToFile(SlideshowNameFromFile("SlideShow")), "_slideshow_");
}

TEST(SlideshowNamesWithoutLanguage, LeaveEveryNonEmptyNameAlone) {
    // Without a library the localized name is empty; a real name must never map onto it.
    EXPECT_EQ(SlideshowNameToFile("Tour"), "Tour");
}

}  // namespace
