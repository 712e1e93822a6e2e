/*
 * Builds skin and project XML as plain strings and gives the configuration tests the steps to
 * publish skin files, run the configuration writer and pick lines from its output. The builders
 * nest: small ones for colours, rectangles and fonts feed the control builders, whose results go
 * into SkinXml, while hotspot records go into a scene's hotspots text. The fixture methods all
 * work on the one publisher state, so files and the viewer rectangle must be set before
 * WriteConfigText for its run to see them. LinesWith then works on the returned text alone.
 */
#include "tests/publish/ConfigTestSupport.h"

#include "platform/fs/FileSystem.h"

namespace pubtest {

namespace {

// The value goes in unescaped, which is what lets nested elements pass through. Text holding & or
// < must therefore come already escaped.
std::string Tag(const std::string& tag, const std::string& value) {
    return "<" + tag + ">" + value + "</" + tag + ">";
}

// A bool argument would land in this overload and be written as 1 or 0, so flags go through Bool
// or are given as the text "true".
std::string Tag(const std::string& tag, int value) { return Tag(tag, std::to_string(value)); }

std::string Bool(bool value) { return value ? "true" : "false"; }

}  // namespace

std::string CrLfLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

std::string ColourXml(const std::string& tag, int red, int green, int blue) {
    return Tag(tag, Tag("Red", red) + Tag("Green", green) + Tag("Blue", blue));
}

// Returns two sibling elements without a root, so the caller must wrap them. RectXml(1, 2, 3, 4)
// puts 1 and 2 in Position and 3 and 4 in Size.
std::string RectXml(int x, int y, int width, int height) {
    return Tag("Position", Tag("X", x) + Tag("Y", y)) +
           Tag("Size", Tag("Width", width) + Tag("Height", height));
}

std::string ThumbnailXml(int elementWidth, int elementHeight) {
    return "<Thumbnail>" + RectXml(0, 400, 640, 80) + ColourXml("BackColor", 0, 0, 0) +
           ColourXml("SelectColor", 0, 0, 0) + ColourXml("MOSelectColor", 0, 0, 0) +
           ColourXml("MDSelectColor", 0, 0, 0) +
           "<LineMode>true</LineMode><SceneNameVisible>false</SceneNameVisible><ElementWidth>" +
           std::to_string(elementWidth) + "</ElementWidth><ElementHeight>" +
           std::to_string(elementHeight) + "</ElementHeight>" + ColourXml("BorderColor", 0, 0, 0) +
           ColourXml("SceneNameColor", 0, 0, 0) + "</Thumbnail>";
}

std::string FontXml(const std::string& name, int size, bool bold, bool italic) {
    return Tag("TextFont", Tag("Name", name) + Tag("Size", size) + Tag("Bold", Bool(bold)) +
                               Tag("Italic", Bool(italic)));
}

std::string ButtonXml::str() const {
    return Tag("ButtonSet", Tag("Text", text) + RectXml(x, y, width, height) + Tag("Hint", hint) +
                                ColourXml("HintColor", 255, 255, 225) +
                                FontXml("Arial", 90, false, false) + ColourXml("Color", 0, 0, 0) +
                                "<Image/><MOImage/><MDImage/>" + Tag("HelpFile", helpFile) +
                                Tag("Href", href) + Tag("Target", target) +
                                Tag("TourPath", tourPath) + Tag("LinkImage", linkImage) +
                                Tag("ButtonAction", action) + Tag("TextAlign", textAlign) +
                                Tag("ButtonEffect", "true") + Tag("Speed", speed) +
                                Tag("TextMovie", textMovie) + Tag("HintMovie", hintMovie) +
                                Tag("ImageMovie", imageMovie) + "<MOImageMovie/><MDImageMovie/>");
}

std::string LabelXml(int x, int y, int width, int height, const std::string& text) {
    return Tag("LabelSet", RectXml(x, y, width, height) + Tag("Text", text) + Tag("TextAlign", 0) +
                               FontXml("Arial", 90, false, false) +
                               ColourXml("TextColor", 0, 0, 0));
}

std::string ViewerXml(int x, int y, int width, int height) {
    return Tag("Viewer",
               RectXml(x, y, width, height) + ColourXml("BackColor", 0, 0, 0) + "<MaskImage/>");
}

std::string WindowXml() {
    const std::string bar =
        ColourXml("BackColor", 192, 192, 192) + "<BarImage/><MOImage/><MDImage/>";
    return Tag("Window", "<BackImage/>" + Tag("HScrollbar", bar) + Tag("VScrollbar", bar));
}

// The elements keep the order of the list; an empty list still gives a Skin element with nothing
// in it.
std::string SkinXml(const std::vector<std::string>& elements) {
    std::string xml;
    for (const std::string& element : elements) xml += Tag("SkinElement", element);
    return Tag("Skin", xml);
}

std::string SceneXml::str() const {
    return Tag("Scene", Tag("FilePath", filePath) + Tag("SceneName", name) +
                            Tag("SceneSound", sound) + Tag("LoadingMode", loadingMode) +
                            Tag("ImageType", imageType) + Tag("SceneDescription", description) +
                            "<InitialPan>0</InitialPan><InitialTilt>0</InitialTilt>"
                            "<InitialFov>90</InitialFov><MaxPan>180</MaxPan><MaxTilt>90</MaxTilt>"
                            "<MaxFov>120</MaxFov><MinPan>-180</MinPan><MinTilt>-90</MinTilt>"
                            "<MinFov>30</MinFov>" +
                            Tag("SceneHotspot", hotspots) + Tag("ViewerOption", viewerOption) +
                            Tag("Speed", 5));
}

// The four rectangle values differ from one another, so a reader that swaps two of them gives a
// visibly different result.
std::string HotspotRecordXml(const std::string& hint) {
    return Tag("Hotspot", RectXml(1, 2, 3, 4) + ColourXml("Color", 255, 0, 0) +
                              "<Image/><MOImage/><MDImage/>" + Tag("Hint", hint) +
                              ColourXml("HintColor", 255, 255, 225) + Tag("Visible", "true"));
}

bool ConfigTest::PublishSkinFiles(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        // Stops at the first failure: later paths are not tried, and those already published are
        // not undone.
        if (!m_publisher.PublishFile(path, m_publisher.State().skinFolder, "Skin/")) return false;
    }
    return true;
}

