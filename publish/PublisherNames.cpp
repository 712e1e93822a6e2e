// Published file names and the engine's look-ups by path or name.
#include "publish/CPublisher.h"

#include "core/FileHelpers.h"
#include "platform/fs/Path.h"
#include "publish/PublishErrors.h"
#include "publish/config/ValueForms.h"

namespace {

// Where the extension starts: the last "." of the name, else its end.
std::size_t ExtensionStart(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? name.size() : dot;
}

// Blanks and control characters cannot stand in a published name: the applet reads names from
// lines of the configuration text and from page parameters.
std::string WithoutBlanks(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        if (c == ' ' || (static_cast<unsigned char>(c) < 0x20) || c == 0x7F) c = '_';
    }
    return out;
}

}  // namespace

int CPublisher::FindSource(std::string_view path) const {
    return m_state.publishedSources.Find(path);
}

int CPublisher::FindDestination(std::string_view path) const {
    return m_state.publishedDestinations.Find(path);
}

std::string CPublisher::GetPublishedName(std::string_view path) const {
    if (IsNoFile(path)) return {};
    const int index = FindSource(path);
    return index < 0 ? std::string() : m_state.publishedReferences[index];
}

std::string CPublisher::GetPublishedNameOr(std::string_view path, std::string_view fallback) const {
    return GetPublishedName(path == m_state.defaultValueText ? fallback : path);
}

int CPublisher::FindScenePath(std::string_view path) const {
    return IsNoFile(path) ? -1 : m_state.scenePaths.Find(path);
}

void CPublisher::AddSoundPath(std::string_view path) {
    if (IsNoFile(path) || FindSoundPath(path) >= 0) return;
    m_state.soundPaths.Add(std::string(path));
}

int CPublisher::FindSoundPath(std::string_view path) const {
    return IsNoFile(path) ? -1 : m_state.soundPaths.Find(path);
}

int CPublisher::FindTourPath(std::string_view name) const {
    return IsNoFile(name) ? -1 : m_state.tourPathNames.Find(name);
}

std::string CPublisher::MakeUniqueName() {
    return "nc$" + publish::IntegerForm(m_state.uniqueNameCounter++);
}

std::string CPublisher::InsertNumber(std::string_view name, int number) {
    const std::size_t extension = ExtensionStart(name);
    return std::string(name.substr(0, extension)) + "_" + publish::IntegerForm(number) +
           std::string(name.substr(extension));
}

// The variants are made from the cleaned name, so My Pano.jpg taken gives My_Pano_1.jpg, and a
// unique name taken (it cannot be, within a run) would give nc$0_1.jpg. A thumbnail's name is
// taken too: a picture called hall$nail$.jpg must not replace scene hall's thumbnail.
std::string CPublisher::ChooseTarget(std::string_view name, std::string_view folder) {
    std::string base = WithoutBlanks(name);
    if (publish::HasCharsAbove255(base)) {
        base = MakeUniqueName() + base.substr(ExtensionStart(base));
    }
    std::string target = platform::fs::Join(folder, base);
    for (int n = 1; TakenInRun(target); ++n) {
        target = platform::fs::Join(folder, InsertNumber(base, n));
    }
    return target;
}

int CPublisher::CopyToOutput(std::string_view source, std::string_view target) {
    m_files.CreateFolder(GetFolderPath(target));
    m_sweeps.Before(target);
    return publish::ErrorCodeForOutcome(m_files.CopyFile(source, target));
}

void CPublisher::Record(std::string_view source, std::string target, std::string_view prefix) {
    std::string reference = std::string(prefix) + GetFileName(target);
    m_state.publishedSources.Add(std::string(source));
    m_state.publishedDestinations.Add(std::move(target));
    m_state.publishedReferences.push_back(std::move(reference));
}
