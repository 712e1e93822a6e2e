// The published skin as the program's preview pane shows it, read off the screen: the pane is
// the toolkit's own web view, another browser engine than the one the runtime's headless tests
// drive. The tour of tests/fixtures/publish/preview/skin.vtp is opened as the user opens one
// and shown with the Preview command: in its one-line thumbnail strip every scene's name, longer
// than a thumbnail is wide, stays under its own thumbnail; on its map the compass of the scene
// on show draws its direction sector. Every wait is on what the screen shows.
#include "app/CEditorApp.h"
#include "app/CHtmlPreviewPage.h"
#include "app/CHtmlViewer.h"
#include "app/CMainFrame.h"
#include "app/CPageHostDlg.h"
#include "app/CProjectLifecycle.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/gfx/Bitmap.h"
#include "platform/imaging/Image.h"
#include "platform/ui/ScriptedModalServices.h"
#include "resources/CommandIds.h"
#include "tests/app/gui/GuiSupport.h"

#include <gtest/gtest.h>

#include <wx/webview.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

wxIMPLEMENT_APP_NO_MAIN(CEditorApp);

namespace {

std::string g_folder;
std::string g_work;
platform::ui::ScriptedModalServices* g_boxes = nullptr;
// The temporary folder the run was started in (none when TMPDIR was unset).
const std::optional<std::string> g_runTemp = [] {
    const char* dir = std::getenv("TMPDIR");
    return dir ? std::optional<std::string>(dir) : std::nullopt;
}();

using guitest::Frame;

// The fixture's skin, as the project has it.
constexpr int kNailWidth = 80;
constexpr int kNailHeight = 50;
constexpr int kCaptionHeight = 20;  // what a row of the multi-line strip leaves below a thumbnail
constexpr int kBarHeight = 16;      // the strip's scroll bar
constexpr unsigned kStripBorder = 0x00FF00;
constexpr unsigned kStripColour = 0x14143C;
constexpr unsigned kMapBorder = 0x000080;
// The plan, fitted into the map's 298 x 218 inside at a quarter of its size, and the compass:
// its picture's centre on the plan (its place 400, 600 and half of the default picture's
// 32 x 32), and where its sector points at the scene's start pan of 0 (InitialAngle 90 +
// CompassInitialAngle -30 - pan, counter-clockwise from the right, on screen).
constexpr int kPlanWidth = 1192;
constexpr int kPlanHeight = 872;
constexpr double kPlanScale = 0.25;
constexpr int kCompassX = 416;
constexpr int kCompassY = 616;
constexpr double kSectorDirection = 60.0;

// The project beside its seven scene pictures and its plan, in a folder of the run's, opened
// through File Open; the preview's folder goes to a temporary folder of the test's.
bool OpenTheSkinProject() {
    g_work = platform::fs::MakeTempFolder("bvpvskin");
    const std::string temp = platform::fs::Join(g_work, "temp");
    const std::string folder = platform::fs::Join(g_work, "project");
    platform::fs::CreateFolder(temp);
    platform::fs::CreateFolder(folder);
    setenv("TMPDIR", platform::fs::ToNative(temp)->c_str(), 1);
    const std::string project = platform::fs::Join(folder, "tour.vtp");
    bool copied = platform::fs::CopyFile(guitest::FixturePath("publish\\preview\\skin.vtp"),
                                         project, platform::fs::Overwrite::Yes);
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g"}) {
        copied =
            copied && platform::fs::CopyFile(guitest::FixturePath("viewer\\sphere_64x32.bmp"),
                                             platform::fs::Join(folder, std::string(name) + ".bmp"),
                                             platform::fs::Overwrite::Yes);
    }
    // A plan of one light grey, on which the sector's colour shows.
    platform::imaging::WriteJpegFile(
        platform::fs::Join(folder, "plan.jpg"),
        platform::gfx::Bitmap(kPlanWidth, kPlanHeight, platform::gfx::Rgb(230, 230, 230)), 95);
    if (!copied) return false;
    return guitest::OpenProjectFile(*g_boxes, project) &&
           wxGetApp().GetProject().GetScenes().size() == 7;
}

