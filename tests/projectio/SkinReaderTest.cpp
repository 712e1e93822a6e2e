/*
 * Checks how skins are read from stand-alone skin files and from project files into a document,
 * comparing the controls, window values, copied files and findings with fixtures on disk. A
 * fixture class gives each test a fresh temporary project folder and a document over a live
 * window. The tests then take one of three routes: a direct load, a project's skin, or an open
 * that swaps the skin in only on success. Button, label, image and text link numbers come from
 * counters shared by the whole process, so several tests create controls before loading to show
 * whether numbering restarts or carries on.
 */
#include "projectio/SkinReader.h"

#include "core/FileHelpers.h"
#include "document/tour/CVirtualTourDoc.h"
#include "model/skin/CAgentInfoControl.h"
#include "model/skin/CButtonControl.h"
#include "model/skin/CComboboxControl.h"
#include "model/skin/CImageControl.h"
#include "model/skin/CLabelControl.h"
#include "model/skin/CListboxControl.h"
#include "model/skin/CMapControl.h"
#include "model/skin/CSceneDescriptionControl.h"
#include "model/skin/CStatusbarControl.h"
#include "model/skin/CTextLinkControl.h"
#include "model/skin/CThumbnailControl.h"
#include "model/skin/CViewerControl.h"
#include "model/skin/CWindowControl.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/xml/Exceptions.h"
#include "project/CProject.h"
#include "project/CProjectDocument.h"
#include "projectio/ProjectFiles.h"
#include "resources/ResourceIds.h"
#include "tests/model/support/FakeCanvasWnd.h"
#include "tests/model/support/FakeEditor.h"
#include "tests/model/support/SkinControlEnvironment.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using modeltest::Text;
using platform::fs::Join;

// Goes through FromNative so that expected paths have the same form as those the reader stores;
// the tests compare them as plain strings.
std::string Fixture(const std::string& relative) {
    return platform::fs::FromNative(bvtest::FixturesDir() + "/projectio/" + relative);
}
std::string SkinFixture(const std::string& name) { return Fixture("skin/" + name); }

// Red sits in the low byte, green in the next and blue in the third: Rgb(0, 255, 16) is 0x10FF00.
// Nothing is masked here, so arguments must lie in 0 to 255, or a component would spill into its
// neighbour.
constexpr platform::gfx::Color Rgb(int red, int green, int blue) {
    return static_cast<platform::gfx::Color>(red | (green << 8) | (blue << 16));
}

// Sets four attributes and leaves whatever else CFontInfo holds at its default. Sizes are in
// tenths of a point, so 95 means 9.5 points.
CFontInfo Font(const std::string& name, int size, bool bold, bool italic) {
    CFontInfo font;
    font.SetName(name);
    font.SetSize(size);
    font.SetBold(bold);
    font.SetItalic(italic);
    return font;
}

// Keeps the order ListFolder gives and filters nothing, so an unexpected extra entry fails a
// comparison. The expected lists are written in alphabetical order, and comparing the vectors
// depends on that order.
std::vector<std::string> FileNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const platform::fs::FolderEntry& entry : platform::fs::ListFolder(folder)) {
        names.push_back(entry.name);
    }
    return names;
}

// A project file Harbour.vtp in a folder of its own, whose resource folder is Harbour beside
// it, and the document over a project and a live window control (InitNew'd, 400 x 300).
class SkinReading : public ::testing::Test {
public:
    // The two paths are built from folder, which works because folder is declared before them;
    // members are initialised in declaration order, not in the order of this list.
    SkinReading()
        : folder(platform::fs::MakeTempFolder("bvskin")),
          projectPath(Join(folder, "Harbour.vtp")),
          resourceFolder(Join(folder, "Harbour")) {
        window.InitNew();
    }
    // Runs after a failed assertion too, so no temporary folder is left behind. The tree holds the
    // resource folder and any skin a test writes there.
    ~SkinReading() override { platform::fs::RemoveTree(folder); }

    // The direct route: it reads straight into the document, so an exception leaves it partly
    // changed, unlike an open through OpenSkinFile. projectPath decides which resource folder
    // receives the copies.
    void LoadSkin(const std::string& name) {
        projectio::LoadSkinFile(SkinFixture(name), document, projectPath);
    }
    // Only builds the expected path; it does not check that the file is there.
    std::string Resource(const std::string& name) const { return Join(resourceFolder, name); }
    // Indexes follow the order of the controls in the skin file. A later load replaces the
    // controls, so fetch the pointer again after one.
    CFigure* Figure(int index) { return project.GetSkinControls().GetAt(index); }
    // The expectation records which index was wrong, and the throw then ends the test, since a
    // reference cannot stand for a missing control. Google Test reports the exception as a failure
    // of that test alone.
    template <class Control>
    Control& ControlAt(int index) {
        auto* control = dynamic_cast<Control*>(Figure(index));
        EXPECT_NE(control, nullptr) << "control " << index << " is of another kind";
        if (!control) throw std::logic_error("wrong kind");
        return *control;
    }

    // Declared first so that it exists before the window and any control is made, and is destroyed
    // after them.
    modeltest::SkinControlEnvironment environment;
    std::string folder;
    std::string projectPath;
    std::string resourceFolder;
    // The order from here on matters: the canvas window points to the canvas, the window control
    // refers to the canvas window, and the document refers to the project and the window.
    // Destruction runs in reverse, so no object outlives what it refers to.
    modeltest::FakeCanvas canvas;
    modeltest::FakeCanvasWnd canvasWindow{&canvas, 400, 300};
    CWindowControl window{canvasWindow};
    CProject project;
    CProjectDocument document{project, window};
};

