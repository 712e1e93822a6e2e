#include "projectio/ProjectFiles.h"

#include "core/FileHelpers.h"
#include "document/tour/CVirtualTourDoc.h"
#include "platform/fs/FileSystem.h"
#include "platform/secret/Password.h"
#include "platform/xml/Dom.h"
#include "platform/xml/Exceptions.h"
#include "project/CProject.h"
#include "project/CRecentProjects.h"

#include <memory>

// FIXME: the project reader and writer (the six part loaders with LoadProjectFile, and
// SaveProjectFile with SaveScene) and the skin reader and writer (LoadSkinFile, SaveSkinFile
// with the preview) are still to come. Until then a project file carries what the project
// records hold without figures: each scene's image path and name and the two publish
// passwords; everything else of a file read is dropped, and a skin file is only checked to be
// one.

namespace {

using platform::xml::Node;

constexpr const char* kProjectRoot = "VirtualTour";
constexpr const char* kSkinRoot = "Skin";
constexpr const char* kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";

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

Node AppendElement(const Node& parent, std::string name, std::string text = {}) {
    Node element = Node::CreateElement(std::move(name));
    element.SetTextContent(std::move(text));
    parent.AppendChild(element);
    return element;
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

void WritePasswords(const Node& root, const CPublishSettings& settings,
                    platform::secret::SecretStore& store) {
    if (settings.ftp.password.IsEmpty() && settings.email.password.IsEmpty()) {
        return;
    }
    std::string ftp;
    std::string email;
    try {
        ftp = settings.ftp.password.Stored(store);
        email = settings.email.password.Stored(store);
    } catch (const platform::secret::SecretError& error) {
        // Never fall back to the clear password: the save fails and the old file stays.
        throw projectio::ProjectFileError(
            std::string("A password cannot be protected: ") + error.what(), error.Path());
    }
    const Node options = AppendElement(root, "PublishOption");
    AppendElement(AppendElement(options, "Ftp"), "Password", ftp);
    AppendElement(AppendElement(options, "Email"), "Password", email);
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
    ReadPasswords(root, project.GetPublishSettings(), store);
    AddToRecentList(path, recent);
}

void SaveProjectAs(std::string_view path, CProject& project, RecentList recent, OutputPath,
                   platform::secret::SecretStore& store) {
    platform::xml::Document document;
    const Node top = document.AsNode();
    // The layout of the new-project template: declaration, line break, root, line break.
    top.AppendChild(Node::CreateProcessingInstruction("xml", "version=\"1.0\" encoding=\"UTF-8\""));
    top.AppendChild(Node::CreateText("\n"));
    const Node root = Node::CreateElement(kProjectRoot);
    root.SetAttribute("xmlns:xsi", kXsiNamespace);
    top.AppendChild(root);
    top.AppendChild(Node::CreateText("\n"));
    if (!project.GetScenes().empty()) {
        const Node sceneSet = AppendElement(root, "SceneSet");
        for (const auto& scene : project.GetScenes()) {
            const Node element = AppendElement(sceneSet, "Scene");
            AppendElement(element, "FilePath", MakeRelativePath(path, scene->GetImagePath()));
            AppendElement(element, "SceneName", scene->GetName());
        }
    }
    WritePasswords(root, project.GetPublishSettings(), store);
    platform::fs::WriteFileAtomic(path, document.Serialize());
    AddToRecentList(path, recent);
}

void OpenSkinFile(std::string_view path, CProject&, std::string_view) { LoadRoot(path, kSkinRoot); }

void SaveSkinAs(std::string_view path, CProject&) {
    throw ProjectFileError("Skin files cannot be written yet", std::string(path));
}

}  // namespace projectio
