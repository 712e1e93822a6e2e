// The viewer's navigation strip as the English library ships it (bitmap 331): each of its eight
// 24 px cells shows the action a click there runs. The cells are read as their light pixels and
// matched against hand-drawn pictures of each action (tests/fixtures/app/navigation/*.pbm); a
// cell must look most like the picture of its own action, so a strip in another order fails.
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/gfx/Bitmap.h"
#include "platform/imaging/Image.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kCell = 24;
constexpr int kCells = 8;

// The actions in the order the viewer runs them for a click on the 1st to 8th cell.
constexpr std::array<const char*, kCells> kActions = {
    "pan_left", "pan_right", "tilt_up", "tilt_down", "stop", "reset", "zoom_in", "zoom_out"};

using Mask = std::vector<bool>;  // kCell x kCell, row by row; true where the picture is drawn

// A plain PBM (P1) picture of kCell x kCell, comments allowed before the size.
Mask ReadReference(const std::string& action) {
    const auto text = platform::fs::ReadTextFile(
        platform::fs::FromNative(bvtest::FixturesDir() + "/app/navigation/" + action + ".pbm"));
    EXPECT_TRUE(text.has_value()) << action;
    std::istringstream in(text.value_or(""));
    std::string magic;
    in >> magic;
    EXPECT_EQ(magic, "P1") << action;
    std::string word;
    while (in >> std::ws && in.peek() == '#') std::getline(in, word);
    int width = 0;
    int height = 0;
    in >> width >> height;
    EXPECT_EQ(width, kCell) << action;
    EXPECT_EQ(height, kCell) << action;
    Mask mask;
    for (char c; mask.size() < std::size_t(kCell * kCell) && in >> c;) {
        if (c == '0' || c == '1') mask.push_back(c == '1');
    }
    EXPECT_EQ(mask.size(), std::size_t(kCell * kCell)) << action;
    mask.resize(kCell * kCell);
    return mask;
}

// The strip's cell as its light pixels: the symbols are drawn light on a dark face.
Mask CellOf(const platform::gfx::Bitmap& strip, int cell) {
    Mask mask;
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            const platform::gfx::Color c = strip.GetPixel(cell * kCell + x, y);
            const int light =
                platform::gfx::RedOf(c) + platform::gfx::GreenOf(c) + platform::gfx::BlueOf(c);
            mask.push_back(light > 3 * 170);
        }
    }
    return mask;
}

// How alike two pictures are: the drawn pixels they share over those either draws.
double Likeness(const Mask& a, const Mask& b) {
    int both = 0;
    int either = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    return either == 0 ? 0.0 : double(both) / either;
}

platform::gfx::Bitmap ShippedStrip() {
    const auto library = platform::resources::ResourceLibrary::Open(
        platform::fs::FromNative(bvtest::ProgramDir() + "/language/English.dll"));
    const auto picture = library->FindBitmap(res::kNavigationStripBitmap);
    EXPECT_TRUE(picture.has_value());
    if (!picture) return platform::gfx::Bitmap(kCell * kCells, kCell);
    return platform::imaging::Decode(picture->bytes).pixels;
}

class NavigationStripCell : public ::testing::TestWithParam<int> {};

TEST_P(NavigationStripCell, ShowsTheActionAClickThereRuns) {
    const int cell = GetParam();
    const platform::gfx::Bitmap strip = ShippedStrip();
    ASSERT_EQ(strip.GetSize(), (platform::gfx::Size{kCell * kCells, kCell}));
    const Mask shown = CellOf(strip, cell);
    const double own = Likeness(shown, ReadReference(kActions[cell]));
    EXPECT_GE(own, 0.7) << "cell " << cell << " does not look like " << kActions[cell];
    for (int other = 0; other < kCells; ++other) {
        if (other == cell) continue;
        EXPECT_LT(Likeness(shown, ReadReference(kActions[other])), own)
            << "cell " << cell << " looks more like " << kActions[other] << " than like "
            << kActions[cell];
    }
}

INSTANTIATE_TEST_SUITE_P(Strip, NavigationStripCell, ::testing::Range(0, kCells),
                         [](const auto& info) { return std::string(kActions[info.param]); });

}  // namespace
