#include "projectio/SkinWriter.h"

#include "core/FileHelpers.h"
#include "document/skin/CSkinElementType.h"
#include "document/tour/CVirtualTourType.h"
#include "model/COlePicture.h"
#include "model/CanvasDrawing.h"
#include "model/figure/CElement.h"
#include "model/skin/CWindowControl.h"
#include "model/tourpath/SlideshowNames.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/gfx/DrawContext.h"
#include "platform/imaging/Image.h"
#include "platform/resources/ResourceLibrary.h"
#include "project/CProjectDocument.h"
#include "projectio/ProjectWriterDocument.h"
#include "resources/ResourceIds.h"

#include <map>
#include <new>
#include <string_view>

namespace projectio {

namespace {

// Rewrites the file values of one skin into references to their copies in the resource folder.
class SkinFileGatherer {
public:
    SkinFileGatherer(const std::string& path, SkinTarget target, CLoadFindings& findings)
        : m_path(path),
          m_target(target),
          m_folder(SkinResourceFolder(path)),
          m_baseName(GetFileBaseName(path)),
          m_findings(findings) {}

    const std::string& Folder() const { return m_folder; }

    std::string Gather(const std::string& value) {
        // A value that stands for no file (empty, the default image, the empty-value text) has
        // a reference of its own and nothing to copy.
        const std::string reference = MakeSkinResourcePath(m_baseName, value);
        if (reference.empty() || reference == kDefaultValueToken) return reference;
        if (!platform::fs::FileExists(value)) {
            // Copying would leave a reference to a file that is not there either. A project
            // points at the missing file, keeping the user's choice for when it comes back. A
            // skin file may name only files in its own folder (a reader drops any other), so it
            // names the file where its copy would be: reopened, the skin keeps that reference.
            m_findings.AddNotice(res::kStrSkinFilesMissing);
            if (m_target == SkinTarget::SkinFile)
                return MakeSkinResourcePath(m_baseName, ReserveMissing(value));
            return ToRelativePath(m_path, value);
        }
        return MakeSkinResourcePath(
            m_baseName, CopyFileJournaled(value, m_folder, [this](std::string_view name) {
                return m_missing.contains(std::string(name));
            }));
    }

private:
    // The name in the folder a missing file's reference takes. It is kept from the copies of
    // this save and numbered past any file already there, as a copy would be: were it shared,
    // the reopened skin would show the other file in its place, and publish it.
    std::string ReserveMissing(const std::string& value) {
        std::string name = platform::fs::Join(m_folder, GetFileName(value));
        for (int n = 1;; ++n) {
            const auto held = m_missing.find(name);
            if (held != m_missing.end() && held->second == value) return name;
            if (held == m_missing.end() && !platform::fs::FileExists(name)) break;
            name = NextNumberedName(name, n);
        }
        m_missing.emplace(name, value);
        return name;
    }

