// The pages and dialogs of the real shell as they come out on the screen sizes authors have:
// ctest runs this program on a 1280 x 800 and on a 1600 x 1000 display (BV_SCREEN), the frame
// filling it. What a template places must show whole there: a picture button its whole face,
// a text button its label, a combo box its longest text, a toolbar each tool's own picture,
// and an empty canvas the theme's face. Every check reads the screen.
#include "app/CEditorApp.h"
#include "app/CMainFrame.h"
#include "app/CPageHostDlg.h"
#include "app/CProjectStartDlg.h"
#include "editor/framework/CCanvasWnd.h"
#include "editor/pages/hotspots/CHotspotPage.h"
#include "editor/pages/map/CMapPage.h"
#include "editor/pages/path/CPathPage.h"
#include "editor/pages/publish/CPublishPage.h"
#include "editor/pages/scenes/CScenePage.h"
#include "editor/pages/settings/CSceneSettingsPage.h"
#include "editor/properties/CPropertyWnd.h"
#include "model/CFigureList.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "tests/app/gui/GuiSupport.h"

#include <gtest/gtest.h>

#include <wx/anybutton.h>
#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

wxIMPLEMENT_APP_NO_MAIN(CEditorApp);

namespace {

std::string g_folder;
platform::ui::ScriptedModalServices* g_boxes = nullptr;

using guitest::Frame;

// The library's magenta, which its strips leave transparent.
bool IsStripMask(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 0 && image.GetBlue(x, y) == 255;
}

// Where the picture shows whole and at its own size in the screen image (the top-left of the
// first such place); its magenta pixels, where masked is set, may show anything.
std::optional<wxPoint> FindPicture(const wxImage& screen, const wxImage& picture, bool masked) {
    for (int top = 0; top + picture.GetHeight() <= screen.GetHeight(); ++top) {
        for (int left = 0; left + picture.GetWidth() <= screen.GetWidth(); ++left) {
            bool same = true;
            for (int y = 0; same && y < picture.GetHeight(); ++y) {
                for (int x = 0; same && x < picture.GetWidth(); ++x) {
                    if (masked && IsStripMask(picture, x, y)) continue;
                    same = screen.GetRed(left + x, top + y) == picture.GetRed(x, y) &&
                           screen.GetGreen(left + x, top + y) == picture.GetGreen(x, y) &&
                           screen.GetBlue(left + x, top + y) == picture.GetBlue(x, y);
                }
            }
            if (same) return wxPoint(left, top);
        }
    }
    return std::nullopt;
}

wxImage ScreenOf(wxWindow& window) {
    const wxRect r = window.GetScreenRect();
    return guitest::ScreenImage(r.x, r.y, r.width, r.height);
}

// The columns that hold dark pixels in the window on the screen, first to last, grouped into
// runs that empty columns at least gap wide part.
std::vector<std::pair<int, int>> InkRuns(wxWindow& window, int gap) {
    const wxImage image = ScreenOf(window);
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < image.GetWidth(); ++x) {
        bool ink = false;
        for (int y = 0; !ink && y < image.GetHeight(); ++y)
            ink = image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 110;
        if (!ink) continue;
        if (!runs.empty() && x - runs.back().second <= gap)
            runs.back().second = x;
        else
            runs.emplace_back(x, x);
    }
    return runs;
}

// The screenshot of the window under the name, the screen's size before it.
void SaveShot(wxWindow& window, const std::string& name) {
    const wxSize screen = wxGetDisplaySize();
    guitest::SaveScreenshot(
        window, "layout_" + std::to_string(screen.x) + "x" + std::to_string(screen.y) + "_" + name);
}

unsigned ThemeFace() {
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE);
    return unsigned(face.Red()) << 16 | unsigned(face.Green()) << 8 | face.Blue();
}

