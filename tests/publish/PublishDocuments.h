#pragma once
// Hand-written project documents for the tests of the skin images, the pages and the run: the
// skin controls and option records with every member those steps read, a language library
// whose texts are "[ID]", and a progress sink that records reports and can cancel the run at a
// chosen one.

#include "core/Listeners.h"
#include "platform/resources/ResourceLibrary.h"
#include "publish/CPublisher.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pubdoc {

std::string ColourXml(const std::string& name, int red, int green, int blue);

struct WindowXml {
    std::string title = "Tour";
    int width = 640;
    int height = 480;
    std::string backImage;
    std::string waitingImage = "_defaultvalue_";
    // BarImage, MOImage, MDImage of each scroll bar.
    std::string hBar[3];
    std::string vBar[3];
    std::string ToXml() const;
};

struct AppletOptionXml {
    bool custApplet = false;
    std::string closeUp = "_defaultvalue_";
    std::string closeOver = "_defaultvalue_";
    std::string closeDown = "_defaultvalue_";
    std::string ToXml() const;  // the whole PublishOption element
};

// A button with its three state images, help file and selected-state images.
std::string ButtonXml(int action, const std::string& image, const std::string& moImage,
                      const std::string& mdImage, const std::string& helpFile = "",
                      const std::string& movies = "");
// The Hotspot record with its three images.
std::string HotspotRecordXml(const std::string& image, const std::string& moImage,
                             const std::string& mdImage);
std::string SkinXml(const std::vector<std::string>& controls);  // each one SkinElement's inside

// Every string id the engine shows (62801-63999) as "[ID]".
std::shared_ptr<const platform::resources::ResourceLibrary> IdLibrary(const std::string& path);

class RecordingSink : public CProgressListener {
public:
    void OnProgress(int percent, std::string text) override {
        reports.emplace_back(percent, std::move(text));
        if (onReport) onReport(static_cast<int>(reports.size()));
    }
    std::vector<int> Percents() const {
        std::vector<int> out;
        for (const auto& report : reports) out.push_back(report.first);
        return out;
    }
    std::vector<std::pair<int, std::string>> reports;
    std::function<void(int count)> onReport;
};

}  // namespace pubdoc
