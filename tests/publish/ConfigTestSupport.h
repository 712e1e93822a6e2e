#pragma once
// What the configuration text tests share: a fixture that publishes files the way the skin
// image step does, runs the scene, sound and configuration steps and reads the stored text back,
// and small builders of skin and project XML with every member the writer reads.

#include "tests/publish/PublishFixture.h"

#include <string>
#include <vector>

namespace pubtest {

// The lines joined, each ended by CR LF; "" stands for a blank line.
std::string CrLfLines(const std::vector<std::string>& lines);

std::string ColourXml(const std::string& tag, int red, int green, int blue);
std::string RectXml(int x, int y, int width, int height);
std::string FontXml(const std::string& name, int size, bool bold, bool italic);

struct ButtonXml {
    int x = 500;
    int y = 400;
    int width = 40;
    int height = 20;
    int action = 7;
    int speed = 0;
    int textAlign = 0;
    std::string text{};
    std::string hint{};
    std::string helpFile = "_defaultvalue_";
    std::string href{};
    std::string target{};
    std::string tourPath{};
    std::string linkImage{};
    std::string textMovie{};
    std::string hintMovie{};
    std::string imageMovie{};
    std::string str() const;
};
std::string LabelXml(int x, int y, int width, int height, const std::string& text);
std::string ViewerXml(int x, int y, int width, int height);
std::string WindowXml();
// <Skin> holding each element's XML in a SkinElement of its own.
std::string SkinXml(const std::vector<std::string>& elements);
// A scene with every member, the given hotspot elements inside its SceneHotspot.
struct SceneXml {
    std::string filePath = ".\\pano.jpg";
    std::string name = "Hall";
    std::string sound{};
    std::string description{};
    int imageType = 0;
    int loadingMode = 0;
    int viewerOption = 0;
    std::string hotspots{};
    std::string str() const;
};
std::string HotspotRecordXml(const std::string& hint = "");
// A thumbnail control below a 640 x 400 viewer, its elements of the given size.
std::string ThumbnailXml(int elementWidth, int elementHeight);

class ConfigTest : public PublishTest {
protected:
    // Publishes each file into the skin folder, as the skin image step does; false when one
    // could not be published.
    bool PublishSkinFiles(const std::vector<std::string>& paths);
    void SetViewerRectangle(int left, int top, int right, int bottom);
    // Runs the configuration step and returns the stored text ("" when none was stored).
    std::string WriteConfigText(bool expectStored = true);
    // The lines of the stored text whose key starts with the prefix.
    std::vector<std::string> LinesWith(const std::string& text, const std::string& prefix);
};

}  // namespace pubtest