    std::string m_path;
    SkinTarget m_target;
    std::string m_folder;
    std::string m_baseName;
    CLoadFindings& m_findings;
    // Names taken by missing files' references in this save, with the value each stands for.
    std::map<std::string, std::string> m_missing;
};

template <class Record, class Get, class Replace>
void GatherValue(SkinFileGatherer& gatherer, Record& record, Get get, Replace replace) {
    (record.*replace)(gatherer.Gather((record.*get)(0)), 0);
}

void GatherScrollbar(SkinFileGatherer& gatherer, CScrollbarType bar) {
    GatherValue(gatherer, bar, &CScrollbarType::GetBarImageAt, &CScrollbarType::ReplaceBarImageAt);
    GatherValue(gatherer, bar, &CScrollbarType::GetMOImageAt, &CScrollbarType::ReplaceMOImageAt);
    GatherValue(gatherer, bar, &CScrollbarType::GetMDImageAt, &CScrollbarType::ReplaceMDImageAt);
}

void GatherWindow(SkinFileGatherer& gatherer, CWindowControlType window) {
    GatherValue(gatherer, window, &CWindowControlType::GetBackImageAt,
                &CWindowControlType::ReplaceBackImageAt);
    GatherScrollbar(gatherer, window.GetHScrollbar());
    GatherScrollbar(gatherer, window.GetVScrollbar());
    GatherValue(gatherer, window, &CWindowControlType::GetWaitingImagePathAt,
                &CWindowControlType::ReplaceWaitingImagePathAt);
}

void ClearAction(CActionType action) {
    action.ReplaceActionImagePathAt(std::string(), 0);
    action.ReplaceHrefAt(std::string(), 0);
    action.ReplaceKindAt(0, 0);
    action.ReplaceTargetKindAt(0, 0);
}

void GatherButton(SkinFileGatherer& gatherer, CButtonControlType button, SkinTarget target) {
    using B = CButtonControlType;
    GatherValue(gatherer, button, &B::GetImageAt, &B::ReplaceImageAt);
    GatherValue(gatherer, button, &B::GetMOImageAt, &B::ReplaceMOImageAt);
    GatherValue(gatherer, button, &B::GetMDImageAt, &B::ReplaceMDImageAt);
    GatherValue(gatherer, button, &B::GetHelpFileAt, &B::ReplaceHelpFileAt);
    GatherValue(gatherer, button, &B::GetImageMovieAt, &B::ReplaceImageMovieAt);
    GatherValue(gatherer, button, &B::GetMOImageMovieAt, &B::ReplaceMOImageMovieAt);
    GatherValue(gatherer, button, &B::GetMDImageMovieAt, &B::ReplaceMDImageMovieAt);
    switch (target) {
        case SkinTarget::ProjectFile:
            button.ReplaceTourPathAt(SlideshowNameToFile(button.GetTourPath()), 0);
            return;
        case SkinTarget::SkinFile:
            // A skin on its own knows no tour paths and no scenes to link to.
            button.ReplaceTourPathAt(kSlideshowFileName, 0);
            button.ReplaceLinkImageAt(std::string(), 0);
            return;
    }
}

// One skin control's element: exactly one control child, tested in this order.
void GatherControl(SkinFileGatherer& gatherer, CSkinElementType element, SkinTarget target) {
    if (element.GetAgentInfoCount() == 1) {
        CAgentInfoControlType agent = element.GetAgentInfo();
        GatherValue(gatherer, agent, &CAgentInfoControlType::GetAgentImageAt,
                    &CAgentInfoControlType::ReplaceAgentImageAt);
    }
    if (element.GetButtonSetCount() == 1) GatherButton(gatherer, element.GetButtonSet(), target);
    if (element.GetImageSetCount() == 1) {
        CImageControlType image = element.GetImageSet();
        GatherValue(gatherer, image, &CImageControlType::GetImageAt,
                    &CImageControlType::ReplaceImageAt);
        if (target == SkinTarget::SkinFile) ClearAction(image.GetAction());
    }
    if (element.GetComboboxCount() == 1) {
        CButtonImageType images = element.GetCombobox().GetButtonImage();
        GatherValue(gatherer, images, &CButtonImageType::GetImageAt,
                    &CButtonImageType::ReplaceImageAt);
        GatherValue(gatherer, images, &CButtonImageType::GetMOImageAt,
                    &CButtonImageType::ReplaceMOImageAt);
        GatherValue(gatherer, images, &CButtonImageType::GetMDImageAt,
                    &CButtonImageType::ReplaceMDImageAt);
    }
    if (element.GetViewerCount() == 1) {
        CViewerControlType viewer = element.GetViewer();
        GatherValue(gatherer, viewer, &CViewerControlType::GetMaskImageAt,
                    &CViewerControlType::ReplaceMaskImageAt);
    }
    if (element.GetTextLinkSetCount() == 1 && target == SkinTarget::SkinFile) {
        ClearAction(element.GetTextLinkSet().GetAction());
    }
}

void WritePreview(CProjectDocument& document, const std::string& folder) {
    const platform::gfx::Bitmap preview = DrawSkinPreview(document);
    if (preview.IsEmpty()) {
        document.GetFindings().AddNotice(res::kStrSkinPreviewNotWritten);
        return;
    }
    try {
        platform::imaging::WriteJpegFile(platform::fs::Join(folder, kSkinPreviewName), preview,
                                         kSkinPreviewQuality);
    } catch (const platform::Error&) {
        document.GetFindings().AddNotice(res::kStrSkinPreviewNotWritten);
    } catch (const std::bad_alloc&) {
        document.GetFindings().AddNotice(res::kStrSkinPreviewNotWritten);
    }
}

}  // namespace

std::string SkinResourceFolder(const std::string& path) {
    return GetFolderPath(path) + "\\" + GetFileBaseName(path);
}

std::string CopySkinValueFile(const platform::xml::CSchemaString& value,
                              const std::string& folder) {
    return CopyFileJournaled(value.GetValue(), folder);
}

CSkinType SaveProjectSkin(const std::string& path, CProjectDocument& document, SkinTarget target) {
    CSkinType skin;
    CSkinElementType window = document.GetWindowControl().ExportSkinElement(path);
    skin.AddSkinElement(window);
    CFigureIterator walk(document.GetProject().GetSkinControls());
    for (walk.First(); !walk.IsDone(); walk.Next()) {
        const auto* control = dynamic_cast<const CElement*>(walk.CurrentItem());
        if (!control) continue;
        CSkinElementType element = control->ExportSkinElement(path);
        skin.AddSkinElement(element);
    }

    SkinFileGatherer gatherer(path, target, document.GetFindings());
    platform::fs::CreateFolder(gatherer.Folder());
    GatherWindow(gatherer, skin.GetSkinElementAt(0).GetWindow());
    bool first = true;
    for (const CSkinElementType element : skin.EachSkinElement()) {
        // The first element is the window, gathered above.
        if (!first) GatherControl(gatherer, element, target);
        first = false;
    }
    return skin;
}

void SaveSkinFile(const std::string& path, CProjectDocument& document) {
    CVirtualTourType root;
    root.AddSoftware(platform::resources::LoadString(res::kStrTitle));
    root.AddVersion(platform::resources::LoadString(res::kStrVersion));
    const std::string folder = SkinResourceFolder(path);
    platform::fs::CreateFolder(folder);
    CSkinType skin = SaveProjectSkin(path, document, SkinTarget::SkinFile);
    root.AddSkin(skin);
    WriteDocument(path, root, "Skin");
    WritePreview(document, folder);
}

platform::gfx::Bitmap DrawSkinPreview(CProjectDocument& document) {
    const CWindowControl& window = document.GetWindowControl();
    const platform::gfx::Size size{window.GetWidth(), window.GetHeight()};
    if (size.width <= 0 || size.height <= 0) return {};
    try {
        // A window size read from a file is untrusted: no bitmap larger than a picture may be.
        platform::imaging::CheckDimensions(size.width, size.height);
        platform::gfx::Bitmap bitmap(size.width, size.height);
        COlePicture picture;
        picture.LoadFromFile(window.GetBackImage());
        platform::gfx::DrawContext dc(bitmap);
        dc.SetBackgroundMode(platform::gfx::BackgroundMode::Transparent);
        DrawCanvas(dc, {size, window.GetBackColor(), &picture, COlePicture::Stretch::No,
                        &document.GetProject().GetSkinControls()});
        return bitmap;
    } catch (const platform::imaging::DecodeError&) {
        return {};
    } catch (const std::bad_alloc&) {
        return {};
    }
}

}  // namespace projectio