void ConfigTest::SetViewerRectangle(int left, int top, int right, int bottom) {
    // Must stay a reference, since a copy would lose the four edges on return. They are edges, not
    // the width and height that RectXml takes.
    CPublishState& state = m_publisher.State();
    state.viewerLeft = left;
    state.viewerTop = top;
    state.viewerRight = right;
    state.viewerBottom = bottom;
}

std::string ConfigTest::WriteConfigText(bool expectStored) {
    // EXPECT rather than ASSERT, because the fatal macros need a function returning void. With
    // expectStored false, a file left at configPath by an earlier run fails the second check.
    EXPECT_EQ(m_publisher.WriteConfig(), expectStored);
    const auto bytes = platform::fs::ReadFile(m_publisher.State().configPath);
    EXPECT_EQ(bytes.has_value(), expectStored);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

std::vector<std::string> ConfigTest::LinesWith(const std::string& text, const std::string& prefix) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        // Takes a last line without CR LF up to the end of the text. Left at npos, end + 2 would
        // wrap to 1 and the loop would start over.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // Searching backwards from position 0 matches only at the line's start. The empty test
        // matters for an empty prefix, which matches each line: blank ones are still dropped.
        if (line.rfind(prefix, 0) == 0 && !line.empty()) lines.push_back(std::move(line));
        // Steps over CR LF. For "a=1\r\nb=2" start goes 0, 5, 10; the last is past the size of 8,
        // which ends the loop.
        start = end + 2;
    }
    return lines;
}

}  // namespace pubtest