TEST_F(SkinReading, TheWindowTakesTheFileValuesWithItsFilesCopied) {
    // Placed before the load: a stand-alone skin leaves the flag as it was.
    window.SetProgressBarX(81);
    // The flag is brought up to date explicitly after the change of position. It is still true at
    // the end although the file then sets X to 80, which shows that the load did not work it out
    // again.
    window.UpdateProgressBarFlag();
    LoadSkin("full.sk");
    const std::string defaultImage = Text(res::kStrDefaultImage);
    // Each colour component is cut to its low 8 bits: 256 gives 0, -1 gives 255.
    EXPECT_EQ(window.GetBackColor(), Rgb(0, 255, 16));
    EXPECT_EQ(window.GetTitle(), "Harbour tour");
    EXPECT_EQ(window.GetWidth(), 640);
    EXPECT_EQ(window.GetHeight(), 480);
    // images\back.gif is gathered into the resource folder under its own name.
    EXPECT_EQ(window.GetBackImage(), Resource("back.gif"));
    EXPECT_EQ(window.GetHScrollbarColor(), Rgb(1, 2, 3));
    EXPECT_EQ(window.GetHScrollbarImage(), defaultImage);
    EXPECT_EQ(window.GetHScrollbarMOImage(), defaultImage);
    // An empty image is a state of its own, distinct from the default image: a value cleared in
    // the file stays cleared.
    EXPECT_EQ(window.GetHScrollbarMDImage(), "");
    EXPECT_EQ(window.GetVScrollbarColor(), Rgb(4, 5, 6));
    EXPECT_EQ(window.GetVScrollbarImage(), Resource("bar.gif"));
    EXPECT_EQ(window.GetVScrollbarMOImage(), defaultImage);
    EXPECT_EQ(window.GetWaitingImage(), Resource("wait.gif"));
    EXPECT_EQ(window.GetWaitingColor(), Rgb(7, 8, 9));
    EXPECT_EQ(window.GetProgressBarX(), 80);
    EXPECT_EQ(window.GetProgressBarY(), 270);
    EXPECT_EQ(window.GetProgressBarWidth(), 240);
    EXPECT_EQ(window.GetProgressBarHeight(), 20);
    EXPECT_TRUE(window.IsProgressBarPlaced());
    // Calling back() on an empty vector is undefined, so the test has to stop here if nothing
    // reached the canvas.
    ASSERT_FALSE(canvas.calls.empty());
    // The canvas must be given the copy in the resource folder, not the file beside the skin, so
    // the copy's path has to be settled before the background is loaded.
    EXPECT_EQ(canvas.calls.back(), "LoadBackground " + Resource("back.gif"));
    EXPECT_TRUE(document.GetFindings().notices.empty());
}

TEST_F(SkinReading, EveryFileOfTheSkinIsCopiedOnceAndLinksAreNot) {
    LoadSkin("full.sk");
    // The whole folder is compared, so leftovers count as failures. Subfolders are dropped:
    // images/photo.gif arrives as photo.gif. The help page is gathered like the images, while
    // hall.jpg and pier.jpg, which the button and image controls link to, must be absent.
    const std::vector<std::string> copied = {"agent.gif",  "arrow.gif",     "back.gif",  "bar.gif",
                                             "button.gif", "button_mo.gif", "help.html", "mask.gif",
                                             "movie.gif",  "photo.gif",     "wait.gif"};
    EXPECT_EQ(FileNames(resourceFolder), copied);
    EXPECT_TRUE(CompareFiles(Resource("photo.gif"), SkinFixture("images/photo.gif")));
    // A second load of the same skin reuses the copies: nothing numbered appears.
    LoadSkin("full.sk");
    EXPECT_EQ(FileNames(resourceFolder), copied);
}

TEST_F(SkinReading, ANameTakenByOtherBytesGivesTheCopyANumber) {
    platform::fs::CreateFolders(resourceFolder);
    // The content has to differ from the fixture's button.gif; with equal bytes the existing file
    // would be reused and no number given.
    platform::fs::WriteFileAtomic(Resource("button.gif"), "another project's button\n");
    LoadSkin("full.sk");
    const auto& button = ControlAt<CButtonControl>(1);
    // The number goes before the extension, and the control must point to the numbered copy. The
    // file that was there first keeps its bytes, as the last check of this test shows.
    EXPECT_EQ(button.GetImage(), Resource("button1.gif"));
    EXPECT_TRUE(CompareFiles(Resource("button1.gif"), SkinFixture("button.gif")));
    EXPECT_EQ(platform::fs::ReadTextFile(Resource("button.gif")), "another project's button\n");
}

// One row per control kind of full.sk, in file order: the kind made and the values it took.
struct KindCase {
    const char* name;
    int index;
    // A function rather than a table of values, because the rows are built before any fixture
    // exists and the expected paths depend on the temporary folder of the running test, which is
    // passed in.
    std::function<void(SkinReading&, CFigure&)> check;
};

// Each row runs as a test of its own with a new fixture and a new load, so one wrong control does
// not hide the results of the others.
class KindReaders : public SkinReading, public ::testing::WithParamInterface<KindCase> {};

// The counterpart of ControlAt for a figure already in hand. It throws instead of returning null,
// so the row's checks never run on a control of the wrong type.
template <class Control>
Control& As(CFigure& figure) {
    auto* control = dynamic_cast<Control*>(&figure);
    if (!control) throw std::logic_error("the control is of another kind");
    return *control;
}

// Takes width and height, not right and bottom edges. The checks do not stop at the first
// difference, so one run shows all four values.
void ExpectBounds(const CFigure& figure, int left, int top, int width, int height) {
    EXPECT_EQ(figure.GetLeft(), left);
    EXPECT_EQ(figure.GetTop(), top);
    EXPECT_EQ(figure.GetWidth(), width);
    EXPECT_EQ(figure.GetHeight(), height);
}

