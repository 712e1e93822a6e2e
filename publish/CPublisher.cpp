#include "publish/CPublisher.h"

#include "core/FileHelpers.h"
#include "core/Listeners.h"
#include "platform/fs/Path.h"
#include "platform/text/Utf8.h"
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
