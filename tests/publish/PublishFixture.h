#pragma once
// What the engine's tests share: a temporary project and output folder, an output-file double
// that fails chosen targets with a chosen errno, hand-made BMP files, a parsed project document
// and the recorded boxes.

#include "core/FileHelpers.h"
#include "document/tour/CVirtualTourType.h"
#include "platform/ui/ScriptedModalServices.h"
#include "publish/COutputFiles.h"
#include "publish/CPublisher.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pubtest {

// Fails writes and copies whose target is one of the chosen paths (compared exactly); a copy
// onto a target chosen with FailSourceFor fails on its source side, as an unreadable file does.
class CFailingOutputFiles : public CDiskOutputFiles {
public:
    void FailTarget(std::string path, int errorNumber) {
        m_failures[std::move(path)] = errorNumber;
    }
    void FailSourceFor(std::string target, int errorNumber) {
        m_sourceFailures[std::move(target)] = errorNumber;
    }
    // A write of the target throws std::bad_alloc, as running out of memory inside it would.
    void ThrowAt(std::string target) { m_throwing.push_back(std::move(target)); }
    // Just before the target's real write, the process's file-size limit drops to half the
    // target's new size, so that the kernel stops this very write (SIGXFSZ, or EFBIG where the
    // signal is ignored) and none before it.
    void LimitSizeAt(std::string target) { m_limitAt = std::move(target); }
    int WriteFile(std::string_view path, std::span<const std::uint8_t> bytes) override;
    platform::fs::CopyOutcome CopyFile(std::string_view source, std::string_view target) override;

private:
    std::map<std::string, int, std::less<>> m_failures;
    std::map<std::string, int, std::less<>> m_sourceFailures;
    std::vector<std::string> m_throwing;
    std::string m_limitAt;
};

// A 24-bit BMP of the size, every pixel (b, g, r) = (x, y, 7), written byte by byte.
void WriteBmp(const std::string& path, int width, int height);
void WriteText(const std::string& path, const std::string& text);
std::string Fixture(const std::string& name);

// The viewer runtime files a whole run needs in the program folder's resource folder.
inline constexpr const char* kRuntimeFiles[] = {
    "bvviewer.jar",  "bvviewerp.jar", "waiting.gif",       "chromeless.js", "close_up.gif",
    "close_ovr.gif", "close_dwn.gif", "navigate_help.gif", "compass.gif",   "bvviewer.js"};
// Writes every runtime file but `except` into the program folder's resource folder, each
// holding its own name, so that a copy in the output tells which file it came from.
void WriteRuntimeFiles(const std::string& programFolder, const std::string& except = "");

class PublishTest : public ::testing::Test {
protected:
    PublishTest();
    ~PublishTest() override;

    // <VirtualTour> with the given inner XML, as the engine's document.
    void SetDocument(const std::string& innerXml);
    // A whole project document from a file of tests/fixtures/publish/, as the engine's document.
    void SetDocumentFromFixture(const std::string& name);
    // The engine with its folders set for <output>\tour.html and a run begun.
    void BeginRun(const std::string& pageName = "tour.html");
    std::string Project(const std::string& name) const;
    std::string Output(const std::string& name) const;
    std::vector<platform::ui::RecordedBox> Boxes() const { return m_boxes.Boxes(); }

    CTempFolder m_root;
    std::string m_projectFolder;
    std::string m_outputFolder;
    std::string m_programFolder;
    CFailingOutputFiles m_files;
    CPublisher m_publisher{&m_files};
    platform::ui::ScriptedModalServices m_boxes;

private:
    std::unique_ptr<platform::ui::ScopedModalServices> m_scopedBoxes;
    CVirtualTourType m_document;
};

}  // namespace pubtest