// Every test works on the two-scene project of the hotspot fixtures, opened once, with the
// pointer off the program's windows so that no button shows itself hovered.
class Layout : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool opened = [] {
            g_boxes->QueueFileDialogAnswer(std::vector<std::string>{
                guitest::FixturePath("editor\\hotspottour\\hotspottour.vtp")});
            guitest::SendCommand(cmd::kOpenProject);
            return g_boxes->Boxes().empty() && wxGetApp().GetProject().GetScenes().size() == 2;
        }();
        ASSERT_TRUE(opened);
        // The run's screen, which the frame fills.
        if (const char* screen = std::getenv("BV_SCREEN")) {
            const wxSize size = wxGetDisplaySize();
            ASSERT_TRUE(std::string(screen).starts_with(std::to_string(size.x) + "x" +
                                                        std::to_string(size.y) + "x"))
                << screen;
        }
        ASSERT_TRUE(guitest::PumpUntil([] { return Frame().CoversWorkArea(); }));
        guitest::Input input;
        input.MoveAway(Frame().GetScreenRect().GetBottomRight() - wxPoint(2, 2));
    }

    // Shows the page through its toolbar command and waits until the window is on the screen
    // and the page has painted.
    void ShowPage(int command, shell::Page page, wxWindow& shown) {
        guitest::SendCommand(command);
        ASSERT_TRUE(guitest::PumpUntil(
            [&] { return Frame().GetPageHost().IsVisible(page) && shown.IsShownOnScreen(); }));
        Frame().Update();
        ASSERT_TRUE(guitest::Flush());
    }
};

// A picture button and the library's faces of its up and focused states.
struct PictureButton {
    int id;
    std::string up;
    std::string focus;
};

// The button whose faces are the library's entries named by the prefix and U, D, F or X.
PictureButton Faced(int id, const std::string& faces) { return {id, faces + "U", faces + "F"}; }

// The window's own picture buttons are direct children: the scene list panel and the properties
// window inside some pages number their own buttons as the page numbers others.
wxAnyButton* OwnButton(wxWindow& parent, int id) {
    for (wxWindow* child : parent.GetChildren())
        if (child->GetId() == bvwx::ToWxId(id)) return dynamic_cast<wxAnyButton*>(child);
    return nullptr;
}

