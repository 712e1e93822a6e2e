/*
 * Builds project XML for the tests as plain strings: small helpers wrap content in a named
 * element, and the public functions nest those pieces into window, option, button, hotspot and
 * skin fragments. Nothing is parsed or checked here, so a caller has to put the fragments together
 * in a shape the document reader accepts. The language library takes another path: it is written
 * to disk as a zip archive and opened again from there.
 */
#include "tests/publish/PublishDocuments.h"

#include "platform/zip/ZipWriter.h"

#include <gtest/gtest.h>

namespace pubdoc {
namespace {

// Content goes in unchanged, which is what lets calls nest. Plain text that may hold markup
// characters has to pass through Escaped first.
std::string Element(const std::string& name, const std::string& content) {
    return "<" + name + ">" + content + "</" + name + ">";
}

// Text as XML element content.
std::string Escaped(const std::string& text) {
    std::string out;
    // Only these two characters would start markup inside element content. Going one character at
    // a time keeps the ampersand of a replacement from being escaped again.
    for (const char c : text) {
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else {
            out += c;
        }
    }
    return out;
}

std::string Location(const std::string& name, int x, int y) {
    return Element(name, Element("X", std::to_string(x)) + Element("Y", std::to_string(y)));
}

std::string Size(const std::string& name, int width, int height) {
    return Element(
        name, Element("Width", std::to_string(width)) + Element("Height", std::to_string(height)));
}

// Taking the array by reference fixes its size, so an array of any other length does not compile.
std::string Scrollbar(const std::string& name, const std::string (&images)[3]) {
    return Element(name, ColourXml("BackColor", 0, 0, 0) + Element("BarImage", images[0]) +
                             Element("MOImage", images[1]) + Element("MDImage", images[2]));
}

}  // namespace

// Channels are written as decimal text without a range check, so a test can also pass values
// outside 0 to 255.
std::string ColourXml(const std::string& name, int red, int green, int blue) {
    return Element(name, Element("Red", std::to_string(red)) +
                             Element("Green", std::to_string(green)) +
                             Element("Blue", std::to_string(blue)));
}

// Only the title is escaped; image names go in as they are. An empty name still gives an element,
// with no content, rather than leaving it out. The background colour has three different channels,
// so a reader that swaps two of them gives a visibly different colour.
std::string WindowXml::ToXml() const {
    return Element("Window",
                   Element("Title", Escaped(title)) + Element("Width", std::to_string(width)) +
                       Element("Height", std::to_string(height)) +
                       ColourXml("BackColor", 0, 128, 255) + Element("BackImage", backImage) +
                       Scrollbar("HScrollbar", hBar) + Scrollbar("VScrollbar", vBar) +
                       Element("WaitingImagePath", waitingImage) +
                       ColourXml("WaitingImageColor", 255, 0, 10) +
                       Location("ProgressBarPosition", 20, 400) + Size("ProgressBarSize", 600, 12));
}

// The colours and close images are written whatever custApplet says, so a test can tell whether
// the reader heeds the flag.
std::string AppletOptionXml::ToXml() const {
    return Element(
        "PublishOption",
        Element("CustApplet", custApplet ? "true" : "false") +
            Element("AppletOption",
                    ColourXml("BorderColor", 255, 0, 10) + ColourXml("BorderDragColor", 0, 0, 0) +
                        ColourXml("TitleColor", 1, 2, 3) + ColourXml("TitleDragColor", 16, 32, 48) +
                        Element("CloseButtonImage", closeUp) +
                        Element("CloseButtonMOImage", closeOver) +
                        Element("CloseButtonMDImage", closeDown)));
}

// The movies argument is appended raw after the action, so it must be empty or hold complete
// elements.
std::string ButtonXml(int action, const std::string& image, const std::string& moImage,
                      const std::string& mdImage, const std::string& helpFile,
                      const std::string& movies) {
    return Element("ButtonSet", Element("Image", image) + Element("MOImage", moImage) +
                                    Element("MDImage", mdImage) + Element("HelpFile", helpFile) +
                                    Element("ButtonAction", std::to_string(action)) + movies);
}

std::string HotspotRecordXml(const std::string& image, const std::string& moImage,
                             const std::string& mdImage) {
    return Element("Hotspot", Element("Image", image) + Element("MOImage", moImage) +
                                  Element("MDImage", mdImage));
}

// Keeps the order of the vector; an empty one gives a Skin element without children.
std::string SkinXml(const std::vector<std::string>& controls) {
    std::string inside;
    for (const std::string& control : controls) inside += Element("SkinElement", control);
    return Element("Skin", inside);
}

std::shared_ptr<const platform::resources::ResourceLibrary> IdLibrary(const std::string& path) {
    std::string table;
    // Each line is the id, a tab and the bracketed id, so text found in a result names the string
    // that was looked up.
    for (unsigned id = 62801; id <= 63999; ++id) {
        table += std::to_string(id) + "\t[" + std::to_string(id) + "]\n";
    }
    const std::string manifest = "Brimvale language bundle 1\nlanguage: Ids\n";
    auto zip = platform::zip::ZipWriter::Create(path);
    EXPECT_TRUE(zip) << path;
    // ASSERT macros cannot be used in a function that returns a value, so the failure is recorded
    // above and null is returned here.
    if (!zip) return nullptr;
    EXPECT_EQ(zip->AddBytes("manifest.txt", manifest.data(), manifest.size()), 0);
    EXPECT_EQ(zip->AddBytes("strings.txt", table.data(), table.size()), 0);
    // The zip directory is written on closing, so this has to come before the library opens the
    // same path.
    EXPECT_EQ(zip->Close(), 0);
    return platform::resources::ResourceLibrary::Open(path);
}

}  // namespace pubdoc
