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

namespace {

using platform::xml::Node;

constexpr const char* kProjectRoot = "VirtualTour";

platform::xml::Document LoadRoot(std::string_view path, std::string_view rootName) {
    platform::xml::Document document = CVirtualTourDoc().Load(path);
    const Node root = document.DocumentElement();
    if (!root || root.Name() != rootName) {
        throw platform::xml::CXmlException("The root element is not " + std::string(rootName), 0,
                                           std::string(path));
    }
    return document;
}

}  // namespace

namespace projectio {

void SaveProjectAs(std::string_view path, CProjectDocument& document, RecentList recent,
                   OutputPath output, platform::secret::SecretStore& store) {
    SaveProjectFile(std::string(path), document, recent, output, store);
}

void SaveSkinAs(std::string_view path, CProjectDocument& document) {
    SaveSkinFile(std::string(path), document);
}

}  // namespace projectio