// The colour's channels.
int Red(unsigned c) { return int(c >> 16 & 0xFF); }
int Green(unsigned c) { return int(c >> 8 & 0xFF); }
int Blue(unsigned c) { return int(c & 0xFF); }

// What the pane shows now, with the colour of each pixel as 0xRRGGBB.
struct Screen {
    wxImage image;
    unsigned At(int x, int y) const {
        return unsigned(image.GetRed(x, y)) << 16 | unsigned(image.GetGreen(x, y)) << 8 |
               unsigned(image.GetBlue(x, y));
    }
    bool Near(int x, int y, unsigned colour, int tolerance) const {
        return std::abs(image.GetRed(x, y) - Red(colour)) <= tolerance &&
               std::abs(image.GetGreen(x, y) - Green(colour)) <= tolerance &&
               std::abs(image.GetBlue(x, y) - Blue(colour)) <= tolerance;
    }
    // The frame drawn in exactly the colour: the outermost rows and columns that hold 100
    // pixels of it or more, which a picture that happens to hold the colour here and there
    // does not; empty when there is none.
    wxRect FrameOf(unsigned colour) const {
        std::vector<int> rows(std::size_t(image.GetHeight())),
            columns(std::size_t(image.GetWidth()));
        for (int y = 0; y < image.GetHeight(); ++y) {
            for (int x = 0; x < image.GetWidth(); ++x) {
                if (At(x, y) != colour) continue;
                ++rows[std::size_t(y)];
                ++columns[std::size_t(x)];
            }
        }
        const auto edges = [](const std::vector<int>& counts) {
            const auto full = [](int n) { return n >= 100; };
            const auto first = std::find_if(counts.begin(), counts.end(), full);
            const auto last = std::find_if(counts.rbegin(), counts.rend(), full);
            return first == counts.end()
                       ? std::pair(-1, -1)
                       : std::pair(int(first - counts.begin()), int(counts.rend() - last) - 1);
        };
        const auto [top, bottom] = edges(rows);
        const auto [left, right] = edges(columns);
        if (top < 0 || left < 0) return {};
        return {left, top, right - left + 1, bottom - top + 1};
    }
};

// The preview of the skin project shown in the HTML page and loaded, where each case begins.
class SkinPreview : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool opened = OpenTheSkinProject();
        ASSERT_TRUE(opened) << "the skin project did not open";
        guitest::SendCommand(cmd::kPreview);
        ASSERT_TRUE(guitest::PumpUntil([] {
            const CHtmlPreviewPage& page = Frame().GetPageHost().GetHtmlPage();
            return Frame().GetPageHost().IsVisible(shell::Page::Html) && page.GetView() != nullptr;
        }));
        CHtmlPreviewPage& page = Frame().GetPageHost().GetHtmlPage();
        wxWebView* browser = page.GetView()->GetBrowser();
        ASSERT_NE(browser, nullptr);
        const std::string address = page.GetAddress();
        ASSERT_TRUE(guitest::PumpUntil([&] {
            return !browser->IsBusy() && browser->GetCurrentURL().utf8_string() == address;
        }));
        m_pane = page.GetView()->GetScreenRect();
    }

    Screen Look() const {
        return {guitest::ScreenImage(m_pane.x, m_pane.y, m_pane.width, m_pane.height)};
    }
    void SaveScreenshot(const Screen& seen, const std::string& name) const {
        guitest::SaveScreenshot(seen.image, name);
    }

    wxRect m_pane;
};

