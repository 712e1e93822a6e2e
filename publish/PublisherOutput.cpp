// Output folders, generated names and the viewer runtime files.
#include "publish/CPublisher.h"

#include "core/FileHelpers.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "publish/OutputPathCheck.h"
#include "publish/PublishErrors.h"
#include "publish/config/ValueForms.h"
#include "resources/ResourceIds.h"

#include <array>

namespace {

// CheckViewerFiles wants all ten in the resource folder, although CopyViewerFiles itself copies
// only the viewer archive, the viewer script and, when the tour asks for it, the popup script.
constexpr std::array<const char*, 10> kRuntimeFiles = {
    "bvviewer.jar", "bvviewerp.jar",          "waiting.gif",   "chromeless.js",
    "close_up.gif", "close_ovr.gif",          "close_dwn.gif", "navigate_help.gif",
    "compass.gif",  CPublisher::kViewerScript};
constexpr const char* kPopupScript = "chromeless.js";
constexpr const char* kScramblerTables = "scrambler.txt";

}  // namespace

// Derives the run's folders and generated names from the path of the output page; nothing is
// created here. For a tour named hall these are Skin_hall.zip, Config_hall.txt (.tx1 for a
// preview) and Brimscope_hall.html. The other steps read them from m_state, so this has to run
// first.
bool CPublisher::PrepareOutput(std::string outputPagePath) {
    using platform::fs::Join;
    m_state.programFolder = m_programFolder;
    m_state.resourceFolder = Join(m_programFolder, "resource");
    m_state.outputPagePath = std::move(outputPagePath);
    m_state.outputFolder = GetFolderPath(m_state.outputPagePath);
    m_state.sceneFolder = Join(m_state.outputFolder, "Scene");
    m_state.skinFolder = Join(m_state.outputFolder, "Skin");
    m_state.soundFolder = Join(m_state.outputFolder, "Sound");
    m_state.resourceOutputFolder = Join(m_state.outputFolder, "Resource");
    m_state.tourName = GetFileBaseName(m_state.outputPagePath);
    m_state.skinArchiveName = publish::EncodeCharsAbove255("Skin_" + m_state.tourName + ".zip");
    m_state.skinArchivePath = Join(m_state.outputFolder, m_state.skinArchiveName);
    // A tour name with characters above 255 is replaced by a generated one, giving for example
    // Config_nc$0.txt; the applet page below keeps the tour's name.
    const std::string configName =
        publish::HasCharsAbove255(m_state.tourName) ? MakeUniqueName() : m_state.tourName;
    m_state.configFileName = "Config_" + configName + (m_state.preview ? ".tx1" : ".txt");
    m_state.configPath = Join(m_state.outputFolder, m_state.configFileName);
    m_state.appletPageName = "Brimscope_" + m_state.tourName + ".html";
    m_state.appletPagePath = Join(m_state.outputFolder, m_state.appletPageName);
    FindSourcesInOutput();
    return true;
}

// Finds what would stop the run before CopyViewerFiles starts to copy: an output folder that
// belongs to the program, a missing runtime file or scrambler table, or a file where a sub-folder
// has to be. False comes with the error code set.
bool CPublisher::CheckViewerFiles() {
    using platform::fs::Join;
    // The runtime files come from there: publishing into it would publish onto them.
    if (publish::IsProgramOutputFolder(m_state.outputFolder, m_state.programFolder)) {
        m_state.errorCode = publish::kErrorFolderTaken;
        m_state.errorText = m_state.outputFolder;
        return false;
    }
    for (const char* file : kRuntimeFiles) {
        if (platform::fs::FileExists(Join(m_state.resourceFolder, file))) continue;
        m_state.errorCode = publish::kErrorViewerFileMissing;
        m_state.errorText.clear();
        return false;
    }
    // Emptied first, so that a run without encryption holds no tables from an earlier one.
    m_state.scrambler.reset();
    if (m_state.encrypt) {
        m_state.scrambler = CImageScrambler::Load(Join(m_state.resourceFolder, kScramblerTables));
        if (!m_state.scrambler) {
            m_state.errorCode = publish::kErrorViewerFileMissing;
            m_state.errorText.clear();
            return false;
        }
    }
    for (const std::string* folder : {&m_state.sceneFolder, &m_state.skinFolder,
                                      &m_state.soundFolder, &m_state.resourceOutputFolder}) {
        const auto native = platform::fs::ToNative(*folder);
        std::error_code error;
        // symlink_status looks at the link itself, where status would follow it and report the
        // folder behind it. With the error argument a failure gives a status instead of an
        // exception.
        const auto status = native ? std::filesystem::symlink_status(*native, error)
                                   : std::filesystem::file_status{};
        // A link in the output folder is never written through (nor are files deleted through
        // it): it goes, and the step that needs the folder makes a real one.
        if (std::filesystem::is_symlink(status)) {
            m_files.RemoveFile(*folder);
            continue;
        }
        // A name that is still free or already a folder is fine. What gets past this test is
        // something else under that name, such as a plain file.
        if (!native || !std::filesystem::exists(status) || platform::fs::FolderExists(*folder)) {
            continue;
        }
        m_state.errorCode = publish::kErrorFolderTaken;
        m_state.errorText = *folder;
        return false;
    }
    return true;
}

bool CPublisher::CopyViewerFiles() {
    using platform::fs::Join;
    const bool custApplet = m_state.document != nullptr && m_state.document->HasPublishOption() &&
                            m_state.document->GetPublishOption().GetCustApplet();
    const std::string archive = Join(m_state.outputFolder, kViewerArchive);
    // kErrorNone is 0, so the branch is entered for failures only. The text names the target even
    // when it is the source that failed.
    if (const int code = CopyToOutput(Join(m_state.resourceFolder, kViewerArchive), archive)) {
        m_state.errorCode = code;
        m_state.errorText = archive;
        return false;
    }
    // Copied on every run, whatever the page options: it is what plays the tour.
    if (!CopyScript(kViewerScript)) return false;
    Report(4, res::kStrPublishCopyingViewer);
    return !custApplet || CopyScript(kPopupScript);
}

// Copies one script from the resource folder into Resource/ of the output, and on failure leaves
// the code and the target's path in m_state.
bool CPublisher::CopyScript(const char* name) {
    const std::string source = platform::fs::Join(m_state.resourceFolder, name);
    std::string target = platform::fs::Join(m_state.resourceOutputFolder, name);
    if (const int code = CopyToOutput(source, target)) {
        m_state.errorCode = code;
        m_state.errorText = target;
        return false;
    }
    // Taken for the run: a close-button picture of the same name, published into Resource/
    // later, takes a numbered name instead of replacing the script.
    Record(source, std::move(target), "Resource/");
    return true;
}
