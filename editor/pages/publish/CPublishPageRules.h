#pragma once
// The publish page's rules without a window: which controls a project's publish settings check
// and enable, what the page writes back, the FTP address line and the scene picture the
// compression preview shows. The page turns its controls into a PublishPageState and back.

#include "project/CPublishSettings.h"

#include <string>
#include <vector>

struct PublishPageState {
    // The output radio checked: 0 local folder, 1 e-mail, 2 FTP server.
    int output = CPublishSettings::kOutputLocal;
    std::string outputPath;  // as typed (Windows form inside)
    bool autorun = false;
    bool openDir = false;
    bool compressed = false;
    bool encrypt = false;
    bool custApplet = false;
    // The local controls (autorun, open folder, browse, output path) and the FTP button.
    bool localEnabled = true;
    bool ftpEnabled = false;
    // The browse button follows the local controls, but a load with the e-mail output turns
    // it off.
    bool browseEnabled = true;
    bool compressedEnabled = false;          // only with a BMP scene picture
    bool compressionOptionsEnabled = false;  // while compressed is checked
    bool popupEnabled = false;               // while custApplet is checked
    std::string ftpAddress;
    // The first scene picture ending in ".BMP" in any case, as stored; empty when none.
    std::string bmpImagePath;
};

class CPublishPageRules {
public:
    // The controls for the settings. The e-mail output leaves the local and FTP controls as
    // they were in the previous state; any output but 0 and 1 shows as FTP.
    static PublishPageState Load(const CPublishSettings& settings,
                                 const std::vector<std::string>& sceneImagePaths,
                                 const PublishPageState& previous);
    // The controls into the settings (the rest of them unchanged).
    static void Save(const PublishPageState& state, CPublishSettings& settings);
    // A click on an output radio.
    static void ChooseOutput(PublishPageState& state, int output);
    // "ftp://host[/directory][/file]", empty without a host.
    static std::string FtpAddress(const CFtpSettings& ftp);
    static std::string BmpImagePath(const std::vector<std::string>& sceneImagePaths);
    // False for a local publish whose page path is relative or empty: the page shows its box
    // and nothing is published.
    static bool HasUsableOutput(const CPublishSettings& settings);
};
