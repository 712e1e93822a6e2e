#include "publish/CPublisher.h"

#include "core/FileHelpers.h"
#include "core/Listeners.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/text/Utf8.h"
#include "platform/xml/Dom.h"
#include "platform/resources/ResourceLibrary.h"

#include <algorithm>
#include <thread>

CPublisher::CPublisher(COutputFiles* outputFiles)
    : m_files(outputFiles != nullptr ? *outputFiles : m_disk) {}

CPublisher::~CPublisher() { Reset(); }

int CPublisher::DefaultPoolSize() {
    return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

void CPublisher::BeginRun() {
    m_state.defaultValueText = kDefaultValueToken;
    m_decodedImages.Clear();
    Reset();
}

void CPublisher::Reset() {
    m_state.publishedSources.Clear();
    m_state.publishedDestinations.Clear();
    m_state.publishedReferences.clear();
    m_state.scenePaths.Clear();
    m_state.sceneKinds.clear();
    m_state.soundPaths.Clear();
    m_state.tourPathNames.Clear();
    m_state.thumbnails.clear();
    m_state.inPlaceTargets.clear();
    m_state.thumbnailByScene.clear();
    m_state.thumbnailPathsTaken.clear();
    m_state.sourcesInOutput.clear();
    m_state.viewerLeft = m_state.viewerTop = m_state.viewerRight = m_state.viewerBottom = -1;
    m_state.uniqueNameCounter = 0;
    m_state.thumbnailWidth = m_state.thumbnailHeight = -1;
    m_state.errorCode = 0;
    m_state.errorText.clear();
}

void CPublisher::Report(int percent, unsigned textId) {
    if (m_state.progressSink != nullptr) {
        m_state.progressSink->OnProgress(percent, platform::resources::LoadString(textId));
    }
}

// Normalised, so that published names, copy targets and "same file" tests all see the path
// with "/" and "." and ".." resolved.
std::string CPublisher::Absolute(std::string_view path) const {
    std::string absolute = MakeAbsolutePath(m_state.projectFile, path);
    return platform::fs::IsAbsolute(absolute) ? platform::fs::Normalize(absolute) : absolute;
}

namespace {

// Every text of the tree, in document order.
void CollectTexts(const platform::xml::Node& node, std::vector<std::string>& texts) {
    if (!node) return;
    if (node.Type() == platform::xml::NodeType::Text) {
        if (!node.Value().empty()) texts.emplace_back(node.Value());
        return;
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectTexts(node.ChildAt(i), texts);
}

}  // namespace

// Any text of the document may name a file; those that name an existing file inside the output
// folder are the author's files there, whatever member holds them.
void CPublisher::FindSourcesInOutput() {
    m_state.sourcesInOutput.clear();
    if (m_state.document == nullptr || m_state.outputFolder.empty()) return;
    std::vector<std::string> texts;
    CollectTexts(m_state.document->GetNode(), texts);
    const std::string inside = platform::fs::Normalize(m_state.outputFolder) + "\\";
    for (const std::string& text : texts) {
        if (text.size() > 4096 || text == m_state.defaultValueText) continue;
        const std::string absolute = Absolute(text);
        if (!absolute.starts_with(inside) || !platform::fs::FileExists(absolute)) continue;
        m_state.sourcesInOutput.push_back(absolute);
    }
}

bool CPublisher::IsSourceInOutput(const std::string& path) const {
    if (m_state.sourcesInOutput.empty() || !platform::fs::FileExists(path)) return false;
    return std::any_of(m_state.sourcesInOutput.begin(), m_state.sourcesInOutput.end(),
                       [&](const std::string& source) { return platform::fs::SameFile(source, path); });
}

bool CPublisher::TakenInRun(std::string_view path) const {
    if (FindDestination(path) >= 0) return true;
    return std::any_of(m_state.thumbnails.begin(), m_state.thumbnails.end(),
                       [&](const CThumbnailEntry& entry) {
                           return platform::text::EqualsIgnoreAsciiCase(entry.path, path);
                       });
}

bool CPublisher::IsNoFile(std::string_view path) const {
    return path.empty() || path == m_state.defaultValueText;
}
