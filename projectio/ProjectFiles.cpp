#include "projectio/ProjectFiles.h"

#include "core/FileHelpers.h"
#include "document/tour/CVirtualTourDoc.h"
#include "model/tourpath/CPathIconElement.h"
#include "model/tourpath/GridGeometry.h"
#include "model/tourpath/SlideshowNames.h"
#include "platform/fs/FileSystem.h"
#include "platform/secret/Password.h"
#include "platform/xml/Dom.h"
#include "platform/xml/Exceptions.h"
#include "project/CProject.h"
#include "project/CRecentProjects.h"
#include "projectio/ProjectWriter.h"
#include "projectio/SkinWriter.h"

#include <memory>

// FIXME: the project reader (the six part loaders with LoadProjectFile) is still to come.
// Until then a project file read gives each scene's image path and name, the tour-path rows
// without frames, the compression rate and the two publish passwords; everything else of a
// file read is dropped. OpenSkinFile is defined beside the skin reader (SkinReader.cpp).

namespace {

using platform::xml::Node;

constexpr const char* kProjectRoot = "VirtualTour";

Node FindChild(const Node& parent, std::string_view name) {
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        const Node child = parent.ChildAt(i);
        if (child.Type() == platform::xml::NodeType::Element && child.Name() == name) {
            return child;
        }
    }
    return {};
}

std::string ChildText(const Node& parent, std::string_view name) {
    const Node child = FindChild(parent, name);
    return child ? child.TextContent() : std::string();
}

platform::xml::Document LoadRoot(std::string_view path, std::string_view rootName) {
    platform::xml::Document document = CVirtualTourDoc().Load(path);
    const Node root = document.DocumentElement();
    if (!root || root.Name() != rootName) {
        throw platform::xml::CXmlException("The root element is not " + std::string(rootName), 0,
                                           std::string(path));
    }
    return document;
}

void ReadPasswords(const Node& root, CPublishSettings& settings,
                   platform::secret::SecretStore& store) {
    const Node options = FindChild(root, "PublishOption");
    if (!options) {
        return;
    }
    // A value of an older version in clear reads as that password; the next save protects it.
    if (const Node ftp = FindChild(options, "Ftp")) {
        settings.ftp.password =
            platform::secret::Password::FromStored(ChildText(ftp, "Password"), store);
    }
    if (const Node email = FindChild(options, "Email")) {
        settings.email.password =
            platform::secret::Password::FromStored(ChildText(email, "Password"), store);
    }
}

// The path rows and the compression rate, so that a new project read from the template writes
// back as the template and counts as unchanged.
void ReadPathRowsAndRate(const Node& root, CProject& project, std::string_view path) {
    if (const Node options = FindChild(root, "PublishOption")) {
        project.GetPublishSettings().compressRate = CPublishSettings::CompressRateFromFile(
            platform::xml::CSchemaFloat(ChildText(options, "CompressRate")).GetValue());
    }
    const Node set = FindChild(root, "TourPathSet");
    if (!set) {
        return;
    }
    const std::string defaultPath = SlideshowNameFromFile(ChildText(set, "DefaultPath"));
    int row = 0;
    for (std::size_t i = 0; i < set.ChildCount(); ++i) {
        const Node element = set.ChildAt(i);
        if (element.Type() != platform::xml::NodeType::Element || element.Name() != "Path") {
            continue;
        }
        auto rowElement = std::make_unique<CPathIconElement>();
        rowElement->SetName(SlideshowNameFromFile(ChildText(element, "PathName")));
        rowElement->SetSoundFile(MakeAbsolutePath(path, ChildText(element, "Sound")));
        rowElement->SetLoop(platform::xml::CSchemaBoolean(ChildText(element, "Loop")));
        rowElement->SetAutoPlay(platform::xml::CSchemaBoolean(ChildText(element, "AutoPlay")));
        rowElement->SetDefault(rowElement->GetName() == defaultPath);
        rowElement->SetRect(0, tourpath::RowTop(row++), CProjectDocument::kDefaultPathRowWidth,
                            g_RowHeight);
        rowElement->ToggleLock();
        project.GetPaths().Add(std::move(rowElement));
    }
}

void AddToRecentList(std::string_view path, projectio::RecentList recent) {
    if (recent == projectio::RecentList::Add) {
        AddRecentProject(std::string(path));
    }
}

}  // namespace

namespace projectio {

void OpenProjectFile(std::string_view path, CProject& project, RecentList recent,
                     platform::secret::SecretStore& store) {
    const platform::xml::Document document = LoadRoot(path, kProjectRoot);
    const Node root = document.DocumentElement();
    if (const Node sceneSet = FindChild(root, "SceneSet")) {
        for (std::size_t i = 0; i < sceneSet.ChildCount(); ++i) {
            const Node element = sceneSet.ChildAt(i);
            if (element.Type() != platform::xml::NodeType::Element || element.Name() != "Scene") {
                continue;
            }
            auto scene = std::make_unique<CScene>();
            scene->SetImagePath(MakeAbsolutePath(path, ChildText(element, "FilePath")));
            scene->SetName(ChildText(element, "SceneName"));
            project.GetScenes().push_back(std::move(scene));
        }
    }
    ReadPathRowsAndRate(root, project, path);
    ReadPasswords(root, project.GetPublishSettings(), store);
    AddToRecentList(path, recent);
}

void SaveProjectAs(std::string_view path, CProjectDocument& document, RecentList recent,
                   OutputPath output, platform::secret::SecretStore& store) {
    SaveProjectFile(std::string(path), document, recent, output, store);
}

void SaveSkinAs(std::string_view path, CProjectDocument& document) {
    SaveSkinFile(std::string(path), document);
}

}  // namespace projectio
