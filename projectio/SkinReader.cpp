#include "projectio/SkinReader.h"

#include "core/FileHelpers.h"
#include "document/tour/CVirtualTourDoc.h"
#include "model/CFigureList.h"
#include "model/skin/CButtonControl.h"
#include "model/skin/CImageControl.h"
#include "model/skin/CLabelControl.h"
#include "model/skin/CSkinControl.h"
#include "model/skin/CTextLinkControl.h"
#include "model/skin/CWindowControl.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "project/CProjectDocument.h"
#include "projectio/CDetachedSkinWindow.h"
#include "projectio/ContentFile.h"
#include "projectio/ProjectFiles.h"
#include "projectio/SkinReaderKinds.h"
#include "projectio/UniqueControlFlags.h"

namespace projectio {

namespace {

using skinreader::CSkinPaths;
using skinreader::SkinSource;

// The numbering of the skin kinds that count their controls, as it was when the guard was
// made; put back at the end unless the caller keeps the new numbering.
class CSkinNumberingGuard {
public:
    CSkinNumberingGuard()
        : m_buttons(CButtonControl::GetKindCounter()),
          m_images(CImageControl::GetSerialCounter()),
          m_labels(CLabelControl::GetSerialCounter()),
          m_textLinks(CTextLinkControl::GetSerialCounter()) {}
    ~CSkinNumberingGuard() {
        if (m_kept) return;
        CButtonControl::SetKindCounter(m_buttons);
        CImageControl::SetSerialCounter(m_images);
        CLabelControl::SetSerialCounter(m_labels);
        CTextLinkControl::SetSerialCounter(m_textLinks);
    }
    CSkinNumberingGuard(const CSkinNumberingGuard&) = delete;
    CSkinNumberingGuard& operator=(const CSkinNumberingGuard&) = delete;

    void Keep() { m_kept = true; }

private:
    CButtonKindCounter m_buttons;
    int m_images;
    int m_labels;
    int m_textLinks;
    bool m_kept = false;
};

// Sets the findings' one-per-skin kinds from the list when it goes, however the load ended:
// they always say which kinds the list holds.
class CUniqueControlsUpdate {
public:
    CUniqueControlsUpdate(const CFigureList& skinControls, CLoadFindings& findings)
        : m_skinControls(skinControls),
          m_findings(findings) {}
    ~CUniqueControlsUpdate() {
        m_findings.uniqueControls = RecomputeUniqueControlFlags(m_skinControls);
    }
    CUniqueControlsUpdate(const CUniqueControlsUpdate&) = delete;
    CUniqueControlsUpdate& operator=(const CUniqueControlsUpdate&) = delete;

private:
    const CFigureList& m_skinControls;
    CLoadFindings& m_findings;
};

void ResetSkinNumbering() {
    CButtonControl::ResetKindCounters();
    CImageControl::ResetSerialCounter();
    CLabelControl::ResetSerialCounter();
    CTextLinkControl::ResetSerialCounter();
}

void ReadSkin(const CVirtualTourType& root, CProjectDocument& document, CSkinPaths& paths) {
    const CSkinType skin = root.GetSkin();
    CWindowControl& window = document.GetWindowControl();
    skinreader::ReadWindow(skin.GetSkinElementAt(0).GetWindow(), window, paths);
    if (paths.Source() == SkinSource::ProjectFile) window.UpdateProgressBarFlag();
    window.LoadPicture();

    CFigureList& controls = document.GetProject().GetSkinControls();
    CUniqueControlsUpdate uniqueControls(controls, document.GetFindings());
    controls.RemoveAll();
    if (paths.Source() == SkinSource::SkinFile) ResetSkinNumbering();
    bool first = true;
    for (const CSkinElementType element : skin.EachSkinElement()) {
        // The first element is the window, read above.
        if (first) {
            first = false;
            continue;
        }
        std::unique_ptr<CSkinControl> control = skinreader::ReadControl(element, paths);
        if (!control) continue;
        control->LoadPicture();
        controls.Add(std::move(control));
    }
}

std::string ResourceFolderOf(const std::string& projectPath) {
    return platform::fs::Join(GetFolderPath(projectPath), GetFileBaseName(projectPath));
}

}  // namespace

void LoadProjectSkin(const std::string& projectPath, const CVirtualTourType& root,
                     CProjectDocument& document) {
    CSkinPaths paths = CSkinPaths::ForProjectFile(projectPath);
    ReadSkin(root, document, paths);
}

void LoadSkinFile(const std::string& skinPath, CProjectDocument& document,
                  const std::string& projectPath) {
    // Without a project file there is no resource folder to gather the skin's files in.
    if (!platform::fs::IsAbsolute(projectPath)) {
        throw ProjectFileError("A skin is loaded into a project that has no file yet", projectPath);
    }
    const std::string resourceFolder = ResourceFolderOf(projectPath);
    // A folder that cannot be made shows at the first copy into it.
    platform::fs::CreateFolders(resourceFolder);
    const CVirtualTourType root(detail::LoadContent(skinPath));
    CSkinPaths paths = CSkinPaths::ForSkinFile(skinPath, resourceFolder, document.GetFindings());
    ReadSkin(root, document, paths);
}

CFigureList OpenSkinFile(std::string_view path, CProjectDocument& document,
                         std::string_view projectPath) {
    CSkinNumberingGuard numbering;
    CProject freshProject;
    CDetachedSkinWindow freshWindow;
    // The fresh window starts as the live one, so what the skin file does not set (the
    // progress bar's placed flag) stays as it was.
    freshWindow.GetWindowControl().TakeWindowValues(document.GetWindowControl());
    CProjectDocument fresh(freshProject, freshWindow.GetWindowControl());
    LoadSkinFile(std::string(path), fresh, std::string(projectPath));

    numbering.Keep();
    document.GetWindowControl().TakeWindowValues(freshWindow.GetWindowControl());
    CFigureList& controls = document.GetProject().GetSkinControls();
    CFigureList replaced = std::move(controls);
    controls = std::move(freshProject.GetSkinControls());
    CLoadFindings& findings = document.GetFindings();
    for (CFileNotice& notice : fresh.GetFindings().notices) {
        findings.AddNotice(notice.stringId, std::move(notice.path));
    }
    findings.uniqueControls = fresh.GetFindings().uniqueControls;
    return replaced;
}

}  // namespace projectio