// The thumbnails as the screen shows them: the strip inside its frame, each thumbnail's cell
// where the skin page spaces the thumbnails of a one-line strip (as many as fit the inside, even
// gaps, centred above the bar) as wide as the thumbnail and from its bottom edge down, and the
// caption pixels of the rows below the thumbnails, counted by the cell they fall in.
struct Strip {
    wxRect inside;
    int captionTop = -1;     // the thumbnails' bottom edge
    std::vector<int> cells;  // each whole cell's left edge
    int pictures = 0;        // thumbnails whose picture shows in their box's middle
    std::vector<int> ink;    // caption pixels in each cell
    std::vector<int> inkLeft, inkRight, inkTop;
    int astray = 0;  // caption pixels in no cell: between thumbnails, under a neighbour

    bool Read(const Screen& seen) {
        wxRect frame = seen.FrameOf(kStripBorder);
        if (frame.IsEmpty()) return false;
        inside = frame.Deflate(1);
        const int n = std::max(inside.width / kNailWidth, 1);
        const int gap = std::max((inside.width - n * kNailWidth) / (n + 1), 1);
        const int top = inside.y + std::max((inside.height - kBarHeight - kNailHeight) / 2, 0);
        captionTop = top + kNailHeight;
        cells.clear();
        pictures = 0;
        for (int x = inside.x + gap; x + kNailWidth <= inside.GetRight() + 1;
             x += gap + kNailWidth) {
            cells.push_back(x);
            if (!seen.Near(x + kNailWidth / 2, top + kNailHeight / 2, kStripColour, 40)) ++pictures;
        }
        ink.assign(cells.size(), 0);
        inkLeft.assign(cells.size(), inside.GetRight() + 1);
        inkRight.assign(cells.size(), -1);
        inkTop.assign(cells.size(), inside.GetBottom() + 1);
        astray = 0;
        // Up to the last whole cell: a thumbnail cut by the strip's edge has no cell to read.
        const int right = cells.empty() ? inside.GetRight() : cells.back() + kNailWidth - 1;
        for (int y = captionTop; y < captionTop + kCaptionHeight && y <= inside.GetBottom(); ++y) {
            for (int x = inside.GetLeft(); x <= right; ++x) {
                if (seen.Near(x, y, kStripColour, 40)) continue;
                const auto cell = std::find_if(cells.begin(), cells.end(), [x](int left) {
                    return x >= left && x < left + kNailWidth;
                });
                if (cell == cells.end()) {
                    ++astray;
                    continue;
                }
                const auto i = std::size_t(cell - cells.begin());
                ++ink[i];
                inkLeft[i] = std::min(inkLeft[i], x);
                inkRight[i] = std::max(inkRight[i], x);
                inkTop[i] = std::min(inkTop[i], y);
            }
        }
        return true;
    }
    bool EveryCaptionShows() const {
        return !cells.empty() && pictures == int(cells.size()) &&
               std::all_of(ink.begin(), ink.end(), [](int count) { return count > 20; });
    }
};

TEST_F(SkinPreview, EachThumbnailCaptionStaysUnderItsOwnThumbnail) {
    Strip strip;
    Screen seen;
    const bool drawn = guitest::PumpUntil([&] {
        seen = Look();
        return strip.Read(seen) && strip.EveryCaptionShows();
    });
    SaveScreenshot(seen, "preview-captions.png");
    ASSERT_TRUE(drawn) << "the strip shows " << strip.pictures << " of " << strip.cells.size()
                       << " whole thumbnails";
    ASSERT_EQ(strip.cells.size(), 7u);
    EXPECT_EQ(strip.astray, 0) << "caption pixels between the thumbnails or under a neighbour";
    for (std::size_t i = 0; i < strip.cells.size(); ++i) {
        EXPECT_GE(strip.inkTop[i], strip.captionTop) << "caption " << i;
        EXPECT_LE(strip.inkTop[i], strip.captionTop + 4) << "caption " << i;
    }
    // The second scene's short name, "Hall", stands in its cell's middle; the first scene's long
    // one fills its cell to both edges.
    const double middle = (strip.inkLeft[1] + strip.inkRight[1] + 1) / 2.0;
    EXPECT_NEAR(middle, strip.cells[1] + kNailWidth / 2.0, 1.5);
    EXPECT_LE(strip.inkLeft[0], strip.cells[0] + 1);
    EXPECT_GE(strip.inkRight[0], strip.cells[0] + kNailWidth - 2);
}

