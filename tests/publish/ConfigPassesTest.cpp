// The configuration passes one behaviour at a time: z order, button kinds, viewer hotspots,
// flat scenes, frame directions, compasses, escaping, encoding and the failures.
#include "tests/publish/ConfigTestSupport.h"
#include "tests/publish/PublishDocuments.h"

#include "core/UserPaths.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "resources/ResourceIds.h"
#include "tests/model/support/TestBundle.h"

#include <cerrno>
#include <climits>
#include <cstdint>

namespace {

using platform::fs::Join;
using pubtest::ButtonXml;
using pubtest::LabelXml;
using pubtest::SceneXml;
using pubtest::SkinXml;
using pubtest::ViewerXml;
using pubtest::WindowXml;
using Lines = std::vector<std::string>;

// Builds an image set of the given width and a fixed height of 10, so width 0 gives a control with
// no area. The path and href go into the XML as they are, with no escaping, so a caller may pass
// character references but must not pass bare markup characters.
std::string ImageSetXml(int width, int sizeMode, int kind, const std::string& path,
                        const std::string& href, int targetKind) {
    return "<ImageSet>" + pubtest::RectXml(0, 0, width, 10) + "<SizeMode>" +
           std::to_string(sizeMode) + "</SizeMode><Image/><Action><Kind>" + std::to_string(kind) +
           "</Kind><ActionImagePath>" + path + "</ActionImagePath><Href>" + href +
           "</Href><TargetKind>" + std::to_string(targetKind) + "</TargetKind></Action></ImageSet>";
}

// Builds a text link whose action fields are the same as those of ImageSetXml, which lets one test
// compare both controls. TextLinksLabelsAndStripWords later searches the result for
// "<LinkBehavior>0" and "<TextAlign>0", so those two spellings have to stay as they are here.
std::string TextLinkXml(int kind, const std::string& path, const std::string& href, int targetKind,
                        const std::string& text = "Go") {
    return "<TextLinkSet>" + pubtest::RectXml(0, 0, 10, 10) +
           pubtest::ColourXml("BackColor", 0, 0, 0) + "<Text>" + text +
           "</Text><TextAlign>0</TextAlign><LinkBehavior>0</LinkBehavior>" +
           pubtest::FontXml("Arial", 90, false, false) + pubtest::ColourXml("TextColor", 0, 0, 0) +
           pubtest::ColourXml("TextMOColor", 0, 0, 0) + pubtest::ColourXml("TextMDColor", 0, 0, 0) +
           "<Action><Kind>" + std::to_string(kind) + "</Kind><ActionImagePath>" + path +
           "</ActionImagePath><Href>" + href + "</Href><TargetKind>" + std::to_string(targetKind) +
           "</TargetKind></Action></TextLinkSet>";
}

// The font arrives as a complete element from pubtest::FontXml, not as a name, so a test can
// choose the family, size and style together.
std::string ListboxXml(const std::string& font) {
    return "<Listbox>" + pubtest::RectXml(0, 0, 10, 10) + pubtest::ColourXml("BackColor", 0, 0, 0) +
           font + pubtest::ColourXml("TextColor", 0, 0, 0) +
           pubtest::ColourXml("TextMOColor", 0, 0, 0) + pubtest::ColourXml("TextMDColor", 0, 0, 0) +
           pubtest::ColourXml("BorderColor", 0, 0, 0) + "</Listbox>";
}

// Time and tilt are fixed at 0, so two frames can differ just in pan, field of view, direction
// flag and file. std::to_string writes a double with six decimals: 10.7 goes into the document as
// 10.700000, and the fraction reaches the code under test.
std::string Frame(double pan, double fov, bool direction, const std::string& file) {
    return "<FrameSet><Time>0</Time><Pan>" + std::to_string(pan) + "</Pan><Tilt>0</Tilt><Fov>" +
           std::to_string(fov) + "</Fov><Direction>" + (direction ? "true" : "false") +
           "</Direction><FileName>" + file + "</FileName></FrameSet>";
}

// The frames are the joined results of Frame, and an empty string gives a path without frames. The
// default path is not part of this element; the caller adds it after the last path of the set.
std::string PathXml(const std::string& name, const std::string& frames, bool autoPlay = false) {
    return "<Path><PathName>" + name + "</PathName>" + frames + "<Sound/><AutoPlay>" +
           (autoPlay ? "true" : "false") + "</AutoPlay><Loop>false</Loop></Path>";
}

// The document's own map with its hotspots, which tests place after the tour paths. MapControlXml
// also builds a "Map" element, but that one is a control among the skin elements; the compass
// tests need both.
std::string MapXml(const std::string& elements) {
    return "<Map><FilePath/><MapHotspot>" + elements + "</MapHotspot></Map>";
}

// The hotspot's own size is 1 by 1, so it cannot be mistaken for the size of the compass picture
// when a test checks the written location. The linked panorama is empty, which is why the expected
// scene is -1.
std::string CompassXml(const std::string& image, int x, int y) {
    return "<MapHotspotElement><CompassHotspot><Position><X>" + std::to_string(x) + "</X><Y>" +
           std::to_string(y) + "</Y></Position><Size><Width>1</Width><Height>1</Height></Size>" +
           pubtest::ColourXml("BorderColor", 0, 0, 0) + "<Brightness>0</Brightness><CompassImage>" +
           image +
           "</CompassImage><LinkedPanorama/><InitialAngle>0</InitialAngle>"
           "<CompassInitialAngle>0</CompassInitialAngle></CompassHotspot></MapHotspotElement>";
}

// Height is the one thing callers vary: 0 makes the map control empty, and 50 gives one that is
// written.
std::string MapControlXml(int height) {
    return "<Map>" + pubtest::RectXml(0, 0, 100, height) +
           pubtest::ColourXml("BackColor", 0, 0, 0) + pubtest::ColourXml("BorderColor", 0, 0, 0) +
           "</Map>";
}

// Every line of the text, in order, without its CR LF.
Lines AllLines(const std::string& text) {
    // Splits on the pair CR LF alone. A single CR or LF stays inside its line, and
    // NoValueHoldsALineBreak depends on that to find a break that was not escaped. A blank line in
    // the text gives an empty string.
    Lines lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        // Text after the last CR LF still counts as a line. For a text that ends in CR LF the loop
        // stops before this, so no empty line is added at the end.
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        // Steps over both characters of the break. When no break was found, this passes the end of
        // the text and finishes the loop.
        start = end + 2;
    }
    return lines;
}

// Shared fixture of all tests here; the parameterised suites derive from it and add just their
// case type. A test sets the document first, then calls BeginRun, then adjusts the publisher's
// state or publishes files, and writes the configuration last, because the written text depends on
// what was published before it.
class ConfigPasses : public pubtest::ConfigTest {
protected:
    // One scene (.\pano.jpg, published) and one tour path named Tour beside the skin.
    void SetSkinDocument(const std::vector<std::string>& elements,
                         const std::string& more = "<TourPathSet><DefaultPath/></TourPathSet>") {
        // The skin comes first, then a set with one default scene, then whatever the caller adds.
        // That scene is number 0, which the playpano(0) expectations rely on.
        SetDocument(SkinXml(elements) + "<SceneSet>" + SceneXml{}.str() + "</SceneSet>" + more);
    }
    // Call after BeginRun. The scene image is published before the configuration is written so
    // that a link to .\pano.jpg finds scene 0. EXPECT_TRUE is used because the ASSERT macros
    // return without a value and cannot stand in a function that returns a string.
    std::string RunWithScene() {
        pubtest::WriteText(Project("pano.jpg"), "jpeg");
        EXPECT_TRUE(m_publisher.PublishSceneImages());
        return WriteConfigText();
    }
    // Lines holding ".z = ", in the order of the text.
    Lines ZLines(const std::string& text) {
        Lines lines;
        // Looks for the key anywhere in the line, so the viewer, buttons, labels and other
        // controls are collected together and their relative order in the text is kept.
        for (const std::string& line : AllLines(text)) {
            if (line.find(".z = ") != std::string::npos) lines.push_back(line);
        }
        return lines;
    }
};

// --- z order -------------------------------------------------------------------------------

