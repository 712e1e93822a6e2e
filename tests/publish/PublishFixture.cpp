/*
 * Sets up and takes down the surroundings of a publish test: temporary folders, a publisher
 * writing through a file double, recorded message boxes and a current language library. The double
 * looks up each target among the chosen failures and otherwise passes the call on to the real disk
 * class. A test typically sets a document, begins a run and then looks at the output folder, the
 * boxes or the returned codes.
 */
#include "tests/publish/PublishFixture.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/xml/Dom.h"
#include "tests/support/TestPaths.h"

#include <algorithm>
#include <new>
#include <sys/resource.h>

namespace pubtest {

// The checks run in a fixed order: a throw comes before a chosen errno, and that before the size
// limit. A path registered for several of them meets only the first.
int CFailingOutputFiles::WriteFile(std::string_view path, std::span<const std::uint8_t> bytes) {
    if (std::find(m_throwing.begin(), m_throwing.end(), path) != m_throwing.end()) {
        throw std::bad_alloc();
    }
    const auto failure = m_failures.find(path);
    if (failure != m_failures.end()) return failure->second;
    if (!m_limitAt.empty() && path == m_limitAt) {
        // Both the soft and the hard limit drop, to 500 for a 1000-byte target. An unprivileged
        // process cannot raise a hard limit again, so later writes in this process are bound by it
        // too.
        const rlimit half{bytes.size() / 2, bytes.size() / 2};
        ::setrlimit(RLIMIT_FSIZE, &half);
    }
    return CDiskOutputFiles::WriteFile(path, bytes);
}

// Both maps are keyed by the target, even for source failures. A target chosen in both fails on
// the target side, because that map is asked first.
platform::fs::CopyOutcome CFailingOutputFiles::CopyFile(std::string_view source,
                                                        std::string_view target) {
    const auto failure = m_failures.find(target);
    if (failure != m_failures.end()) return {failure->second, platform::fs::CopySide::Target};
    const auto unreadable = m_sourceFailures.find(target);
    if (unreadable != m_sourceFailures.end()) {
        return {unreadable->second, platform::fs::CopySide::Source};
    }
    return CDiskOutputFiles::CopyFile(source, target);
}

namespace {

// Writes the low byte first whatever the host's byte order, as BMP headers require: 54 becomes 54,
// 0, 0, 0.
void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void Put16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

}  // namespace

void WriteBmp(const std::string& path, int width, int height) {
    // BMP rows are padded to a multiple of four bytes: width 5 needs 15 bytes and gets 16.
    const std::uint32_t row = (static_cast<std::uint32_t>(width) * 3 + 3) / 4 * 4;
    std::string out = "BM";
    // The two headers take 14 + 40 = 54 bytes, and the pixels follow at once. A 2 by 2 image has
    // 8-byte rows and a file size of 70.
    Put32(out, 54 + row * height);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, width);
    Put32(out, height);
    Put16(out, 1);
    Put16(out, 24);
    for (int i = 0; i < 6; ++i) Put32(out, 0);
    // A positive height means rows are stored bottom-up, so y = 0 is the lowest row of the
    // picture. Both coordinates wrap at 256.
    for (int y = 0; y < height; ++y) {
        std::string line;
        for (int x = 0; x < width; ++x) {
            line += static_cast<char>(x & 0xFF);
            line += static_cast<char>(y & 0xFF);
            line += static_cast<char>(7);
        }
        line.resize(row, '\0');
        out += line;
    }
    WriteText(path, out);
}

void WriteText(const std::string& path, const std::string& text) {
    platform::fs::WriteFileAtomic(path, text);
}

void WriteRuntimeFiles(const std::string& programFolder, const std::string& except) {
    const std::string resource = platform::fs::Join(programFolder, "resource");
    for (const char* name : kRuntimeFiles) {
        // Compares text, since except is a std::string. The empty default matches no name, so all
        // the files are written.
        if (name != except) WriteText(platform::fs::Join(resource, name), name);
    }
}

std::string Fixture(const std::string& name) {
    return platform::fs::Join(platform::fs::FromNative(bvtest::FixturesDir() + "/publish"), name);
}

// Relies on the member order in the class: m_root comes before the paths built from it, m_files
// before the publisher that points to it, and m_boxes before the scoped object that installs it.
PublishTest::PublishTest()
    : m_root(platform::fs::MakeTempFolder("bvpub")),
      m_projectFolder(platform::fs::Join(m_root.GetPath(), "project")),
      m_outputFolder(platform::fs::Join(m_root.GetPath(), "out")),
      m_programFolder(platform::fs::Join(m_root.GetPath(), "program")),
      m_scopedBoxes(std::make_unique<platform::ui::ScopedModalServices>(m_boxes)) {
    platform::fs::CreateFolder(m_projectFolder);
    platform::fs::CreateFolder(m_outputFolder);
    platform::fs::CreateFolders(platform::fs::Join(m_programFolder, "resource"));
    m_publisher.SetProjectPath(Project("tour.vtp"));
    m_publisher.SetProgramFolder(m_programFolder);
    platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
        platform::fs::FromNative(bvtest::ProgramDir() + "/language/English.dll")));
}

// The current library is shared beyond this object, so it is cleared to keep the next test from
// inheriting it.
PublishTest::~PublishTest() { platform::resources::SetCurrentResourceLibrary(nullptr); }

void PublishTest::SetDocument(const std::string& innerXml) {
    m_document = CVirtualTourType(
        platform::xml::Document::Parse("<VirtualTour>" + innerXml + "</VirtualTour>"));
    // The publisher gets the address of a member, so the document outlives this call.
    m_publisher.SetDocument(&m_document);
}

void PublishTest::SetDocumentFromFixture(const std::string& name) {
    const auto bytes = platform::fs::ReadFile(Fixture(name));
    // On failure this leaves only this function: the publisher keeps its earlier document and the
    // calling test goes on, already marked as failed.
    ASSERT_TRUE(bytes) << name;
    m_document =
        CVirtualTourType(platform::xml::Document::Parse(std::string(bytes->begin(), bytes->end())));
    m_publisher.SetDocument(&m_document);
}

void PublishTest::BeginRun(const std::string& pageName) {
    m_publisher.BeginRun();
    m_publisher.PrepareOutput(Output(pageName));
}

std::string PublishTest::Project(const std::string& name) const {
    return platform::fs::Join(m_projectFolder, name);
}

std::string PublishTest::Output(const std::string& name) const {
    return platform::fs::Join(m_outputFolder, name);
}

}  // namespace pubtest
