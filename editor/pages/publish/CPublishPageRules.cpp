/*
 * Turns a project's publish settings into the state the page's controls show, and that state back
 * into settings. Load starts from the previous state and overwrites what the settings decide,
 * sharing ChooseOutput with a click on an output radio; Save writes the choices back. Nothing is
 * kept between calls: state and settings arrive as arguments, and what is derived, such as the
 * address line, is worked out anew by each Load.
 */
#include "editor/pages/publish/CPublishPageRules.h"

#include "platform/fs/Path.h"

namespace {

// Changes ASCII letters in place, so the copy keeps the length of the original and a position
// found in it holds for the original too.
std::string Capitals(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

}  // namespace

std::string CPublishPageRules::BmpImagePath(const std::vector<std::string>& sceneImagePaths) {
    for (const std::string& path : sceneImagePaths) {
        // Only the first ".BMP" counts: x.BMP.BMP is not taken. The path itself is kept as
        // stored, since a capitalised copy names no file on a case-sensitive system.
        const std::size_t found = Capitals(path).find(".BMP");
        // The match must also end the path: "a.bmp" matches at 1 and 1 + 4 is its length 5, while
        // in "x.BMP.BMP" 1 + 4 falls short of 9.
        if (found != std::string::npos && found + 4 == path.size()) return path;
    }
    return {};
}

PublishPageState CPublishPageRules::Load(const CPublishSettings& settings,
                                         const std::vector<std::string>& sceneImagePaths,
                                         const PublishPageState& previous) {
    PublishPageState state = previous;
    state.bmpImagePath = BmpImagePath(sceneImagePaths);
    state.compressedEnabled = !state.bmpImagePath.empty();
    // Both are cleared ahead of the switch because the e-mail case calls no ChooseOutput: there
    // they stay off, and localEnabled alone carries over from the previous state.
    state.ftpEnabled = false;
    state.browseEnabled = false;
    switch (settings.activeOutput) {
        case CPublishSettings::kOutputLocal:
            state.output = CPublishSettings::kOutputLocal;
            ChooseOutput(state, state.output);
            break;
        case CPublishSettings::kOutputEmail:
            // The browse button goes off; the other controls keep their state.
            state.output = CPublishSettings::kOutputEmail;
            break;
        default:
            // An unknown stored value becomes kOutputFtp in the state, so a later Save replaces it
            // in the settings.
            state.output = CPublishSettings::kOutputFtp;
            ChooseOutput(state, state.output);
            break;
    }
    state.compressed = settings.compressed;
    state.compressionOptionsEnabled = settings.compressed;
    state.encrypt = settings.encrypt;
    state.autorun = settings.autorun;
    state.openDir = settings.openDir;
    state.custApplet = settings.custApplet;
    state.popupEnabled = settings.custApplet;
    state.outputPath = settings.local.outputPath;
    state.ftpAddress = FtpAddress(settings.ftp);
    return state;
}

// The enabling flags, the address and the picture path are not written, since Load derives them.
void CPublishPageRules::Save(const PublishPageState& state, CPublishSettings& settings) {
    settings.compressed = state.compressed;
    settings.encrypt = state.encrypt;
    settings.autorun = state.autorun;
    settings.openDir = state.openDir;
    settings.custApplet = state.custApplet;
    settings.local.outputPath = state.outputPath;
    // An unknown output falls back to local here, where Load falls back to FTP.
    settings.activeOutput = state.output == CPublishSettings::kOutputEmail ||
                                    state.output == CPublishSettings::kOutputFtp
                                ? state.output
                                : CPublishSettings::kOutputLocal;
}

// For e-mail the output alone changes and the three flags stay as the last choice left them.
void CPublishPageRules::ChooseOutput(PublishPageState& state, int output) {
    state.output = output;
    if (output == CPublishSettings::kOutputLocal) {
        state.localEnabled = true;
        state.browseEnabled = true;
        state.ftpEnabled = false;
    } else if (output == CPublishSettings::kOutputFtp) {
        state.localEnabled = false;
        state.browseEnabled = false;
        state.ftpEnabled = true;
    }
}

std::string CPublishPageRules::FtpAddress(const CFtpSettings& ftp) {
    if (ftp.host.empty()) return {};
    std::string address = "ftp://" + ftp.host;
    if (!ftp.directory.empty()) address += "/" + ftp.directory;
    if (!ftp.fileName.empty()) address += "/" + ftp.fileName;
    return address;
}

bool CPublishPageRules::HasUsableOutput(const CPublishSettings& settings) {
    return settings.activeOutput != CPublishSettings::kOutputLocal ||
           platform::fs::IsAbsolute(settings.local.outputPath);
}