struct ZCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique within the suite. The same goes for the name field of the
    // other case types.
    const char* name;
    // The skin elements in document order, the window included, since it counts towards the number
    // from which z is derived.
    std::vector<std::string> elements;
    Lines zLines;  // in the order of the text: main text, viewer, buttons, labels
};
class ConfigZOrder : public ConfigPasses, public ::testing::WithParamInterface<ZCase> {};
// Checks z for controls that are written, skipped or turned into viewer hotspots. The exact list
// is compared, so a z line for a skipped control fails the test as surely as a wrong number does.
TEST_P(ConfigZOrder, WrittenControlsCountDownFromTheElementCount) {
    SetSkinDocument(GetParam().elements);
    BeginRun();
    // Set by hand because this test does not call PublishSkinImages, the step that fills the
    // viewer rectangle in the test of one control per kind. The four values are left, top, right
    // and bottom, not a width and height.
    SetViewerRectangle(10, 20, 410, 320);
    EXPECT_EQ(ZLines(RunWithScene()), GetParam().zLines);
}
// The first control written gets the number of elements less one. Five elements with the window
// give lbl0 the value 4, then 3, 2 and 1. With six elements, of which the zero-width label, the
// viewer without height and the negative label are skipped, the first written is lbl0 with 5 and
// then btn0 with 4. In the third case the button at 10, 20 lies on the viewer and uses up no
// number, so the next button gets 2 rather than 1.
INSTANTIATE_TEST_SUITE_P(
    Skin, ConfigZOrder,
    ::testing::Values(ZCase{"window_first_then_four_written",
                            {WindowXml(), LabelXml(0, 0, 5, 5, "a"), LabelXml(0, 0, 5, 5, "b"),
                             LabelXml(0, 0, 5, 5, "c"), LabelXml(0, 0, 5, 5, "d")},
                            {"lbl0.z = 4", "lbl1.z = 3", "lbl2.z = 2", "lbl3.z = 1"}},
                      ZCase{"skipped_controls_leave_the_counter",
                            {WindowXml(), LabelXml(0, 0, 0, 5, "zero width"),
                             LabelXml(0, 0, 5, 5, "a"), ViewerXml(10, 20, 400, 0),
                             ButtonXml{}.str(), LabelXml(0, 0, -3, 5, "negative")},
                            {"btn0.z = 4", "lbl0.z = 5"}},
                      ZCase{"viewer_hotspot_takes_no_z",
                            {WindowXml(), ViewerXml(10, 20, 400, 300), ButtonXml{}.str(),
                             ButtonXml{.x = 10, .y = 20}.str(), ButtonXml{}.str()},
                            {"viewer.z = 4", "btn0.z = 3", "btn1.z = 2"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A hand-edited file with three viewers and two thumbnail strips: the first of each kind is
// published, the rest write no keys and set neither the viewer rectangle nor the thumbnail size.
TEST_F(ConfigPasses, OnlyTheFirstControlOfAOnePerSkinKindIsPublished) {
    // The later viewers and the later strip have areas and sizes of their own, so if one of them
    // replaced the first, the checks on the state below would show its numbers: a right edge of
    // 100 or 55 instead of 410, or a thumbnail of 30 by 20.
    SetSkinDocument({pubdoc::WindowXml{}.ToXml(), ViewerXml(10, 20, 400, 300),
                     pubtest::ThumbnailXml(80, 60), ViewerXml(0, 0, 100, 100),
                     ViewerXml(5, 5, 50, 50), pubtest::ThumbnailXml(30, 20)});
    pubtest::WriteText(
        platform::fs::Join(platform::fs::Join(m_programFolder, "resource"), "waiting.gif"),
        "waiting");
    BeginRun();
    ASSERT_TRUE(m_publisher.PublishSkinImages());
    EXPECT_EQ(m_publisher.State().viewerLeft, 10);
    // The right edge is left plus width, 10 + 400. It is the first position outside the viewer, as
    // the viewer hotspot cases show.
    EXPECT_EQ(m_publisher.State().viewerRight, 410);
    EXPECT_EQ(m_publisher.State().thumbnailWidth, 80);
    EXPECT_EQ(m_publisher.State().thumbnailHeight, 60);
    m_publisher.State().thumbnailWidth = -1;  // the scene here is no picture to make one of
    const std::string text = RunWithScene();
    // The bounds line holds left, top, width and height, while the state holds left and right
    // edges. Comparing with a list of one line also proves that no second viewer was written.
    EXPECT_EQ(LinesWith(text, "viewer.bounds"), (Lines{"viewer.bounds = 10, 20, 400, 300"}));
    EXPECT_EQ(LinesWith(text, "viewer.z").size(), 1u);
}

// --- buttons -------------------------------------------------------------------------------

struct ButtonKindCase {
    const char* name;
    // Fields not named in a case keep the defaults of ButtonXml, so each case states just what
    // matters to its kind of action.
    ButtonXml button;
    Lines kindLines;  // the lines after btn0.hint.bgcolor
};
class ConfigButtonKinds : public ConfigPasses,
                          public ::testing::WithParamInterface<ButtonKindCase> {};
// Writes one button per case and compares everything that follows the lines common to all buttons.
// Files that an action may name are published first, because the written action holds the
// published name and not the stored path.
TEST_P(ConfigButtonKinds, WriteTheLinesOfTheirKind) {
    // Replaces the default tour part by one that has a path named Tour at index 0. The toggle case
    // needs it for playmovie(0), and the case with "tour" in small letters needs it to show that
    // the name is compared exactly.
    SetSkinDocument({WindowXml(), GetParam().button.str()},
                    "<TourPathSet><Path><PathName>Tour</PathName><Sound/><AutoPlay>false</"
                    "AutoPlay><Loop>false</Loop></Path><DefaultPath/></TourPathSet>");
    pubtest::WriteText(Project("sel.gif"), "gif");
    pubtest::WriteText(Join(Join(m_programFolder, "resource"), "navigate_help.gif"), "gif");
    BeginRun();
    // Comes after BeginRun because the second path is built from the run's resource folder. Both
    // files then have names under Skin/, which the help and selected-image lines are expected to
    // show.
    ASSERT_TRUE(PublishSkinFiles(
        {".\\sel.gif", Join(m_publisher.State().resourceFolder, "navigate_help.gif")}));
    const Lines lines = LinesWith(RunWithScene(), "btn0.");
    // The hint background is the last line that every button here writes before the lines of its
    // kind, so it marks where the comparison starts.
    const auto hint = std::find(lines.begin(), lines.end(), "btn0.hint.bgcolor = 255, 255, 225");
    // Has to stop the test when the marker is missing: hint + 1 below would otherwise step past
    // the end of the list.
    ASSERT_NE(hint, lines.end());
    // Takes all lines up to the end of the button, so an unexpected extra line fails too. An empty
    // expected list means the button ends with its hint background.
    EXPECT_EQ(Lines(hint + 1, lines.end()), GetParam().kindLines);
}
// Shorthand for cases where only the action number and the speed count. The speed is not 0, so
// that a change of sign shows in the expected line.
ButtonXml Kind(int action, int speed = 20) { return ButtonXml{.action = action, .speed = speed}; }
// Actions 1, 4 and 5 negate the stored speed, while 2, 3 and 6 keep its sign: 20 becomes -20 for
// action 1, but -5 stays -5 for action 2. Negating INT_MIN has no result in an int, so 2147483647
// is expected. File references ignore case, as .\SEL.GIF finds Skin/sel.gif, but a tour path name
// does not. A toggle whose path is not found keeps its type line and loses just the action.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ConfigButtonKinds,
    ::testing::Values(
        ButtonKindCase{"pan_left_negates", Kind(1), {"btn0.action = autopanatrate(-20, 0, 0)"}},
        ButtonKindCase{
            "pan_right_keeps_sign", Kind(2, -5), {"btn0.action = autopanatrate(-5, 0, 0)"}},
        ButtonKindCase{"tilt_up", Kind(3), {"btn0.action = autopanatrate(0, 20, 0)"}},
        ButtonKindCase{"tilt_down", Kind(4), {"btn0.action = autopanatrate(0, -20, 0)"}},
        ButtonKindCase{"zoom_in", Kind(5), {"btn0.action = autopanatrate(0, 0, -20)"}},
        ButtonKindCase{"zoom_out", Kind(6), {"btn0.action = autopanatrate(0, 0, 20)"}},
        ButtonKindCase{"negating_the_lowest_speed_saturates",
                       Kind(1, INT_MIN),
                       {"btn0.action = autopanatrate(2147483647, 0, 0)"}},
        ButtonKindCase{"next_scene", Kind(7), {"btn0.action = nextscene"}},
        ButtonKindCase{"previous_scene", Kind(8), {"btn0.action = previousscene"}},
        ButtonKindCase{"reset", Kind(9), {"btn0.action = reset"}},
        ButtonKindCase{"ten_has_no_action", Kind(10), {}},
        ButtonKindCase{"stop", Kind(11), {"btn0.action = stop"}},
        ButtonKindCase{"close_window", Kind(12), {"btn0.action = closewindow"}},
        ButtonKindCase{"mute", Kind(13), {"btn0.action = mute"}},
        ButtonKindCase{"help_falls_back_to_built_in",
                       Kind(14),
                       {"btn0.action = showhelp(Skin/navigate_help.gif)"}},
        ButtonKindCase{"help_own_file",
                       ButtonXml{.action = 14, .helpFile = ".\\SEL.GIF"},
                       {"btn0.action = showhelp(Skin/sel.gif)"}},
        ButtonKindCase{"help_without_file", ButtonXml{.action = 14, .helpFile = ""}, {}},
        ButtonKindCase{"open_url_as_stored",
                       ButtonXml{.action = 15, .href = "http://h.test/", .target = "frame1"},
                       {"btn0.action = openurl(http://h.test/, frame1)"}},
        ButtonKindCase{"open_url_empty", Kind(15), {"btn0.action = openurl(, )"}},
        ButtonKindCase{"sixteen_has_no_action", Kind(16), {}},
        ButtonKindCase{"play_scene_ignores_case",
                       ButtonXml{.action = 17, .linkImage = ".\\PANO.JPG"},
                       {"btn0.action = playpano(0)"}},
        ButtonKindCase{
            "play_scene_not_a_scene", ButtonXml{.action = 17, .linkImage = ".\\other.jpg"}, {}},
        ButtonKindCase{"toggle_plays_path",
                       ButtonXml{.action = 18,
                                 .tourPath = "Tour",
                                 .textMovie = "Stop",
                                 .hintMovie = "Stop the tour",
                                 .imageMovie = ".\\sel.gif"},
                       {"btn0.type = toggle", "btn0.selectedtext = Stop",
                        "btn0.hint.selectedtext = Stop the tour", "btn0.selectedimg = Skin/sel.gif",
                        "btn0.action = playmovie(0)"}},
        ButtonKindCase{"toggle_path_case_counts",
                       ButtonXml{.action = 18, .tourPath = "tour"},
                       {"btn0.type = toggle"}},
        ButtonKindCase{"stop_path", Kind(19), {"btn0.action = stopmovie"}},
        ButtonKindCase{"backward", Kind(20), {"btn0.action = backward"}},
        ButtonKindCase{"forward", Kind(21), {"btn0.action = forward"}},
        ButtonKindCase{"zero_unknown", Kind(0), {}},
        ButtonKindCase{"twenty_two_unknown", Kind(22), {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Pins the alignment words of buttons, 0 for left, 1 for center and 2 for right, and shows how an
// empty hint differs from a filled one.
TEST_F(ConfigPasses, ButtonAlignmentFallsBackToCentre) {
    SetSkinDocument({WindowXml(), ButtonXml{.textAlign = 0}.str(), ButtonXml{.textAlign = 2}.str(),
                     ButtonXml{.textAlign = 1}.str(),
                     ButtonXml{.textAlign = 6, .hint = "Hi"}.str()});
    BeginRun();
    const std::string text = RunWithScene();
    EXPECT_EQ(LinesWith(text, "btn0.text.align"), Lines{"btn0.text.align = left"});
    EXPECT_EQ(LinesWith(text, "btn1.text.align"), Lines{"btn1.text.align = right"});
    EXPECT_EQ(LinesWith(text, "btn2.text.align"), Lines{"btn2.text.align = center"});
    // Without a hint text the background line is still written. ConfigButtonKinds uses that line
    // as its marker, so it must not depend on the hint.
    EXPECT_EQ(LinesWith(text, "btn2.hint."), Lines{"btn2.hint.bgcolor = 255, 255, 225"});
    EXPECT_EQ(LinesWith(text, "btn3.hint."),
              (Lines{"btn3.hint.text = Hi", "btn3.hint.bgcolor = 255, 255, 225"}));
    EXPECT_EQ(LinesWith(text, "button.num"), Lines{"button.num = 4"});
}

struct ViewerEdgeCase {
    const char* name;
    int left, top, right, bottom;  // the viewer rectangle; -1 each without a viewer
    // The top left corner of the button. Its size stays at the default of ButtonXml, which appears
    // as 40, 20 in the expected bounds.
    int x, y;
    // The complete expected line. Its beginning also tells the test whether the button should have
    // become a viewer hotspot or stayed an ordinary button.
    std::string bounds;
};
class ConfigViewerHotspots : public ConfigPasses,
                             public ::testing::WithParamInterface<ViewerEdgeCase> {};
// Places one button relative to the viewer and checks that it is written in exactly one of the two
// forms. The rectangle given to SetViewerRectangle decides, not the 10 by 10 viewer element in the
// document.
TEST_P(ConfigViewerHotspots, OnlyTheTopLeftCornerDecides) {
    const ViewerEdgeCase& c = GetParam();
    // The rectangle stands for the skin's viewer, whose lines the viewer hotspots follow.
    const bool hasViewer = c.right > c.left;
    // Without a viewer, a label of no size takes its place. It keeps the number of elements the
    // same and, being empty, is not written.
    SetSkinDocument({WindowXml(), hasViewer ? ViewerXml(0, 0, 10, 10) : LabelXml(0, 0, 0, 0, ""),
                     ButtonXml{.x = c.x, .y = c.y}.str()});
    BeginRun();
    SetViewerRectangle(c.left, c.top, c.right, c.bottom);
    const std::string text = RunWithScene();
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // expected line begins with "viewer.hs0".
    const bool onViewer = c.bounds.rfind("viewer.hs0", 0) == 0;
    EXPECT_EQ(LinesWith(text, onViewer ? "viewer.hs0.bounds" : "btn0.bounds"), Lines{c.bounds});
    // The other form must be absent altogether, so a button cannot be written both on the viewer
    // and beside it.
    EXPECT_EQ(LinesWith(text, onViewer ? "btn0." : "viewer.hs0.").size(), 0u);
    EXPECT_EQ(LinesWith(text, "viewer.hs0.z").size(), 0u);
}
// Left and top edges belong to the viewer, right and bottom edges do not: 409, 319 is inside and
// becomes 399, 299 relative to the viewer at 10, 20, while x = 410 or y = 320 is outside. A button
// at 0, 10 covers part of the viewer but has its corner outside, so it stays a button. In the last
// case INT_MAX - 1 less INT_MIN does not fit in an int, and the offset is held at 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ConfigViewerHotspots,
    ::testing::Values(ViewerEdgeCase{"top_left_corner", 10, 20, 410, 320, 10, 20,
                                     "viewer.hs0.bounds = 0, 0, 40, 20"},
                      ViewerEdgeCase{"last_pixel_inside", 10, 20, 410, 320, 409, 319,
                                     "viewer.hs0.bounds = 399, 299, 40, 20"},
                      ViewerEdgeCase{"right_edge_outside", 10, 20, 410, 320, 410, 20,
                                     "btn0.bounds = 410, 20, 40, 20"},
                      ViewerEdgeCase{"bottom_edge_outside", 10, 20, 410, 320, 10, 320,
                                     "btn0.bounds = 10, 320, 40, 20"},
                      ViewerEdgeCase{"overlapping_corner_outside", 10, 20, 410, 320, 0, 10,
                                     "btn0.bounds = 0, 10, 40, 20"},
                      ViewerEdgeCase{"no_viewer", -1, -1, -1, -1, -1, -1,
                                     "btn0.bounds = -1, -1, 40, 20"},
                      ViewerEdgeCase{"offset_saturates", INT_MIN, 0, INT_MAX, 10, INT_MAX - 1, 0,
                                     "viewer.hs0.bounds = 2147483647, 0, 40, 20"}),
    [](const auto& info) { return std::string(info.param.name); });

// The button on the viewer stands before it in the document, yet its lines come after the viewer's
// own. The viewer is thus the first control to take a z, 3 for four elements, and the other button
// is btn0 with 2.
TEST_F(ConfigPasses, ViewerHotspotsFollowTheViewerUnderTheirOwnCount) {
    SetSkinDocument({WindowXml(), ButtonXml{.x = 10, .y = 20}.str(), ViewerXml(10, 20, 400, 300),
                     ButtonXml{}.str()});
    BeginRun();
    SetViewerRectangle(10, 20, 410, 320);
    const Lines lines = AllLines(RunWithScene());
    const auto viewer = std::find(lines.begin(), lines.end(), "viewer.z = 3");
    ASSERT_NE(viewer, lines.end());
    // Compares a run of neighbouring lines instead of single ones, since the point is that the
    // hotspot count closes the viewer's own lines and the first hotspot follows directly. The
    // count covers only the buttons that lie on the viewer.
    EXPECT_EQ(Lines(viewer, viewer + 4),
              (Lines{"viewer.z = 3", "viewer.bounds = 10, 20, 400, 300", "viewer.bgcolor = 0, 0, 0",
                     "viewer.hotspot.number = 1"}));
    EXPECT_EQ(*(viewer + 4), "viewer.hs0.bounds = 0, 0, 40, 20");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "btn0.z = 2"), lines.end());
}

// --- image sets, text links and fonts -------------------------------------------------------

struct ControlActionCase {
    const char* name;
    int kind;
    const char* path;
    int targetKind;
    const char* action;  // "" for no action line
};
class ConfigControlActions : public ConfigPasses,
                             public ::testing::WithParamInterface<ControlActionCase> {};
// Gives an image set and a text link the same action fields and expects the same result from both.
// The second image set has kind 0 and no path, so it writes no action and serves the check of the
// count.
TEST_P(ConfigControlActions, ImageSetsAndTextLinksShareTheirActions) {
    const ControlActionCase& c = GetParam();
    SetSkinDocument({WindowXml(),
                     ImageSetXml(10, 0, c.kind, c.path, "http://a.test/", c.targetKind),
                     TextLinkXml(c.kind, c.path, "http://a.test/", c.targetKind),
                     ImageSetXml(10, 0, 0, "", "", 0)});
    BeginRun();
    const std::string text = RunWithScene();
    // An empty expected string becomes an empty list, not a list with one empty line, so these
    // cases require that no action line exists.
    const Lines expected = *c.action ? Lines{std::string(c.action)} : Lines{};
    Lines image;
    // Cuts off the four characters "2d0." here and "tl0." below, which leaves the same text for
    // both controls to compare with the one expected action.
    for (const std::string& line : LinesWith(text, "2d0.action = "))
        image.push_back(line.substr(4));
    Lines link;
    for (const std::string& line : LinesWith(text, "tl0.action = ")) link.push_back(line.substr(4));
    EXPECT_EQ(image, expected);
    EXPECT_EQ(link, expected);
    // An image set without an action line still takes its number.
    EXPECT_EQ(LinesWith(text, "2dimage.num"), Lines{"2dimage.num = 2"});
}
// Kinds 0 and 1 both look up the path among the scenes without regard to case, and write nothing
// when it is empty or not a scene. Kind 2 opens the link, with targets 0 to 3 as _blank, _parent,
// _self and _top. Target 4 and kind 3 are unknown and leave out the whole line; there is no
// fallback to another target.
INSTANTIATE_TEST_SUITE_P(
    Controls, ConfigControlActions,
    ::testing::Values(
        ControlActionCase{"panorama", 0, ".\\PANO.jpg", 0, "action = playpano(0)"},
        ControlActionCase{"flat_picture", 1, ".\\pano.jpg", 0, "action = playpano(0)"},
        ControlActionCase{"no_scene_no_line", 0, "", 0, ""},
        ControlActionCase{"not_a_scene_no_line", 0, ".\\other.jpg", 0, ""},
        ControlActionCase{"blank", 2, "", 0, "action = openurl(http://a.test/, _blank)"},
        ControlActionCase{"parent", 2, "", 1, "action = openurl(http://a.test/, _parent)"},
        ControlActionCase{"self", 2, "", 2, "action = openurl(http://a.test/, _self)"},
        ControlActionCase{"top", 2, "", 3, "action = openurl(http://a.test/, _top)"},
        ControlActionCase{"unknown_target_no_line", 2, "", 4, ""},
        ControlActionCase{"unknown_kind_no_line", 3, ".\\pano.jpg", 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Action kind 9 is unknown and keeps the image sets free of action lines. Size modes 0 and 1 are
// both written as original, 2 and the unknown -1 as stretch.
TEST_F(ConfigPasses, SizeModesAndFontForms) {
    SetSkinDocument({WindowXml(), ImageSetXml(10, 0, 9, "", "", 0),
                     ImageSetXml(10, 1, 9, "", "", 0), ImageSetXml(10, 2, 9, "", "", 0),
                     ImageSetXml(10, -1, 9, "", "", 0), ImageSetXml(0, 0, 9, "", "", 0),
                     ListboxXml(pubtest::FontXml("Arial", 105, true, true))});
    BeginRun();
    const std::string text = RunWithScene();
    Lines modes;
    // Runs to the fifth image set on purpose: it has no area, so it must not add a 2d4 line to the
    // four that are expected.
    for (int i = 0; i < 5; ++i) {
        for (const std::string& line : LinesWith(text, "2d" + std::to_string(i) + ".mode")) {
            modes.push_back(line);
        }
    }
    EXPECT_EQ(modes, (Lines{"2d0.mode = original", "2d1.mode = original", "2d2.mode = stretch",
                            "2d3.mode = stretch"}));
    EXPECT_EQ(LinesWith(text, "list.text.font"), Lines{"list.text.font = Arial, boldItalic, 10"});
    // Stored sizes are tenths of a point, and the fraction is dropped toward zero: 105 gives 10,
    // 95 gives 9 and 5 gives 0. The value -15 tells this apart from rounding down, which would
    // give -2 instead of -1.
    const std::vector<std::pair<int, int>> points = {{100, 10}, {105, 10}, {95, 9},
                                                     {5, 0},    {-15, -1}, {0, 0}};
    for (const auto& [size, whole] : points) {
        EXPECT_EQ(CPublisher::FontSizeToPoints(size), whole) << size;
    }
}

// Covers the words written for the thumbnail strip, the text links and a label, and the blank
// lines between these groups.
TEST_F(ConfigPasses, TextLinksLabelsAndStripWords) {
    const std::string strip =
        "<Thumbnail>" + pubtest::RectXml(0, 0, 10, 10) + pubtest::ColourXml("BackColor", 0, 0, 0) +
        pubtest::ColourXml("SelectColor", 0, 0, 0) + pubtest::ColourXml("MOSelectColor", 0, 0, 0) +
        pubtest::ColourXml("MDSelectColor", 0, 0, 0) +
        "<LineMode>true</LineMode><SceneNameVisible>false</SceneNameVisible>"
        "<ElementWidth>80</ElementWidth><ElementHeight>60</ElementHeight>" +
        pubtest::ColourXml("BorderColor", 0, 0, 0) + pubtest::ColourXml("SceneNameColor", 0, 0, 0) +
        "</Thumbnail>";
    // The builders have no parameter for these fields, so their XML is edited afterwards. The
    // count given to replace must equal the length of the text searched for, 15 for
    // "<LinkBehavior>0". If a builder changes its spelling, find returns npos and replace throws
    // std::out_of_range, so the mismatch cannot go unnoticed.
    std::string neverUnderlined = TextLinkXml(9, "", "", 0);
    neverUnderlined.replace(neverUnderlined.find("<LinkBehavior>0"), 15, "<LinkBehavior>2");
    neverUnderlined.replace(neverUnderlined.find("<TextAlign>0"), 12, "<TextAlign>1");
    std::string italic = LabelXml(0, 0, 5, 5, "");
    italic.replace(italic.find("<Italic>false"), 13, "<Italic>true");
    SetSkinDocument({WindowXml(), strip, TextLinkXml(9, "", "", 0), neverUnderlined, italic});
    BeginRun();
    const std::string text = RunWithScene();
    EXPECT_EQ(LinesWith(text, "tb.mode"), Lines{"tb.mode = singleline"});
    EXPECT_EQ(LinesWith(text, "tb.showname"), Lines{"tb.showname = false"});
    EXPECT_EQ(LinesWith(text, "tl0.style"), Lines{"tl0.style = AlwaysUnderline"});
    EXPECT_EQ(LinesWith(text, "tl1.style"), Lines{"tl1.style = NeverUnderline"});
    // Alignment 1 is written as left for a text link, whereas a button with 1 is written as
    // center. The two kinds of control do not share one table of words.
    EXPECT_EQ(LinesWith(text, "tl1.text.align"), Lines{"tl1.text.align = left"});
    // The label has no text, and the full list shows that no line for the text is written in that
    // case. Its z is 1: five elements, with the strip, tl0 and tl1 taking 4, 3 and 2 before it.
    EXPECT_EQ(LinesWith(text, "lbl0."),
              (Lines{"lbl0.z = 1", "lbl0.bounds = 0, 0, 5, 5", "lbl0.text.align = left",
                     "lbl0.text.font = Arial, italic, 9", "lbl0.text.color = 0, 0, 0"}));
    // Text links follow one another; every label closes with a blank line of its own.
    EXPECT_NE(text.find("tl0.style = AlwaysUnderline\r\ntl1.z = 2"), std::string::npos);
    // Of the three line ends after the colour, the first ends that line, the second is the label's
    // own blank line, and the third is one more blank line before the version.
    EXPECT_NE(text.find("lbl0.text.color = 0, 0, 0\r\n\r\n\r\niniversion = 1.25\r\n"),
              std::string::npos);
}

// --- scenes ----------------------------------------------------------------------------------

TEST_F(ConfigPasses, SceneWordsDescriptionAndHotspotOrder) {
    // The first four scenes vary image type and transition, and a fifth carries the description
    // and three hotspots. No skin is set and nothing is published, so the text holds just what can
    // be told from the document.
    std::string scenes;
    // Pairs of image type and transition number. Type 3 gives cylinder, while 4, 9 and -1 all give
    // sphere; transition 7 is written as blinds and 1 as zoom.
    const std::vector<std::pair<int, int>> typesAndModes = {{4, 7}, {3, 1}, {9, 0}, {-1, 2}};
    for (const auto& [type, mode] : typesAndModes) {
        scenes += SceneXml{.filePath = ".\\s" + std::to_string(type) + ".jpg",
                           .imageType = type,
                           .loadingMode = mode}
                      .str();
    }
    // Puts the common hotspot record before the fields of the given kind, so the three hotspots
    // differ only in their kind and in what they link to.
    auto hotspot = [](const std::string& kind, const std::string& inner) {
        return "<SceneHotspotElement><" + kind + ">" + pubtest::HotspotRecordXml() + inner + "</" +
               kind + "></SceneHotspotElement>";
    };
    // The carriage return is written as a character reference because an XML parser turns a plain
    // CR LF pair into a single LF. In this form both characters reach the publisher, and both must
    // appear as escapes in the description.
    scenes += SceneXml{.description = "a&#13;\nb",
                       .hotspots = hotspot("ImageHotspot", "<Image>.\\elsewhere.jpg</Image>") +
                                   hotspot("SoundHotspot", "<SoundFile>gone.wav</SoundFile>") +
                                   hotspot("UrlHotspot", "<Href>u</Href><Target>5</Target>")}
                  .str();
    SetDocument("<SceneSet>" + scenes + "</SceneSet><TourPathSet><DefaultPath/></TourPathSet>");
    BeginRun();
    const std::string text = WriteConfigText();
    EXPECT_EQ(LinesWith(text, "s0.t"),
              (Lines{"s0.type = sphere", "s0.transitioneffect = blinds", "s0.tiltmax = 90",
                     "s0.tiltmin = -90", "s0.tilt = 0"}));
    EXPECT_EQ(LinesWith(text, "s1.type"), Lines{"s1.type = cylinder"});
    EXPECT_EQ(LinesWith(text, "s1.transitioneffect"), Lines{"s1.transitioneffect = zoom"});
    EXPECT_EQ(LinesWith(text, "s2.type"), Lines{"s2.type = sphere"});
    EXPECT_EQ(LinesWith(text, "s3.type"), Lines{"s3.type = sphere"});
    // Nothing was published: no image lines, and every look-up of a hotspot writes -1.
    EXPECT_EQ(LinesWith(text, "s0.img").size(), 0u);
    EXPECT_EQ(LinesWith(text, "s0.description").size(), 0u);
    EXPECT_EQ(LinesWith(text, "s4.description"), Lines{"s4.description = a\\r\\nb"});
    EXPECT_EQ(LinesWith(text, "s4.hotspot.num"), Lines{"s4.hotspot.num = 3"});
    Lines actions;
    for (const std::string& line : AllLines(text)) {
        if (line.find(".action = ") != std::string::npos) actions.push_back(line);
    }
    // Hotspots are numbered from the last in the document to the first, so the link, which stands
    // third, is hs0 and the image hotspot is hs2. Target 5 is written as _top here, although the
    // skin controls write no line for a target above 3.
    EXPECT_EQ(actions, (Lines{"s4.hs0.action = openurl(u, _top)", "s4.hs1.action = playsound(-1)",
                              "s4.hs2.action = playpano(-1)"}));
    EXPECT_EQ(LinesWith(text, "audio.num").size(), 0u);
    // With no published sound there is no sound list, and the text begins directly with the number
    // of scenes.
    EXPECT_EQ(text.rfind("scene.num = 5\r\n", 0), 0u);
    // The state keeps the type numbers as stored, even unknown ones such as 9 and -1 that the text
    // shows as sphere. Code that reads sceneKinds must therefore not expect only known values.
    EXPECT_EQ(m_publisher.State().sceneKinds, (std::vector<int>{4, 3, 9, -1, 0}));
}

// Covers the numbering of sounds used by scene hotspots, scenes, tour paths and map hotspots,
// including repeated names in another case and names that were never published.
TEST_F(ConfigPasses, SoundsListedAtTheirFirstUseOnlyWhenPublished) {
    auto sound = [](const std::string& file) {
        return "<SceneHotspotElement><SoundHotspot>" + pubtest::HotspotRecordXml() + "<SoundFile>" +
               file + "</SoundFile></SoundHotspot></SceneHotspotElement>";
    };
    SetDocument("<SceneSet>" + SceneXml{.hotspots = sound("h1.wav") + sound("h2.wav")}.str() +
                SceneXml{.filePath = ".\\b.jpg", .sound = "gone.wav"}.str() +
                "</SceneSet><TourPathSet>" +
                "<Path><PathName>A</PathName><Sound>p.wav</Sound><AutoPlay>false</AutoPlay>"
                "<Loop>false</Loop></Path>"
                "<Path><PathName>B</PathName><Sound>GONE.WAV</Sound><AutoPlay>false</AutoPlay>"
                "<Loop>false</Loop></Path><DefaultPath/></TourPathSet>" +
                MapXml("<MapHotspotElement><SoundHotspot>" + pubtest::HotspotRecordXml() +
                       "<SoundFile>H1.WAV</SoundFile></SoundHotspot></MapHotspotElement>"
                       "<MapHotspotElement><SoundHotspot>" +
                       pubtest::HotspotRecordXml() +
                       "<SoundFile>m.wav</SoundFile></SoundHotspot></MapHotspotElement>"));
    for (const char* file : {"h1.wav", "h2.wav", "p.wav", "m.wav"}) {
        pubtest::WriteText(Project(file), file);
    }
    BeginRun();
    // Published in an order that differs from the one expected in the list, so the test can tell
    // that numbers come from walking the document and not from the order of copying.
    for (const char* file : {"m.wav", "p.wav", "h1.wav", "h2.wav"}) {
        ASSERT_TRUE(m_publisher.PublishFile(file, m_publisher.State().soundFolder, "Sound/"));
    }
    // The file gone.wav is used twice but never published, so it has no entry. H1.WAV in the map
    // is the same sound as h1.wav and adds nothing, which leaves four entries for seven uses.
    const std::string text = WriteConfigText();
    // The last hotspot of a scene comes first; paths follow the scenes and the map comes last.
    EXPECT_EQ(text.rfind("audio.num = 4\r\na0.path = Sound/h2.wav\r\na1.path = Sound/h1.wav\r\n"
                         "a2.path = Sound/p.wav\r\na3.path = Sound/m.wav\r\n\r\nscene.num = 2\r\n",
                         0),
              0u);
    // The second hotspot of the scene is written first and owns sound 0, which is h2.wav. The
    // numbers in playsound therefore have to match the order of the list at the top of the text.
    EXPECT_EQ(LinesWith(text, "s0.hs"),
              (Lines{"s0.hs0.action = playsound(0)", "s0.hs0.bounds = 1, 2, 3, 4",
                     "s0.hs0.appearance = fix", "s0.hs0.color = 255, 0, 0",
                     "s0.hs0.hint.bg = 255, 255, 225", "s0.hs1.action = playsound(1)",
                     "s0.hs1.bounds = 1, 2, 3, 4", "s0.hs1.appearance = fix",
                     "s0.hs1.color = 255, 0, 0", "s0.hs1.hint.bg = 255, 255, 225"}));
    // A sound that was not published gives no line for a scene or a path. A sound hotspot differs:
    // it keeps its action and writes -1, as the test of the hotspot order shows.
    EXPECT_EQ(LinesWith(text, "s1.sound").size(), 0u);
    EXPECT_EQ(LinesWith(text, "p0.sound"), Lines{"p0.sound = 2"});
    EXPECT_EQ(LinesWith(text, "p1.sound").size(), 0u);
    // The state remembers the names as first stored, without the Sound/ folder, and at the same
    // indexes as a0 to a3.
    EXPECT_EQ(m_publisher.State().soundPaths,
              (std::vector<std::string>{"h2.wav", "h1.wav", "p.wav", "m.wav"}));
}

// The copier and the list walk the sounds alike: an element holding two sound hotspots has no
// sound for either, so a file it names is listed where the copier met it, at a later path.
TEST_F(ConfigPasses, SoundsAreListedInTheOrderTheCopierPublishedThem) {
    // One hotspot element with two sound records inside. The file d.wav is also the sound of path
    // B further down, which is its first use that counts.
    const std::string twoSounds =
        "<SceneHotspotElement><SoundHotspot>" + pubtest::HotspotRecordXml() +
        "<SoundFile>d.wav</SoundFile></SoundHotspot><SoundHotspot>" + pubtest::HotspotRecordXml() +
        "<SoundFile>e.wav</SoundFile></SoundHotspot>"
        "</SceneHotspotElement>";
    auto path = [](const std::string& name, const std::string& sound) {
        return "<Path><PathName>" + name + "</PathName><Sound>" + sound +
               "</Sound><AutoPlay>false</AutoPlay><Loop>false</Loop></Path>";
    };
    SetDocument("<SceneSet>" + SceneXml{.sound = "s.wav", .hotspots = twoSounds}.str() +
                "</SceneSet><TourPathSet>" + path("A", "q.wav") + path("B", "d.wav") +
                "<DefaultPath/></TourPathSet>");
    for (const char* file : {"s.wav", "d.wav", "e.wav", "q.wav"}) {
        pubtest::WriteText(Project(file), file);
    }
    BeginRun();
    // Here the publisher collects and copies the sounds by itself instead of being handed single
    // files, so its own order can be compared with that of the written list. The file e.wav exists
    // on disk but is named only in the double element, so it is not published.
    ASSERT_TRUE(m_publisher.PublishSounds());
    EXPECT_EQ(m_publisher.State().publishedReferences,
              (std::vector<std::string>{"Sound/s.wav", "Sound/q.wav", "Sound/d.wav"}));
    const std::string text = WriteConfigText();
    EXPECT_EQ(text.rfind("audio.num = 3\r\na0.path = Sound/s.wav\r\na1.path = Sound/q.wav\r\n"
                         "a2.path = Sound/d.wav\r\n\r\n",
                         0),
              0u);
    // Path B refers to d.wav by its place in the list: s.wav is 0, q.wav is 1 and d.wav is 2.
    // Listing it at the hotspot instead would shift every later number.
    EXPECT_EQ(LinesWith(text, "p1.sound"), Lines{"p1.sound = 2"});
}

// Two scenes have pictures with the same file name in different folders, and between them stands a
// scene whose thumbnail cannot be made. The gap must not move the third scene's thumbnail name to
// the second scene.
TEST_F(ConfigPasses, ThumbnailNamesFollowTheirOwnScene) {
    for (const char* folder : {"a", "b"}) platform::fs::CreateFolder(Project(folder));
    pubtest::WriteBmp(Project("a\\pano.bmp"), 8, 4);
    pubtest::WriteBmp(Project("b\\pano.bmp"), 8, 4);
    pubtest::WriteText(Project("none.jpg"), "does not decode");
    SetDocument("<SceneSet>" + SceneXml{.filePath = ".\\a\\pano.bmp"}.str() +
                SceneXml{.filePath = ".\\none.jpg"}.str() +
                SceneXml{.filePath = ".\\b\\pano.bmp"}.str() +
                "</SceneSet><TourPathSet><DefaultPath/></TourPathSet>");
    BeginRun();
    // Set directly after BeginRun because the document has no thumbnail strip that could supply
    // the size.
    m_publisher.State().thumbnailWidth = 4;
    m_publisher.State().thumbnailHeight = 4;
    m_boxes.QueueAnswer(platform::ui::kIdYes);  // go on without the thumbnail that failed
    ASSERT_TRUE(m_publisher.PublishSceneImages());
    const std::string text = WriteConfigText();
    EXPECT_EQ(LinesWith(text, "s0.nailimg"), Lines{"s0.nailimg = pano$nail$.jpg"});
    EXPECT_EQ(LinesWith(text, "s1.img"), Lines{"s1.img = Scene/none.jpg"});
    // The scene keeps its image line although its thumbnail failed; only the thumbnail line is
    // left out.
    EXPECT_EQ(LinesWith(text, "s1.nailimg").size(), 0u);
    // The name pano.jpg is already taken by the first scene, so the second picture of that name is
    // published with _1 added. Its thumbnail name is built from the published name, not from the
    // stored one, and so differs as well.
    EXPECT_EQ(LinesWith(text, "s2.img"), Lines{"s2.img = Scene/pano_1.jpg"});
    EXPECT_EQ(LinesWith(text, "s2.nailimg"), Lines{"s2.nailimg = pano_1$nail$.jpg"});
}

struct FlatCase {
    const char* name;
    int pictureWidth, pictureHeight;  // 0 x 0: no picture file; -1 x -1: not a picture
    // Decides the second movable line: 0 gives false and 1 gives true in the cases below. The
    // first movable line depends on the picture and the viewer instead.
    int viewerOption;
    // Edges of the viewer rectangle, from which the test's expected widths and heights are
    // derived. Four times -1 stands for no viewer.
    int left, top, right, bottom;
    // Expected in the order movable, fov, movable, as the test puts them together.
    Lines lines;
};
class ConfigFlatScenes : public ConfigPasses, public ::testing::WithParamInterface<FlatCase> {};
// Image type 2 is the flat scene. The picture is read from the project folder for its size, as the
// scene images are not published in this test.
TEST_P(ConfigFlatScenes, FitThePictureToTheViewer) {
    const FlatCase& c = GetParam();
    if (c.pictureWidth > 0) pubtest::WriteBmp(Project("flat.bmp"), c.pictureWidth, c.pictureHeight);
    if (c.pictureWidth < 0) pubtest::WriteText(Project("flat.bmp"), "not a picture");
    SetDocument(
        "<SceneSet>" +
        SceneXml{.filePath = ".\\flat.bmp", .imageType = 2, .viewerOption = c.viewerOption}.str() +
        "</SceneSet><TourPathSet><DefaultPath/></TourPathSet>");
    BeginRun();
    SetViewerRectangle(c.left, c.top, c.right, c.bottom);
    const std::string text = WriteConfigText();
    Lines fit = LinesWith(text, "s0.movable");
    const Lines fov = LinesWith(text, "s0.fov = ");
    // Puts the field of view between the two movable lines to give one list per case. Since this
    // order is made here, the text itself is searched below to prove that a movable line directly
    // follows fovmin.
    fit.insert(fit.begin() + 1, fov.begin(), fov.end());
    EXPECT_EQ(fit, c.lines);
    EXPECT_NE(text.find("s0.fovmin = 30\r\ns0.movable"), std::string::npos);
    // A flat picture that is missing or cannot be read is passed over without a question to the
    // user. A compass picture in the same condition does bring up a box.
    EXPECT_TRUE(Boxes().empty());
}
// The viewer is 400 by 300 in most cases. A picture of 200 by 50 is wider in proportion, so fov is
// its width, 200. One of 50 by 100 is taller, so fov is 100 * 400 / 300, cut to 133. With no
// usable picture or no viewer height, fov is the viewer's width, and 1 when that is 0. In the last
// case the viewer is 4000000000 wide, more than an int holds, and 100 times that is held at
// 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Scenes, ConfigFlatScenes,
    ::testing::Values(FlatCase{"wider_than_viewer",
                               200,
                               50,
                               0,
                               10,
                               20,
                               410,
                               320,
                               {"s0.movable = false", "s0.fov = 200", "s0.movable = false"}},
                      FlatCase{"taller_than_viewer",
                               50,
                               100,
                               0,
                               10,
                               20,
                               410,
                               320,
                               {"s0.movable = false", "s0.fov = 133", "s0.movable = false"}},
                      FlatCase{"picture_missing",
                               0,
                               0,
                               0,
                               10,
                               20,
                               410,
                               320,
                               {"s0.movable = true", "s0.fov = 400", "s0.movable = false"}},
                      FlatCase{"picture_unreadable",
                               -1,
                               -1,
                               0,
                               10,
                               20,
                               410,
                               320,
                               {"s0.movable = true", "s0.fov = 400", "s0.movable = false"}},
                      FlatCase{"viewer_option_without_viewer",
                               200,
                               50,
                               1,
                               -1,
                               -1,
                               -1,
                               -1,
                               {"s0.movable = true", "s0.fov = 1", "s0.movable = true"}},
                      FlatCase{"viewer_without_height",
                               200,
                               50,
                               0,
                               10,
                               20,
                               410,
                               20,
                               {"s0.movable = true", "s0.fov = 400", "s0.movable = false"}},
                      FlatCase{
                          "product_in_64_bits_saturates",
                          1,
                          100,
                          0,
                          -2000000000,
                          0,
                          2000000000,
                          1,
                          {"s0.movable = false", "s0.fov = 2147483647", "s0.movable = false"}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- tour paths ------------------------------------------------------------------------------

struct DirectionCase {
    const char* name;
    // Joined results of Frame, in the order in which the path plays them.
    std::string frames;
    Lines directions;
};
class ConfigDirections : public ConfigPasses,
                         public ::testing::WithParamInterface<DirectionCase> {};
// Compares the direction number of each frame. A frame's number depends on the next frame as well
// as on its own flag, so most cases use two frames.
TEST_P(ConfigDirections, ZoomOnlyFramesWriteZero) {
    SetDocument("<SceneSet>" + SceneXml{}.str() + "</SceneSet><TourPathSet>" +
                PathXml("Tour", GetParam().frames) +
                "<DefaultPath>Tour</DefaultPath></TourPathSet>");
    BeginRun();
    Lines directions;
    // The prefix also lets through the other frame lines, so the filter on ".d = " below picks out
    // the directions.
    for (const std::string& line : LinesWith(WriteConfigText(), "p0.f")) {
        if (line.find(".d = ") != std::string::npos) directions.push_back(line);
    }
    EXPECT_EQ(directions, GetParam().directions);
}
INSTANTIATE_TEST_SUITE_P(
    Paths, ConfigDirections,
    ::testing::Values(
        DirectionCase{"zoom_only_then_last_from_direction",
                      Frame(10.7, 90, true, ".\\pano.jpg") + Frame(10.2, 60, true, ".\\pano.jpg"),
                      {"p0.f0.d = 0", "p0.f1.d = 1"}},
        DirectionCase{"pan_moves",
                      Frame(10, 90, true, ".\\pano.jpg") + Frame(11, 60, false, ".\\pano.jpg"),
                      {"p0.f0.d = 1", "p0.f1.d = 2"}},
        DirectionCase{"same_view",
                      Frame(10, 90, false, ".\\pano.jpg") + Frame(10, 90.5, true, ".\\pano.jpg"),
                      {"p0.f0.d = 2", "p0.f1.d = 1"}},
        DirectionCase{"truncated_toward_zero",
                      Frame(-0.5, 90, true, ".\\pano.jpg") + Frame(0.4, 60, true, ".\\pano.jpg"),
                      {"p0.f0.d = 0", "p0.f1.d = 1"}},
        DirectionCase{
            "no_scene_counts_as_not_flat", Frame(0, 90, false, ".\\gone.jpg"), {"p0.f0.d = 2"}},
        DirectionCase{"no_frames", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Three paths named tour, Tour and Tour with the default set to Tour. The default index is 1, the
// first exact match, but autoplay is false, which is the setting of the last path of that name.
TEST_F(ConfigPasses, DefaultPathMatchesCaseAndTheLastOfItsNameDecides) {
    SetDocument("<TourPathSet>" + PathXml("tour", "", true) + PathXml("Tour", "", true) +
                PathXml("Tour", "", false) + "<DefaultPath>Tour</DefaultPath></TourPathSet>");
    BeginRun();
    const std::string text = WriteConfigText();
    // The check is anchored at the start of the text, which shows that without scenes and sounds
    // nothing is written before the paths.
    EXPECT_EQ(text.rfind("path.num = 3\r\npath.default = 1\r\npath.slideshow = -1\r\n"
                         "path.autoplay = false\r\np0.name = tour\r\n",
                         0),
              0u);
    EXPECT_EQ(LinesWith(text, "p0.frame.num"), Lines{"p0.frame.num = 0"});
}

// --- map and compasses -----------------------------------------------------------------------

TEST_F(ConfigPasses, MapWithoutHeightWritesNothingOfTheMap) {
    // The document does have a compass, but a map control without height suppresses the whole map
    // part. The compass is then not examined at all, so no box about its picture may appear.
    SetSkinDocument(
        {WindowXml(), MapControlXml(0)},
        "<TourPathSet><DefaultPath/></TourPathSet>" + MapXml(CompassXml("_defaultvalue_", 1, 1)));
    BeginRun();
    EXPECT_EQ(LinesWith(RunWithScene(), "map.").size(), 0u);
    EXPECT_TRUE(Boxes().empty());
}

// Compasses are counted separately from the other map hotspots. A map that holds nothing but
// compasses therefore writes the compass count and leaves out the line for the hotspot count.
TEST_F(ConfigPasses, OnlyCompassesGiveNoHotspotCount) {
    pubtest::WriteBmp(Project("needle.gif"), 7, 9);
    SetSkinDocument(
        {WindowXml(), MapControlXml(50)},
        "<TourPathSet><DefaultPath/></TourPathSet>" + MapXml(CompassXml(".\\needle.gif", 100, 50)));
    BeginRun();
    const std::string text = RunWithScene();
    EXPECT_EQ(LinesWith(text, "map.hotspot").size(), 0u);
    // The stored position 100, 50 is moved by half the size of the 7 by 9 picture, using
    // whole-number division: 100 + 3 and 50 + 4 give 103, 54. The image line is present but empty
    // because needle.gif was not published in this test.
    EXPECT_NE(text.find("map.bordercolor = 0, 0, 0\r\nmap.compass.number = 1\r\n"
                        "map.cp0.scene = -1\r\nmap.cp0.loc = 103, 54\r\n"
                        "map.cp0.bordercolor = 0, 0, 0\r\nmap.cp0.img = \r\n"),
              std::string::npos);
}

struct CompassBoxCase {
    const char* name;
    // Chooses between the two questions: a file that exists but holds no picture is reported as
    // unreadable, and an absent file as missing.
    bool pictureFileExists;
    int answer;
    const char* before;  // the box text is before, the picture's path, after
    const char* after;
    const char* caption;
};
class ConfigCompassBoxes : public ConfigPasses,
                           public ::testing::WithParamInterface<CompassBoxCase> {};
// A compass picture that cannot be measured leads to one question. Yes continues and writes the
// configuration; No ends the step without storing a file and without setting an error code.
TEST_P(ConfigCompassBoxes, AskAndNoStoresNothing) {
    const CompassBoxCase& c = GetParam();
    std::map<unsigned, std::string> strings;
    for (unsigned id : {res::kStrPublishUnreadableBefore, res::kStrPublishUnreadableAfter,
                        res::kStrPublishUnreadableCaption, res::kStrPublishMissingBefore,
                        res::kStrPublishMissingAfter, res::kStrPublishMissingCaption}) {
        // Each string resource holds its own number in brackets, so the text of the box shows
        // which resources it was put together from and in what order.
        strings[id] = "[" + std::to_string(id) + "]";
    }
    // Stays in scope until the test ends, so the box raised while the configuration is written
    // takes its words from this library.
    modeltest::ScopedLibrary library(modeltest::MakeLibrary(strings, {}));
    if (c.pictureFileExists) pubtest::WriteText(Project("needle.gif"), "not a picture");
    SetSkinDocument(
        {WindowXml(), MapControlXml(50)},
        "<TourPathSet><DefaultPath/></TourPathSet>" + MapXml(CompassXml(".\\needle.gif", 100, 50)));
    BeginRun();
    m_boxes.QueueAnswer(c.answer);
    const bool goOn = c.answer == platform::ui::kIdYes;
    // Repeats the steps of RunWithScene by hand, because that helper has no way to say that the
    // configuration may not be written, which is what the answer No leads to.
    pubtest::WriteText(Project("pano.jpg"), "jpeg");
    ASSERT_TRUE(m_publisher.PublishSceneImages());
    const std::string text = WriteConfigText(goOn);
    // Must stop the test when no box was shown, since the following lines read the first entry.
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, c.before + ShownPath(Project("needle.gif")) + c.after);
    EXPECT_EQ(Boxes()[0].caption, c.caption);
    EXPECT_EQ(Boxes()[0].flags & (platform::ui::kMbTypeMask | platform::ui::kMbIconMask),
              platform::ui::kMbYesNo | platform::ui::kMbIconQuestion);
    EXPECT_EQ(m_publisher.State().errorCode, 0);
    if (goOn) {
        // Without a picture there is no size to halve, so the stored position is written
        // unchanged: 100, 50 instead of the 103, 54 of the readable 7 by 9 picture.
        EXPECT_EQ(LinesWith(text, "map.cp0.loc"), Lines{"map.cp0.loc = 100, 50"});
    }
}
// The bracketed numbers are the values of the string ids used in the test above and have to follow
// them if those ids change. Unreadable and missing pictures use separate sets of three strings.
INSTANTIATE_TEST_SUITE_P(
    Map, ConfigCompassBoxes,
    ::testing::Values(
        CompassBoxCase{"unreadable_yes", true, platform::ui::kIdYes, "[62822]", "[62845]",
                       "[62823]"},
        CompassBoxCase{"unreadable_no", true, platform::ui::kIdNo, "[62822]", "[62845]", "[62823]"},
        CompassBoxCase{"missing_yes", false, platform::ui::kIdYes, "[62849]", "[62846]", "[62850]"},
        CompassBoxCase{"missing_no", false, platform::ui::kIdNo, "[62849]", "[62846]", "[62850]"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- escaping and encoding -------------------------------------------------------------------

TEST_F(ConfigPasses, NoValueHoldsALineBreak) {
    // Line feeds are put in directly and carriage returns as character references, because an XML
    // parser would turn a plain carriage return into a line feed.
    const std::string agent =
        "<AgentInfo>" + pubtest::RectXml(0, 0, 5, 5) +
        "<Layout>true</Layout><Name>N\nM</Name><Phone>1&#13;2</Phone><Fax>3\n</Fax>"
        "<Website>w&#13;x</Website><Email>e\nf</Email><AgentImage/></AgentInfo>";
    // Nearly every text field that reaches the file gets a break: control texts, hints, links,
    // targets, a font name and a path name. A new field that is written from stored text belongs
    // in this list too.
    SetSkinDocument(
        {WindowXml(), agent, TextLinkXml(2, "", "h&#13;\nref", 0, "t\nl"),
         LabelXml(0, 0, 5, 5, "la\nbel"),
         ButtonXml{.action = 18,
                   .text = "b\nt",
                   .hint = "h&#13;t",
                   .tourPath = "P\nQ",
                   .textMovie = "s\nt",
                   .hintMovie = "s&#13;h"}
             .str(),
         ButtonXml{.action = 15, .href = "u\nv", .target = "_se\nlf"}.str(),
         ListboxXml(pubtest::FontXml("Ari\nal", 90, false, false))},
        "<TourPathSet>" + PathXml("P\nQ", "") + "<DefaultPath>P\nQ</DefaultPath></TourPathSet>");
    BeginRun();
    const std::string text = RunWithScene();
    // AllLines splits at CR LF only, so a single CR or LF from an unescaped value would still be
    // inside one of the lines.
    for (const std::string& line : AllLines(text)) {
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    }
    // The doubled backslashes stand for a backslash and a letter in the file. The path name is
    // matched in its stored form, before escaping, so the toggle still finds path 0 and the
    // default path is still 0.
    for (const char* line :
         {"agentinfo.name = N\\nM", "agentinfo.phone = 1\\r2", "agentinfo.fax = 3\\n",
          "agentinfo.mail = e\\nf", "agentinfo.website = w\\rx", "tl0.text = t\\nl",
          "tl0.action = openurl(h\\r\\nref, _blank)", "lbl0.text = la\\nbel", "btn0.text = b\\nt",
          "btn0.hint.text = h\\rt", "btn0.selectedtext = s\\nt", "btn0.hint.selectedtext = s\\rh",
          "btn0.action = playmovie(0)", "btn1.action = openurl(u\\nv, _se\\nlf)",
          "list.text.font = Ari\\nal, plain, 9", "p0.name = P\\nQ", "path.default = 0"}) {
        // The line ends on both sides make this a match of a whole line; a value that was cut
        // short or continued would not be found.
        EXPECT_NE(text.find(std::string("\r\n") + line + "\r\n"), std::string::npos) << line;
    }
}

TEST_F(ConfigPasses, StoredTextKeepsLatin1AndEscapesTheRest) {
    SetDocument(
        "<SceneSet>" +
        SceneXml{.name = "caf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD", .description = "\xE2\x80\x9C"}
            .str() +
        "</SceneSet><TourPathSet><DefaultPath/></TourPathSet>");
    BeginRun();
    const std::string text = WriteConfigText();
    EXPECT_NE(text.find("\r\ns0.name = caf\xE9 \\u20ac \\u4e2d\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\ns0.description = \\u201c\r\n"), std::string::npos);
}

// --- failures --------------------------------------------------------------------------------

struct StoreFailureCase {
    const char* name;
    // The errno value with which the write of the configuration file is made to fail.
    int errorNumber;
    int code;
    // Tells whether errorText holds the path of the configuration file; otherwise it has to be
    // empty.
    bool namesTheFile;
};
class ConfigStoreFailures : public ConfigPasses,
                            public ::testing::WithParamInterface<StoreFailureCase> {};
// The document is one that needs no files beside it, so the forced failure is the only thing that
// can end the step. Each case fixes both the error code and whether the file is named.
TEST_P(ConfigStoreFailures, EndTheStepWithTheWritesCode) {
    SetDocumentFromFixture("config_minimal.vtp");
    BeginRun();
    // Has to follow BeginRun, because the path of the configuration file is read from the state of
    // the run.
    m_files.FailTarget(m_publisher.State().configPath, GetParam().errorNumber);
    EXPECT_FALSE(m_publisher.WriteConfig());
    EXPECT_EQ(m_publisher.State().errorCode, GetParam().code);
    EXPECT_EQ(m_publisher.State().errorText,
              GetParam().namesTheFile ? m_publisher.State().configPath : "");
    // A failed write must not leave a file behind that could pass for a finished configuration.
    EXPECT_FALSE(platform::fs::FileExists(m_publisher.State().configPath));
}
// A refused write gives code 6 and a busy file 32, both with the path. A full disk gives 3 without
// a path, since it does not concern this one file.
INSTANTIATE_TEST_SUITE_P(Store, ConfigStoreFailures,
                         ::testing::Values(StoreFailureCase{"denied", EACCES, 6, true},
                                           StoreFailureCase{"disk_full", ENOSPC, 3, false},
                                           StoreFailureCase{"busy", EBUSY, 32, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The label has a rectangle but lacks its other members. The step ends with code 6 and the
// configuration path, the same result as a refused write, and the window that comes before the
// label does not lead to a partly written file.
TEST_F(ConfigPasses, MissingMemberStoresNothing) {
    SetSkinDocument({WindowXml(), "<LabelSet>" + pubtest::RectXml(0, 0, 5, 5) + "</LabelSet>"});
    BeginRun();
    EXPECT_FALSE(m_publisher.WriteConfig());
    EXPECT_EQ(m_publisher.State().errorCode, 6);
    EXPECT_EQ(m_publisher.State().errorText, m_publisher.State().configPath);
    EXPECT_FALSE(platform::fs::FileExists(m_publisher.State().configPath));
}

}  // namespace