TEST_F(Layout, ThePagesPictureButtonsShowTheirWholeFaces) {
    auto& host = Frame().GetPageHost();
    const PictureButton sortButtons[] = {
        Faced(res::kSortedListPanelKindButton, "SORTC"),
        Faced(res::kSortedListPanelNameButton, "SORTA"),
    };
    const struct {
        const char* name;
        int command;
        shell::Page page;
        wxWindow& window;
        std::vector<PictureButton> buttons;
    } pages[] = {
        {"publish_page",
         cmd::kShowPublishPage,
         shell::Page::Publish,
         host.GetPublishPage(),
         {{res::kPublishBrowse, res::kOpenFileUpBitmap, res::kOpenFileFocusBitmap},
          {res::kPublishFtpSettings, res::kOpenFileUpBitmap, res::kOpenFileFocusBitmap},
          {res::kPublishCompressionOptions, res::kOptionUpBitmap, res::kOptionFocusBitmap},
          {res::kPublishPopupWindow, res::kSetFtpUpBitmap, res::kSetFtpFocusBitmap},
          {res::kPublishButton, res::kPublishUpBitmap, res::kPublishFocusBitmap}}},
        {"scene_page",
         cmd::kShowScenePage,
         shell::Page::SceneList,
         host.GetScenePage(),
         {{res::kScenePageAddButton, res::kAddImageUpBitmap, res::kAddImageFocusBitmap},
          {res::kScenePageDeleteButton, res::kDeleteImageUpBitmap, res::kDeleteImageFocusBitmap},
          {res::kScenePageUpButton, res::kUpImageUpBitmap, res::kUpImageFocusBitmap},
          {res::kScenePageDownButton, res::kDownImageUpBitmap, res::kDownImageFocusBitmap}}},
        {"path_page",
         cmd::kShowPathPage,
         shell::Page::Path,
         host.GetPathPage(),
         {Faced(res::kPathPageNewPathButton, res::kNewPathFaces),
          Faced(res::kPathPageDeletePathButton, res::kDeletePathFaces),
          Faced(res::kPathPageDefaultPathButton, res::kDefaultPathFaces),
          Faced(res::kPathPageNewFrameButton, res::kNewFrameFaces),
          Faced(res::kPathPageDeleteFrameButton, res::kDeleteFrameFaces),
          Faced(res::kPathPagePlayPathButton, res::kPlayPathFaces),
          Faced(res::kPathPageScaleButton, res::kScalePathFaces)}},
        {"path_scene_list",
         cmd::kShowPathPage,
         shell::Page::Path,
         host.GetPathPage().GetListPanel(),
         {std::begin(sortButtons), std::end(sortButtons)}},
        {"path_properties",
         cmd::kShowPathPage,
         shell::Page::Path,
         *host.GetPathPage().GetPropertyWnd(),
         {{res::kPropertyWndCategorizedButton, res::kSortCategorizedUpBitmap,
           res::kSortCategorizedFocusBitmap},
          {res::kPropertyWndAlphabeticalButton, res::kSortAlphabeticalUpBitmap,
           res::kSortAlphabeticalFocusBitmap}}},
        {"settings_scene_list",
         cmd::kShowSceneSettingsPage,
         shell::Page::SceneSettings,
         host.GetSceneSettingsPage().GetListPanel(),
         {std::begin(sortButtons), std::end(sortButtons)}},
        {"hotspot_scene_list",
         cmd::kShowHotspotPage,
         shell::Page::Hotspot,
         host.GetHotspotPage().GetListPanel(),
         {std::begin(sortButtons), std::end(sortButtons)}},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.name);
        ShowPage(page.command, page.page, page.window);
        std::vector<wxAnyButton*> buttons;
        for (const PictureButton& faces : page.buttons) {
            buttons.push_back(OwnButton(page.window, faces.id));
            ASSERT_NE(buttons.back(), nullptr) << "no picture button " << faces.id;
        }
        // Enabled, as a project's state leaves them at times: the toolkit dims a disabled face.
        std::vector<bool> wasEnabled;
        for (wxAnyButton* button : buttons) {
            wasEnabled.push_back(button->IsEnabled());
            button->Enable();
        }
        // The face of the state the button is in, where it shows whole.
        const auto wholeFace = [&](std::size_t i) {
            wxAnyButton& button = *buttons[i];
            const PictureButton& faces = page.buttons[i];
            const std::optional<wxBitmap> face =
                bvwx::Bitmap(button.HasFocus() ? faces.focus : faces.up);
            return face && button.IsShownOnScreen() &&
                   FindPicture(ScreenOf(button), face->ConvertToImage(), false).has_value();
        };
        EXPECT_TRUE(guitest::PumpUntil([&] {
            for (std::size_t i = 0; i < buttons.size(); ++i)
                if (!wholeFace(i)) return false;
            return true;
        }));
        SaveShot(page.window, std::string(page.name) + ".png");
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_TRUE(wholeFace(i))
                << "button " << page.buttons[i].id << " shows no whole " << page.buttons[i].up
                << " in its " << buttons[i]->GetSize().x << " x " << buttons[i]->GetSize().y;
        }
        for (std::size_t i = 0; i < buttons.size(); ++i) buttons[i]->Enable(wasEnabled[i]);
    }
}