TEST_P(KindReaders, MakeTheControlOfTheirKind) {
    LoadSkin("full.sk");
    // Stops before an index is used on a list that is too short. The twelve rows cover indexes 0
    // to 11, so a control added to full.sk needs a new row and a new count here.
    ASSERT_EQ(project.GetSkinControls().GetCount(), 12);
    const KindCase& c = GetParam();
    c.check(*this, *Figure(c.index));
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    FullSkin, KindReaders,
    ::testing::Values(
        KindCase{"agent_info", 0,
                 [](SkinReading& t, CFigure& figure) {
                     auto& agent = As<CAgentInfoControl>(figure);
                     ExpectBounds(agent, 10, 20, 200, 90);
                     EXPECT_TRUE(agent.GetLayout());
                     EXPECT_EQ(agent.GetName(), "Ann Agent");
                     EXPECT_EQ(agent.GetPhone(), "555 0100");
                     EXPECT_EQ(agent.GetFax(), "555 0101");
                     EXPECT_EQ(agent.GetWebsite(), "www.example.com");
                     EXPECT_EQ(agent.GetEmail(), "ann@example.com");
                     EXPECT_EQ(agent.GetAgentImage(), t.Resource("agent.gif"));
                 }},
        KindCase{"button_set", 1,
                 [](SkinReading& t, CFigure& figure) {
                     auto& button = As<CButtonControl>(figure);
                     ExpectBounds(button, 30, 40, 60, 25);
                     EXPECT_EQ(button.GetKind(), 14);
                     // Numbers count within a kind, and this is the only button of full.sk, so it
                     // gets 1. SkinState watches the counter of this same kind, 14.
                     EXPECT_EQ(button.GetNumber(), 1);
                     EXPECT_EQ(button.GetText(), "Help me");
                     EXPECT_EQ(button.GetHint(), "Opens the help");
                     EXPECT_EQ(button.GetHintColor(), Rgb(255, 255, 0));
                     // The size is kept in tenths of a point as stored; underline stays off.
                     EXPECT_EQ(button.GetFont(), Font("Arial", 95, true, false));
                     EXPECT_EQ(button.GetColor(), Rgb(0, 0, 128));
                     EXPECT_EQ(button.GetImage(), t.Resource("button.gif"));
                     EXPECT_EQ(button.GetMOImage(), t.Resource("button_mo.gif"));
                     EXPECT_EQ(button.GetMDImage(), Text(res::kStrDefaultImage));
                     EXPECT_EQ(button.GetHelpFile(), t.Resource("help.html"));
                     EXPECT_EQ(button.GetHref(), "http://www.example.com/");
                     EXPECT_EQ(button.GetTarget(), "_self");
                     EXPECT_EQ(button.GetTourPath(), Text(res::kStrSlideshowPathName));
                     // The scene link resolves against the skin file and is never copied.
                     EXPECT_EQ(button.GetLinkImage(), SkinFixture("scenes/hall.jpg"));
                     EXPECT_EQ(button.GetTextAlign(), 2);
                     EXPECT_FALSE(button.GetButtonEffect());
                     EXPECT_EQ(button.GetSpeed(), 35);
                     EXPECT_EQ(button.GetTextMovie(), "Help text movie");
                     EXPECT_EQ(button.GetHintMovie(), "Help hint movie");
                     EXPECT_EQ(button.GetImageMovie(), t.Resource("movie.gif"));
                     EXPECT_EQ(button.GetMOImageMovie(), Text(res::kStrDefaultImage));
                     // The three movie images show the three outcomes side by side: a file that is
                     // copied, the default image, and a cleared value that stays empty.
                     EXPECT_EQ(button.GetMDImageMovie(), "");
                 }},
        KindCase{"image_set", 2,
                 [](SkinReading& t, CFigure& figure) {
                     auto& image = As<CImageControl>(figure);
                     ExpectBounds(image, 50, 60, 120, 80);
                     EXPECT_EQ(image.GetSerial(), 1);
                     EXPECT_EQ(image.GetSizeMode(), 1);
                     EXPECT_EQ(image.GetImage(), t.Resource("photo.gif"));
                     // Like the button's scene link, this resolves against the folder of the skin
                     // file and stays there, while the control's own image just above moves to the
                     // resource folder.
                     EXPECT_EQ(image.GetActionImagePath(), SkinFixture("scenes/pier.jpg"));
                     EXPECT_EQ(image.GetTargetKind(), 3);
                     EXPECT_EQ(image.GetHref(), "http://www.example.com/pier");
                     EXPECT_EQ(image.GetActionKind(), 2);
                 }},
        KindCase{"combobox", 3,
                 [](SkinReading& t, CFigure& figure) {
                     auto& combobox = As<CComboboxControl>(figure);
                     ExpectBounds(combobox, 70, 80, 150, 22);
                     EXPECT_EQ(combobox.GetFont(), Font("Verdana", 80, false, true));
                     EXPECT_EQ(combobox.GetTextColor(), Rgb(10, 0, 0));
                     EXPECT_EQ(combobox.GetTextMOColor(), Rgb(20, 0, 0));
                     EXPECT_EQ(combobox.GetTextMDColor(), Rgb(30, 0, 0));
                     EXPECT_EQ(combobox.GetButtonBackColor(), Rgb(40, 0, 0));
                     EXPECT_EQ(combobox.GetButtonImage(), t.Resource("arrow.gif"));
                     EXPECT_EQ(combobox.GetButtonMOImage(), Text(res::kStrDefaultImage));
                     EXPECT_EQ(combobox.GetButtonMDImage(), Text(res::kStrDefaultImage));
                     EXPECT_EQ(combobox.GetBorderColor(), Rgb(50, 0, 0));
                 }},
        KindCase{"listbox", 4,
                 [](SkinReading&, CFigure& figure) {
                     auto& listbox = As<CListboxControl>(figure);
                     ExpectBounds(listbox, 90, 100, 150, 120);
                     // Booleans are true for "true" and "1".
                     EXPECT_EQ(listbox.GetFont(), Font("Tahoma", 100, true, true));
                     EXPECT_EQ(listbox.GetTextColor(), Rgb(0, 10, 0));
                     EXPECT_EQ(listbox.GetTextMOColor(), Rgb(0, 20, 0));
                     EXPECT_EQ(listbox.GetTextMDColor(), Rgb(0, 30, 0));
                     EXPECT_EQ(listbox.GetBackColor(), Rgb(0, 60, 0));
                     EXPECT_EQ(listbox.GetBorderColor(), Rgb(0, 50, 0));
                 }},
        KindCase{"map", 5,
                 [](SkinReading&, CFigure& figure) {
                     auto& map = As<CMapControl>(figure);
                     ExpectBounds(map, 110, 120, 160, 100);
                     EXPECT_EQ(map.GetBackColor(), Rgb(0, 0, 60));
                     EXPECT_EQ(map.GetBorderColor(), Rgb(0, 0, 50));
                 }},
        KindCase{"scene_description", 6,
                 [](SkinReading&, CFigure& figure) {
                     auto& description = As<CSceneDescriptionControl>(figure);
                     ExpectBounds(description, 130, 140, 200, 40);
                     EXPECT_EQ(description.GetTextFont(), Font("Georgia", 120, false, false));
                     EXPECT_EQ(description.GetTextColor(), Rgb(1, 1, 1));
                 }},
        KindCase{"status_bar", 7,
                 [](SkinReading&, CFigure& figure) {
                     auto& statusbar = As<CStatusbarControl>(figure);
                     ExpectBounds(statusbar, 150, 160, 300, 18);
                     EXPECT_EQ(statusbar.GetTextFont(), Font("Courier", 90, false, false));
                     EXPECT_EQ(statusbar.GetTextColor(), Rgb(2, 2, 2));
                 }},
        KindCase{"text_link_set", 8,
                 [](SkinReading&, CFigure& figure) {
                     auto& link = As<CTextLinkControl>(figure);
                     ExpectBounds(link, 170, 180, 90, 20);
                     EXPECT_EQ(link.GetSerial(), 1);
                     EXPECT_EQ(link.GetText(), "Go to the pier");
                     EXPECT_EQ(link.GetTextAlign(), 0);
                     EXPECT_EQ(link.GetLinkBehavior(), 2);
                     EXPECT_EQ(link.GetTextFont(), Font("Arial", 100, false, false));
                     EXPECT_EQ(link.GetTextColor(), Rgb(3, 0, 0));
                     EXPECT_EQ(link.GetTextMOColor(), Rgb(4, 0, 0));
                     EXPECT_EQ(link.GetTextMDColor(), Rgb(5, 0, 0));
                     // A link outside the skin folder is no file of the skin: kept as it
                     // resolves, never replaced or copied.
                     EXPECT_EQ(link.GetActionImagePath(), Fixture("elsewhere/pier.jpg"));
                     EXPECT_EQ(link.GetHref(), "http://www.example.com/link");
                     EXPECT_EQ(link.GetTargetKind(), 2);
                     EXPECT_EQ(link.GetActionKind(), 1);
                 }},
        KindCase{"thumbnail", 9,
                 [](SkinReading&, CFigure& figure) {
                     auto& strip = As<CThumbnailControl>(figure);
                     ExpectBounds(strip, 190, 200, 400, 60);
                     EXPECT_EQ(strip.GetBackColor(), Rgb(11, 0, 0));
                     EXPECT_EQ(strip.GetSelectColor(), Rgb(12, 0, 0));
                     EXPECT_EQ(strip.GetMOSelectColor(), Rgb(13, 0, 0));
                     EXPECT_EQ(strip.GetMDSelectColor(), Rgb(14, 0, 0));
                     // "1" reads as true, "yes" as false.
                     EXPECT_TRUE(strip.GetLineMode());
                     EXPECT_FALSE(strip.GetSceneNameVisible());
                     EXPECT_EQ(strip.GetElementWidth(), 48);
                     EXPECT_EQ(strip.GetElementHeight(), 36);
                     EXPECT_EQ(strip.GetBorderColor(), Rgb(15, 0, 0));
                     EXPECT_EQ(strip.GetSceneNameColor(), Rgb(16, 0, 0));
                 }},
        KindCase{"viewer", 10,
                 [](SkinReading& t, CFigure& figure) {
                     auto& viewer = As<CViewerControl>(figure);
                     ExpectBounds(viewer, 210, 220, 320, 240);
                     EXPECT_EQ(viewer.GetBackColor(), Rgb(0, 0, 0));
                     EXPECT_EQ(viewer.GetMaskImage(), t.Resource("mask.gif"));
                 }},
        KindCase{"label_set", 11,
                 [](SkinReading&, CFigure& figure) {
                     auto& label = As<CLabelControl>(figure);
                     ExpectBounds(label, 230, 240, 100, 16);
                     EXPECT_EQ(label.GetSerial(), 1);
                     EXPECT_EQ(label.GetText(), "Welcome");
                     EXPECT_EQ(label.GetTextAlign(), 6);
                     EXPECT_EQ(label.GetFont(), Font("Arial", 140, true, true));
                     EXPECT_EQ(label.GetColor(), Rgb(17, 18, 19));
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// defaults.sk: buttons without the six later members, and the numbering, which restarts
// whatever was numbered before the load.
struct ButtonCase {
    const char* name;
    int index;
    int kind;
    // Position among the buttons of the same kind in the file, starting at 1, not the position
    // among all controls.
    int number;
    std::string textMovie;  // after string 63876, or the whole text when it is from the file
    bool textMovieFromFile;
    std::string hintMovie;  // empty: string 63876
    std::string tourPath;   // empty: the localized slide-show name
};

class ButtonDefaults : public SkinReading, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonDefaults, MissingLaterMembersTakeTheirDefaults) {
    // Two buttons of kind 3 take numbers before the load. If the load carried on from them, the
    // first button of the file would not get number 1.
    CButtonControl earlier;
    earlier.SetKind(3);
    earlier.SetKind(3);
    LoadSkin("defaults.sk");
    const ButtonCase& c = GetParam();
    const auto& button = ControlAt<CButtonControl>(c.index);
    EXPECT_EQ(button.GetKind(), c.kind);
    EXPECT_EQ(button.GetNumber(), c.number);
    EXPECT_EQ(button.GetSpeed(), 20);
    // The default text is the caption string followed by the button's number, so the second button
    // of kind 3 ends in 2. With textMovieFromFile set, the text must match the file's exactly,
    // with no caption in front.
    EXPECT_EQ(button.GetTextMovie(),
              c.textMovieFromFile ? c.textMovie : Text(res::kStrButtonCaption) + c.textMovie);
    // Unlike the text, the default hint carries no number.
    EXPECT_EQ(button.GetHintMovie(),
              c.hintMovie.empty() ? Text(res::kStrButtonCaption) : c.hintMovie);
    EXPECT_EQ(button.GetTourPath(),
              c.tourPath.empty() ? Text(res::kStrSlideshowPathName) : c.tourPath);
    const std::string defaultImage = Text(res::kStrDefaultImage);
    EXPECT_EQ(button.GetImageMovie(), defaultImage);
    EXPECT_EQ(button.GetMOImageMovie(), defaultImage);
    EXPECT_EQ(button.GetMDImageMovie(), defaultImage);
}

// Kinds count separately: the rows at indexes 0, 1 and 3 are of kind 3 and get 1, 2 and 3, while
// the kind 16 and kind 5 buttons each get 1. The kind 16 row expects "slideshow" as written, where
// an empty tourPath expects the localized name.
INSTANTIATE_TEST_SUITE_P(
    DefaultsSkin, ButtonDefaults,
    ::testing::Values(
        ButtonCase{"first_of_kind_3", 0, 3, 1, "1", false, "", ""},
        ButtonCase{"second_of_kind_3_older_slideshow_name", 1, 3, 2, "2", false, "", ""},
        // A stand-alone skin keeps kind 16 and every value of the file.
        ButtonCase{"kind_16_from_a_skin_file", 2, 16, 1, "Old tour movie", true,
                   "Old tour hint movie", "slideshow"},
        ButtonCase{"third_of_kind_3_named_path", 3, 3, 3, "3", false, "", "Harbour walk"},
        ButtonCase{"first_of_kind_5", 4, 5, 1, "1", false, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkinReading, ClearedValuesStayClearedAndNumberingRestarts) {
    // These two controls stay alive during the load and have already taken serial numbers, so a
    // load that did not restart the counters would number the file's first label and image higher
    // than 1.
    CLabelControl earlierLabel;
    earlierLabel.InitNew();
    CImageControl earlierImage;
    earlierImage.InitNew();
    LoadSkin("defaults.sk");
    const auto& first = ControlAt<CButtonControl>(0);
    // The cleared image stays empty although the two images beside it take the default, so empty
    // must not be treated as absent.
    EXPECT_EQ(first.GetImage(), "");
    EXPECT_EQ(first.GetMOImage(), Text(res::kStrDefaultImage));
    EXPECT_EQ(first.GetMDImage(), Text(res::kStrDefaultImage));
    EXPECT_EQ(first.GetHint(), "Hint of First forward");
    // Two labels, an image and a third label.
    EXPECT_EQ(ControlAt<CLabelControl>(5).GetSerial(), 1);
    EXPECT_EQ(ControlAt<CLabelControl>(6).GetSerial(), 2);
    // Labels and images have separate counters: the image between the labels gets 1, and the label
    // after it continues with 3.
    EXPECT_EQ(ControlAt<CImageControl>(7).GetSerial(), 1);
    EXPECT_EQ(ControlAt<CLabelControl>(8).GetSerial(), 3);
    // Default and cleared images name no file, so there is nothing to copy and nothing to report.
    EXPECT_TRUE(FileNames(resourceFolder).empty());
    EXPECT_TRUE(document.GetFindings().notices.empty());
}

TEST_F(SkinReading, FilesOutsideTheSkinFolderBecomeTheDefaultImage) {
    LoadSkin("outside.sk");
    const auto& button = ControlAt<CButtonControl>(0);
    EXPECT_EQ(button.GetImage(), Text(res::kStrDefaultImage));
    EXPECT_EQ(button.GetMOImage(), Text(res::kStrDefaultImage));
    // Refusing two images does not stop the load: the third lies inside the skin folder and is
    // copied as usual.
    EXPECT_EQ(button.GetMDImage(), Resource("button.gif"));
    EXPECT_EQ(FileNames(resourceFolder), std::vector<std::string>{"button.gif"});
    // Two images were refused, but there is one notice for the whole skin, and it names the skin
    // file rather than the images.
    EXPECT_EQ(document.GetFindings().notices,
              (std::vector<CFileNotice>{{res::kStrSkinFilesOutside, SkinFixture("outside.sk")}}));
}

// One button image per row, in a skin written into a folder "skin" beside a file that must stay
// out of reach. A value is normalised (both separators, "." and "..") and its links resolved
// before the inside test, and a taken file is copied under its normalised name.
struct ConfinementCase {
    const char* name;
    const char* value;   // "@" stands for the skin folder
    const char* copied;  // the copy's name in the resource folder; nullptr: the default image
};
class SkinConfinement : public SkinReading,
                        public ::testing::WithParamInterface<ConfinementCase> {};
// Uses outside.sk as a template: its three image values are replaced in the text, and the result
// is written into a skin folder made for this test. The control's image, the resource folder and
// the notices then have to agree on whether the file was taken.
TEST_P(SkinConfinement, TakesOnlyFilesInsideTheSkinFolder) {
    // The skin folder lies inside the temporary folder, so secret.png is exactly one level above
    // it and the fixture's destructor removes everything together.
    const std::string skinFolder = Join(folder, "skin");
    ASSERT_TRUE(platform::fs::CreateFolders(Join(skinFolder, "pic")));
    platform::fs::WriteFileAtomic(Join(skinFolder, "in.gif"), std::string("inside"));
    platform::fs::WriteFileAtomic(Join(folder, "secret.png"), std::string("secret"));
    // The link's own path is inside the skin folder and its target is outside, so a test on the
    // path text alone would let it through.
    std::filesystem::create_symlink(*platform::fs::ToNative(Join(folder, "secret.png")),
                                    *platform::fs::ToNative(Join(skinFolder, "pic\\link.png")));
    std::string value = GetParam().value;
    // The skin folder has a new name in each run, so absolute values can only be completed here.
    // Just the first "@" is replaced.
    if (const auto at = value.find('@'); at != std::string::npos) value.replace(at, 1, skinFolder);
    std::string skin = *platform::fs::ReadTextFile(SkinFixture("outside.sk"));
    // The other two images get a value that brings neither a copy nor a notice, so whatever the
    // test sees comes from the value under test.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"..\\outside.gif", value},
                                   {"C:\\pictures\\over.gif", "_defaultvalue_"},
                                   {"button.gif", "_defaultvalue_"}}) {
        const auto at = skin.find(from);
        // Each text must still occur in outside.sk. Without this stop, a changed fixture would
        // leave a row testing something other than its value.
        ASSERT_NE(at, std::string::npos) << from;
        skin.replace(at, from.size(), from == "..\\outside.gif" ? value : to);
    }
    const std::string skinPath = Join(skinFolder, "one.sk");
    platform::fs::WriteFileAtomic(skinPath, skin);
    projectio::LoadSkinFile(skinPath, document, projectPath);
    const auto& button = ControlAt<CButtonControl>(0);
    if (GetParam().copied == nullptr) {
        // A refused file leaves no trace in the resource folder, not even a partial or renamed
        // copy.
        EXPECT_EQ(button.GetImage(), Text(res::kStrDefaultImage));
        EXPECT_TRUE(FileNames(resourceFolder).empty());
        EXPECT_EQ(document.GetFindings().notices,
                  (std::vector<CFileNotice>{{res::kStrSkinFilesOutside, skinPath}}));
    } else {
        EXPECT_EQ(button.GetImage(), Resource(GetParam().copied));
        EXPECT_EQ(FileNames(resourceFolder), std::vector<std::string>{GetParam().copied});
        // The content is checked as well as the name, since a copy called in.gif could have been
        // taken from the wrong source.
        EXPECT_EQ(platform::fs::ReadTextFile(Resource(GetParam().copied)), "inside");
        EXPECT_TRUE(document.GetFindings().notices.empty());
    }
    // Holds for each row, taken or refused: the file outside must be neither overwritten nor
    // moved.
    EXPECT_EQ(platform::fs::ReadTextFile(Join(folder, "secret.png")), "secret");
}
// "@\..\secret.png" begins with the skin folder as text but normalises to the file one level above
// it. ".\pic/./../in.gif" goes into pic and back out, so it ends as in.gif and is accepted.
// ".\./../../v.png" climbs two levels, and although the test creates no v.png, the outside notice
// is expected and not the one for missing files.
INSTANTIATE_TEST_SUITE_P(
    Values, SkinConfinement,
    ::testing::Values(ConfinementCase{"inside", "in.gif", "in.gif"},
                      ConfinementCase{"absolute_inside", "@\\in.gif", "in.gif"},
                      ConfinementCase{"absolute_dot_dot", "@\\..\\secret.png", nullptr},
                      ConfinementCase{"slash_dot_dot", ".\\../secret.png", nullptr},
                      ConfinementCase{"slash_dots_copy_target", ".\\pic/./../in.gif", "in.gif"},
                      ConfinementCase{"slash_climbs_past_the_resource_folder", ".\\./../../v.png",
                                      nullptr},
                      ConfinementCase{"link_to_outside", "pic/link.png", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkinReading, MissingFilesInsideTheSkinFolderKeepPointingAtIt) {
    LoadSkin("missing.sk");
    const auto& button = ControlAt<CButtonControl>(0);
    // The path stays in the skin folder instead of moving to the resource folder, because there
    // was no file to copy. Missing files do not become the default image, as files outside do.
    EXPECT_EQ(button.GetImage(), SkinFixture("gone.gif"));
    EXPECT_EQ(button.GetMOImage(), SkinFixture("sub/lost.gif"));
    // Only "default" in exactly these letters stands for the default image.
    EXPECT_EQ(button.GetMDImage(), SkinFixture("Default"));
    EXPECT_TRUE(FileNames(resourceFolder).empty());
    // Three missing files give one notice for the skin, with a different string from the one used
    // for files outside.
    EXPECT_EQ(document.GetFindings().notices,
              (std::vector<CFileNotice>{{res::kStrSkinFilesMissing, SkinFixture("missing.sk")}}));
}

TEST_F(SkinReading, UniqueKindsAreThoseOfTheControlsAdded) {
    LoadSkin("full.sk");
    // full.sk holds at least one control of each unique kind. The cast relies on the enumerators
    // running from 0 to kUniqueControlCount - 1 without gaps.
    for (int i = 0; i < kUniqueControlCount; ++i) {
        EXPECT_TRUE(document.GetFindings().uniqueControls.Has(static_cast<UniqueControl>(i)))
            << "kind " << i;
    }
    // The reader does not hold the file to one viewer; the kinds the skin held before go.
    LoadSkin("viewers.sk");
    // Three controls give only two kinds in the set, since a second viewer adds nothing to it.
    // Comparing the whole set also shows that the kinds found in full.sk are gone.
    ASSERT_EQ(project.GetSkinControls().GetCount(), 3);
    CUniqueControlSet expected;
    expected.Add(UniqueControl::Viewer);
    expected.Add(UniqueControl::Map);
    EXPECT_EQ(document.GetFindings().uniqueControls, expected);
}

TEST_F(SkinReading, AFailedDirectLoadKeepsTheControlsReadBeforeIt) {
    LoadSkin("full.sk");
    EXPECT_THROW(LoadSkin("badcontrol.sk"), platform::xml::CXmlException);
    // The twelve controls of full.sk are gone, and the label read before the faulty control
    // remains. A direct load does not roll back, so a caller that needs the old skin after an
    // error has to use OpenSkinFile.
    ASSERT_EQ(project.GetSkinControls().GetCount(), 1);
    EXPECT_EQ(ControlAt<CLabelControl>(0).GetText(), "Before");
    EXPECT_TRUE(document.GetFindings().uniqueControls.IsEmpty());
}

TEST_F(SkinReading, AProjectFileGivesItsSkinToTheSkinFileLoader) {
    // The loader called decides the rules, not the type of file: through this one the button keeps
    // kind 16 and its own hint, and its image is copied. LoadProjectSkin treats the same fixture
    // differently, as the tests below show.
    projectio::LoadSkinFile(Fixture("project/skin.vtp"), document, projectPath);
    const auto& button = ControlAt<CButtonControl>(0);
    EXPECT_EQ(button.GetKind(), 16);
    EXPECT_EQ(button.GetHint(), "Hint from the file");
    EXPECT_EQ(button.GetImage(), Resource("a.gif"));
}

class ProjectSkinReading : public SkinReading {
public:
    // The path is passed along with the parsed root because relative links resolve against the
    // folder of that project file. The fixture's projectPath plays no part here.
    void LoadProject() {
        const std::string path = Fixture("project/skin.vtp");
        const CVirtualTourType root(CVirtualTourDoc().Load(path));
        projectio::LoadProjectSkin(path, root, document);
    }
};

TEST_F(ProjectSkinReading, PathsResolveAgainstTheProjectAndNothingIsCopied) {
    LoadProject();
    ASSERT_EQ(project.GetSkinControls().GetCount(), 2);
    const auto& button = ControlAt<CButtonControl>(0);
    EXPECT_EQ(button.GetImage(), Fixture("project/img/a.gif"));
    // A project's skin is the user's own: no confinement, no notice for a missing file.
    EXPECT_EQ(button.GetMOImage(), Fixture("outside.gif"));
    EXPECT_EQ(button.GetMDImage(), Fixture("project/img/missing.gif"));
    EXPECT_EQ(button.GetLinkImage(), Fixture("project/scenes/hall.jpg"));
    EXPECT_EQ(ControlAt<CViewerControl>(1).GetMaskImage(), Fixture("project/img/a.gif"));
    // The resource folder is not even created, so reading a project leaves the disk as it was.
    EXPECT_FALSE(platform::fs::FolderExists(resourceFolder));
    EXPECT_TRUE(document.GetFindings().notices.empty());
    CUniqueControlSet viewer;
    viewer.Add(UniqueControl::Viewer);
    EXPECT_EQ(document.GetFindings().uniqueControls, viewer);
}

TEST_F(ProjectSkinReading, ARetiredKind16ButtonBecomesTheTwoStateTourButton) {
    // The project loader resets the numbering before its part loaders; this one does not.
    CButtonControl::ResetKindCounters();
    CButtonControl earlier;
    // Takes number 1 of the two-state kind. The button read from the project was stored as kind 16
    // and must get 2, which shows that it is counted under its new kind.
    earlier.SetKind(CButtonControl::kTwoStateKind);
    LoadProject();
    const auto& button = ControlAt<CButtonControl>(0);
    EXPECT_EQ(button.GetKind(), CButtonControl::kTwoStateKind);
    EXPECT_EQ(button.GetNumber(), 2);
    EXPECT_EQ(button.GetText(), "Play the tour");
    // The hint is replaced by the localized text, although the file has one of its own that the
    // skin file loader keeps. The movie text is emptied, while the movie hint is kept from the
    // file.
    EXPECT_EQ(button.GetHint(), Text(res::kStrButtonKindPlayTour));
    EXPECT_EQ(button.GetTextMovie(), "");
    EXPECT_EQ(button.GetHintMovie(), "Hint movie from the file");
}

TEST_F(ProjectSkinReading, TheDefaultProgressBarCountsAsNotPlaced) {
    window.SetProgressBarX(81);
    window.UpdateProgressBarFlag();
    // Makes sure that the flag was set, so that finding it false afterwards can only come from the
    // load. A project load works the flag out again; a stand-alone skin leaves it alone.
    ASSERT_TRUE(window.IsProgressBarPlaced());
    LoadProject();
    EXPECT_FALSE(window.IsProgressBarPlaced());
}

// OpenSkinFile: a fresh skin swapped in only on success.
class SkinOpening : public SkinReading {
public:
    // Returns the controls that were in the project before the open. Tests that need only the new
    // skin discard them with a cast to void.
    CFigureList Open(const std::string& name) {
        return projectio::OpenSkinFile(SkinFixture(name), document, projectPath);
    }
};

TEST_F(SkinOpening, ASuccessfulOpenSwapsTheSkinInAndHandsBackTheOldControls) {
    (void)Open("viewers.sk");
    // Kept to compare identity later: the list handed back must hold the very same objects, not
    // copies of them.
    const CFigure* oldViewer = Figure(0);
    window.SetProgressBarX(81);
    window.UpdateProgressBarFlag();
    // A notice from before the open must survive it and stay ahead of the one the new skin adds.
    document.GetFindings().AddNotice(res::kStrPasswordUnrecoverable);

    const CFigureList replaced = Open("outside.sk");
    ASSERT_EQ(replaced.GetCount(), 3);
    EXPECT_EQ(replaced.GetAt(0), oldViewer);
    ASSERT_EQ(project.GetSkinControls().GetCount(), 1);
    EXPECT_NE(dynamic_cast<CButtonControl*>(Figure(0)), nullptr);
    EXPECT_EQ(window.GetTitle(), "Plain");
    EXPECT_TRUE(window.IsProgressBarPlaced());
    EXPECT_EQ(document.GetFindings().notices,
              (std::vector<CFileNotice>{{res::kStrPasswordUnrecoverable, ""},
                                        {res::kStrSkinFilesOutside, SkinFixture("outside.sk")}}));
    // outside.sk holds a single button, so the viewer and map recorded for the earlier skin must
    // be gone.
    EXPECT_TRUE(document.GetFindings().uniqueControls.IsEmpty());
}

// What a failed open must leave as it was.
struct SkinState {
    // Addresses for comparison only; they are never dereferenced. Equal lists mean that the same
    // control objects are still in place, not that new ones were built with equal values.
    std::vector<const CFigure*> controls;
    std::string title;
    int width = 0;
    // Follows kind 14 alone, the kind of the button in full.sk.
    int buttonCount = 0;
    int labelCount = 0;
    int imageCount = 0;
    int textLinkCount = 0;
    CLoadFindings findings;

    // Combines the state of the document with counters that belong to the control classes, so any
    // control created between two snapshots changes the result.
    static SkinState Of(const CProjectDocument& document) {
        SkinState state;
        const CFigureList& list = document.GetProject().GetSkinControls();
        for (int i = 0; i < list.GetCount(); ++i) state.controls.push_back(list.GetAt(i));
        state.title = document.GetWindowControl().GetTitle();
        state.width = document.GetWindowControl().GetWidth();
        state.buttonCount = CButtonControl::GetKindCounter().Get(14);
        state.labelCount = CLabelControl::GetSerialCounter();
        state.imageCount = CImageControl::GetSerialCounter();
        state.textLinkCount = CTextLinkControl::GetSerialCounter();
        state.findings = document.GetFindings();
        return state;
    }
    // Each member is checked on its own without stopping, so a failure shows everything that
    // changed.
    void ExpectEqual(const SkinState& other) const {
        EXPECT_EQ(controls, other.controls);
        EXPECT_EQ(title, other.title);
        EXPECT_EQ(width, other.width);
        EXPECT_EQ(buttonCount, other.buttonCount);
        EXPECT_EQ(labelCount, other.labelCount);
        EXPECT_EQ(imageCount, other.imageCount);
        EXPECT_EQ(textLinkCount, other.textLinkCount);
        EXPECT_EQ(findings.notices, other.findings.notices);
        EXPECT_EQ(findings.uniqueControls, other.findings.uniqueControls);
    }
};

struct FailureCase {
    const char* name;
    const char* file;
};

class FailedSkinOpen : public SkinOpening, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailedSkinOpen, LeavesSkinNumberingAndFindingsAsTheyWere) {
    (void)Open("full.sk");
    // Numbers given after the load count on from the loaded controls.
    CLabelControl later;
    later.InitNew();
    // Taken after the extra label, so the label counter is ahead of what the loaded skin alone
    // would give. Restoring it by counting the controls in the list would not pass.
    const SkinState before = SkinState::Of(document);
    EXPECT_THROW((void)Open(GetParam().file), platform::xml::CXmlException);
    SkinState::Of(document).ExpectEqual(before);
}

// The failures come at different stages. badcontrol.sk matters most, because one of its controls
// is read successfully before the error, so work already done has to be discarded. A file that
// does not exist is expected to raise the same exception type as bad content.
INSTANTIATE_TEST_SUITE_P(
    Errors, FailedSkinOpen,
    ::testing::Values(FailureCase{"not_well_formed", "broken.sk"},
                      FailureCase{"no_window_in_the_first_element", "nowindow.sk"},
                      FailureCase{"a_control_without_a_required_child", "badcontrol.sk"},
                      FailureCase{"no_such_file", "nothere.sk"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkinOpening, AnExistingFileThatCannotBeCopiedFailsTheOpen) {
    (void)Open("viewers.sk");
    // The snapshot covers the document and the counters but not the disk, so the resource folder
    // can be replaced after it without affecting the comparison.
    const SkinState before = SkinState::Of(document);
    // A file where the resource folder should be: no copy can go into it.
    platform::fs::RemoveTree(resourceFolder);
    platform::fs::WriteFileAtomic(resourceFolder, "in the way");
    // A file that exists but cannot be copied is an error that ends the open, unlike a missing
    // file, which only gives a notice. The file system's own exception reaches the caller, not an
    // XML one.
    EXPECT_THROW((void)Open("full.sk"), platform::fs::IoError);
    SkinState::Of(document).ExpectEqual(before);
}

}  // namespace