// The compass's sector as the screen shows it: the pixels of its colour on the map, by their
// place around the compass picture's centre, where the fitted plan puts it.
struct Sector {
    int pixels = 0;
    int outside = 0;                    // pixels of its colour off the 90 degrees it spans
    int alongLeft = 0, alongRight = 0;  // pixels on its two rays, 45 degrees either side
    std::vector<wxPoint> offSector;     // the first few of those outside, on the map

    void Read(const Screen& seen) {
        *this = {};
        wxRect frame = seen.FrameOf(kMapBorder);
        if (frame.IsEmpty()) return;
        const wxRect inside = frame.Deflate(1);
        const double cx = inside.x + kCompassX * kPlanScale;
        const double cy = inside.y + kCompassY * kPlanScale;
        for (int y = inside.GetTop(); y <= inside.GetBottom(); ++y) {
            for (int x = inside.GetLeft(); x <= inside.GetRight(); ++x) {
                const unsigned c = seen.At(x, y);
                // The sector's magenta, drawn at full strength over the plan's light grey.
                if (!(Red(c) >= 180 && Blue(c) >= 180 && Green(c) <= 150)) continue;
                const double dx = x + 0.5 - cx, dy = cy - (y + 0.5);
                const double r = std::hypot(dx, dy);
                if (r < 8) continue;  // the compass picture's own, a quarter of its size
                ++pixels;
                const double off =
                    std::remainder(std::atan2(dy, dx) * 180 / M_PI - kSectorDirection, 360.0);
                // Off the sector: farther than a line's smoothing from its nearer ray.
                const double beyond = std::abs(off) - 45;
                if (beyond > 0 && (beyond >= 90 || r * std::sin(beyond * M_PI / 180) > 1.5)) {
                    ++outside;
                    if (outside <= 5) offSector.push_back(wxPoint(x - inside.x, y - inside.y));
                }
                if (r > 20 && std::abs(off - 45) <= 2) ++alongLeft;
                if (r > 20 && std::abs(off + 45) <= 2) ++alongRight;
            }
        }
    }
};

// The plan is scaled to fit the map, and the sector's lines with it; they stay one screen pixel
// wide, and so show in the sector's colour.
TEST_F(SkinPreview, TheCompassOfTheSceneOnShowDrawsItsSectorOnAFittedPlan) {
    Sector sector;
    Screen seen;
    const bool drawn = guitest::PumpUntil([&] {
        seen = Look();
        sector.Read(seen);
        return sector.alongLeft >= 30 && sector.alongRight >= 30;
    });
    SaveScreenshot(seen, "preview-compass.png");
    ASSERT_TRUE(drawn) << sector.pixels << " pixels of the sector's colour on the map, "
                       << sector.alongLeft << " and " << sector.alongRight << " on its rays";
    std::string where;
    for (const wxPoint& p : sector.offSector) {
        where += " " + std::to_string(p.x) + "," + std::to_string(p.y);
    }
    EXPECT_EQ(sector.outside, 0) << "of " << sector.pixels << " lie off the sector:" << where;
    // Its five arcs between the rays, not the rays alone.
    EXPECT_GT(sector.pixels, sector.alongLeft + sector.alongRight + 100);
}

}  // namespace

int main(int argc, char** argv) {
    const int result = guitest::RunTestsInShell(argc, argv, g_folder, g_boxes);
    if (g_runTemp) {
        setenv("TMPDIR", g_runTemp->c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
    if (!g_work.empty()) platform::fs::RemoveTree(g_work);
    return result;
}