// The start dialog's two browse buttons show the picture of every other browse button, whole.
TEST_F(Layout, TheStartDialogsBrowseButtonsShowTheOpenFilePicture) {
    CProjectStartDlg dialog(&Frame(), wxGetApp().GetSettings(), g_folder,
                            shell::StartDialogWayOut::Cancel, {});
    dialog.Show();
    ASSERT_TRUE(guitest::PumpUntil([&] { return dialog.IsShownOnScreen(); }));
    auto& tabs = bvwx::Control<wxNotebook>(dialog, res::kStartTabs);
    const struct {
        std::size_t tab;
        int button;
    } browses[] = {{0, res::kSkinListBrowse}, {1, res::kProjectListBrowse}};
    for (const auto& browse : browses) {
        SCOPED_TRACE(browse.button);
        tabs.ChangeSelection(browse.tab);
        auto* button = dynamic_cast<wxBitmapButton*>(&bvwx::Control(dialog, browse.button));
        ASSERT_NE(button, nullptr) << "not a picture button";
        const auto wholeFace = [&] {
            const std::optional<wxBitmap> face = bvwx::Bitmap(
                button->HasFocus() ? res::kOpenFileFocusBitmap : res::kOpenFileUpBitmap);
            return face && button->IsShownOnScreen() &&
                   FindPicture(ScreenOf(*button), face->ConvertToImage(), false).has_value();
        };
        EXPECT_TRUE(guitest::PumpUntil(wholeFace))
            << "shows no whole " << res::kOpenFileUpBitmap << " in its " << button->GetSize().x
            << " x " << button->GetSize().y;
        SaveShot(dialog, "start_dialog_" + std::to_string(browse.tab) + ".png");
    }
}

TEST_F(Layout, TheViewerOptionShowsEachOfItsTextsWhole) {
    CSceneSettingsPage& page = Frame().GetPageHost().GetSceneSettingsPage();
    ShowPage(cmd::kShowSceneSettingsPage, shell::Page::SceneSettings, page);
    auto& option = bvwx::Control<wxChoice>(page, res::kSceneSettingsViewerOption);
    const bool wasEnabled = option.IsEnabled();
    const int wasChosen = option.GetSelection();
    // Enabled, as for a flat scene: a disabled box draws its text too light to measure.
    option.Enable();
    ASSERT_GT(option.GetCount(), 1u);
    for (unsigned item = 0; item < option.GetCount(); ++item) {
        const wxString text = option.GetString(item);
        SCOPED_TRACE(std::string(text.utf8_str()));
        option.SetSelection(static_cast<int>(item));
        // The toolkit ellipsises a text its box is narrower than.
        option.InvalidateBestSize();
        EXPECT_LE(option.GetBestSize().x, option.GetSize().x);
        // The text is the ink left of the drop-down arrow, the rightmost run, once the box
        // shows it enabled and whole.
        const int whole = option.GetTextExtent(text).x * 9 / 10;
        int shown = 0;
        EXPECT_TRUE(guitest::PumpUntil([&] {
            const std::vector<std::pair<int, int>> ink = InkRuns(option, 6);
            shown = ink.size() < 2 ? 0 : ink[ink.size() - 2].second - ink.front().first + 1;
            return shown >= whole;
        })) << shown
            << " of " << whole << " columns of the text show";
        SaveShot(option, "viewer_option_" + std::to_string(item) + ".png");
    }
    option.SetSelection(wasChosen);
    option.Enable(wasEnabled);
}

TEST_F(Layout, TheHotspotToolsShowPicturesOfTheirOwn) {
    CHotspotPage& page = Frame().GetPageHost().GetHotspotPage();
    ASSERT_NE(page.GetToolBar(), nullptr);
    wxToolBar& bar = *page.GetToolBar();
    ShowPage(cmd::kShowHotspotPage, shell::Page::Hotspot, bar);
    const int tools[] = {cmd::kHotspotImage, cmd::kHotspotUrl, cmd::kHotspotSound,
                         cmd::kHotspotTour};
    ASSERT_TRUE(guitest::PumpUntil([&] {
        return std::all_of(std::begin(tools), std::end(tools),
                           [&](int id) { return bar.GetToolEnabled(bvwx::ToWxId(id)); });
    })) << "a scene is shown, so every hotspot tool can be chosen";
    const std::optional<wxBitmap> strip = bvwx::Bitmap(res::kHotspotToolbarBitmap);
    ASSERT_TRUE(strip.has_value());
    const wxImage images = strip->ConvertToImage();
    constexpr int kSize = 26;
    // The strip holds the two view modes and the selection tool before the hotspot tools; each
    // of these shows whole on its button once the toolbar has painted.
    std::vector<wxImage> drawn;
    const auto findAll = [&] {
        const wxImage screen = ScreenOf(bar);
        drawn.clear();
        for (int tool = 0; tool < 4; ++tool) {
            const wxImage picture = images.GetSubImage(wxRect((3 + tool) * kSize, 0, kSize, kSize));
            const std::optional<wxPoint> at = FindPicture(screen, picture, true);
            if (!at) return false;
            drawn.push_back(screen.GetSubImage(wxRect(*at, wxSize(kSize, kSize))));
        }
        return true;
    };
    ASSERT_TRUE(guitest::PumpUntil(findAll)) << "a tool shows no whole picture of its own";
    SaveShot(bar, "hotspot_tools.png");
    // As the user tells them apart: a fair part of each button's pixels clearly unlike the
    // same pixels of every other.
    for (int a = 0; a < 4; ++a) {
        for (int b = a + 1; b < 4; ++b) {
            int unlike = 0;
            for (int y = 0; y < kSize; ++y) {
                for (int x = 0; x < kSize; ++x) {
                    const int difference =
                        std::abs(drawn[a].GetRed(x, y) - drawn[b].GetRed(x, y)) +
                        std::abs(drawn[a].GetGreen(x, y) - drawn[b].GetGreen(x, y)) +
                        std::abs(drawn[a].GetBlue(x, y) - drawn[b].GetBlue(x, y));
                    if (difference > 96) ++unlike;
                }
            }
            EXPECT_GE(unlike, kSize * kSize / 5) << "tools " << tools[a] << " and " << tools[b];
        }
    }
}

TEST_F(Layout, AnEmptyMapCanvasShowsTheThemesFace) {
    CMapPage& page = Frame().GetPageHost().GetMapPage();
    auto& canvas = static_cast<CCanvasWnd&>(*page.GetEditor().GetWindow());
    wxWindow& surface = *static_cast<wxWindow*>(canvas.GetSurface()->GetHandle());
    ASSERT_EQ(wxGetApp().GetProject().GetMapItems().GetCount(), 0);
    ShowPage(cmd::kShowMapPage, shell::Page::Map, surface);
    SaveShot(page, "map_page.png");
    const wxRect rect = surface.GetScreenRect();
    ASSERT_GT(rect.width, 40);
    ASSERT_GT(rect.height, 40);
    const wxPoint points[] = {wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2),
                              wxPoint(rect.x + 10, rect.y + 10),
                              wxPoint(rect.GetRight() - 10, rect.GetBottom() - 10)};
    const auto faced = [&] {
        return std::all_of(std::begin(points), std::end(points), [](const wxPoint& at) {
            return guitest::ScreenColour(at.x, at.y) == ThemeFace();
        });
    };
    EXPECT_TRUE(guitest::PumpUntil(faced));
    for (const wxPoint& at : points)
        EXPECT_EQ(guitest::ScreenColour(at.x, at.y), ThemeFace()) << at.x << "," << at.y;
}

}  // namespace

int main(int argc, char** argv) {
    // The run's one variable is the screen, so its screenshots go beside the other runs' unless
    // told otherwise.
    setenv("BV_SCREENSHOT_DIR", BV_LAYOUT_SCREENSHOT_DIR, 0);
    return guitest::RunTestsInShell(argc, argv, g_folder, g_boxes);
}
