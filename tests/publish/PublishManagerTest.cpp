#include "publish/CPublishManager.h"
#include "publish/OutputPathCheck.h"

#include "core/MessageBoxes.h"
#include "core/UserPaths.h"
#include "model/CElementServices.h"
#include "platform/Error.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/FolderLock.h"
#include "platform/fs/Path.h"
#include "platform/imaging/Image.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/secret/SecretStore.h"
#include "platform/ui/ModalServices.h"
#include "platform/xml/Dom.h"
#include "platform/xml/Exceptions.h"
#include "project/CPublishSettings.h"
#include "projectio/ProjectFiles.h"
#include "publish/CPublishSnapshot.h"
#include "resources/ResourceIds.h"
#include "tests/model/support/FakeElementServices.h"
#include "tests/projectio/ProjectFixture.h"
#include "tests/publish/ConfigTestSupport.h"
#include "tests/publish/PublishDocuments.h"
#include "tests/publish/PublishFixture.h"
#include "tests/support/FakeFtpClient.h"
#include "tests/support/FtpTestServer.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using platform::fs::Join;
using Reports = std::vector<std::pair<int, std::string>>;

// Records the reports of the worker. A gate set on a report number holds the worker inside
// that report until the test opens it, so that the test acts while the job is surely running.
class GateSink : public CProgressListener {
public:
    void OnProgress(int percent, std::string text) override {
        std::unique_lock lock(m_mutex);
        m_reports.emplace_back(percent, std::move(text));
        if (onReport) onReport(percent);
        if (static_cast<int>(m_reports.size()) != m_gate) return;
        m_held = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_open; });
    }
    void HoldAt(int report) { m_gate = report; }
    void WaitUntilHeld() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_held; });
    }
    void Open() {
        const std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    Reports Taken() const {
        const std::lock_guard lock(m_mutex);
        return m_reports;
    }
    std::vector<int> Percents() const {
        std::vector<int> out;
        for (const auto& report : Taken()) out.push_back(report.first);
        return out;
    }
    // Called on the worker inside every report, under the sink's lock.
    std::function<void(int percent)> onReport;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    Reports m_reports;
    int m_gate = 0;
    bool m_held = false;
    bool m_open = false;
};

struct Options {
    int activeFormat = 0;
    int activeOutput = 0;
    std::string outputPath;
    bool autorun = false;
    bool openDir = false;
    std::string ftp;  // the Ftp element's inside; none when empty
};

// One scene and a skin of a window and a viewer, published through the manager into the test's
// output folder with a library whose texts are "[ID]".
class PublishManager : public pubtest::PublishTest {
protected:
    PublishManager() {
        platform::resources::SetCurrentResourceLibrary(
            pubdoc::IdLibrary(Join(m_root.GetPath(), "ids.dll")));
        pubtest::WriteRuntimeFiles(m_programFolder);
        const auto jpeg =
            platform::imaging::EncodeJpeg(platform::gfx::Bitmap(40, 20, 0x336699), 90);
        pubtest::WriteText(Project("a.jpg"), std::string(jpeg.begin(), jpeg.end()));
        m_options.outputPath = Output("tour");
        m_manager->SetProjectFile(Project("tour.vtp"));
        m_manager->SetProgressListener(&m_sink);
    }
    ~PublishManager() override { SetMessageBoxOwner(nullptr); }

    // The document with the options, handed to the manager.
    void UseOptions() {
        m_document = MakeDocument();
        m_manager->SetDocument(m_document);
    }
    CVirtualTourType MakeDocument() const {
        pubtest::SceneXml scene;
        scene.filePath = "a.jpg";
        std::string options = pubdoc::AppletOptionXml{}.ToXml();
        options.insert(
            options.rfind("</PublishOption>"),
            "<Local><OutputPath>" + m_options.outputPath + "</OutputPath></Local><ActiveFormat>" +
                std::to_string(m_options.activeFormat) + "</ActiveFormat><ActiveOutput>" +
                std::to_string(m_options.activeOutput) +
                "</ActiveOutput><CompressRate>75</CompressRate><Encrypt>false</Encrypt>"
                "<Autorun>" +
                std::string(m_options.autorun ? "true" : "false") + "</Autorun><OpenDir>" +
                (m_options.openDir ? "true" : "false") +
                "</OpenDir><Compressed>false</Compressed>" +
                (m_options.ftp.empty() ? "" : "<Ftp>" + m_options.ftp + "</Ftp>"));
        return CVirtualTourType(platform::xml::Document::Parse(
            "<VirtualTour>" +
            pubdoc::SkinXml({pubdoc::WindowXml{}.ToXml(), pubtest::ViewerXml(0, 0, 640, 400)}) +
            "<SceneSet>" + scene.str() + "</SceneSet>" + options + "</VirtualTour>"));
    }
    // Publishes with the options and waits for the worker.
    void PublishAndWait() {
        UseOptions();
        m_manager->Publish();
        m_manager->WaitForJob();
    }
    std::vector<std::string> Captions() const {
        std::vector<std::string> captions;
        for (const auto& box : Boxes()) captions.push_back(box.caption);
        return captions;
    }

    Options m_options;
    GateSink m_sink;
    platform::shell::RecordingShell m_shell;
    CVirtualTourType m_document;
    bvtest::FakeFtpServer m_ftp;
    std::unique_ptr<CPublishManager> m_manager = std::make_unique<CPublishManager>(
        m_programFolder, m_shell, &m_files,
        [this] { return std::make_unique<bvtest::FakeFtpClient>(m_ftp); });
};

// The engine's reports for the two skin elements and the one scene.
const std::vector<int> kEngineReports{0, 2, 4, 5, 5, 15, 25, 25, 75, 75, 85, 90, 95};

std::vector<int> Then(std::vector<int> reports, std::initializer_list<int> more) {
    reports.insert(reports.end(), more);
    return reports;
}

struct AfterRunCase {
    const char* name;
    bool autorun;
    bool openDir;
    std::vector<int> lastReports;  // after the engine's 95
};
class PublishManagerAfterRun : public PublishManager,
                               public ::testing::WithParamInterface<AfterRunCase> {};
TEST_P(PublishManagerAfterRun, WritesTheAutorunFileOpensTheOutputAndReportsTheEnd) {
    m_options.autorun = GetParam().autorun;
    m_options.openDir = GetParam().openDir;
    PublishAndWait();
    EXPECT_TRUE(Boxes().empty());
    const Reports reports = m_sink.Taken();
    std::vector<int> expected = kEngineReports;
    expected.insert(expected.end(), GetParam().lastReports.begin(), GetParam().lastReports.end());
    EXPECT_EQ(m_sink.Percents(), expected);
    EXPECT_EQ(reports.back(), (std::pair<int, std::string>{100, "[62888]"}));
    EXPECT_TRUE(platform::fs::FileExists(Output("tour.html")));

    const auto autorun = platform::fs::ReadTextFile(Output("autorun.inf"));
    if (GetParam().autorun) {
        EXPECT_EQ(autorun, "[autorun]\r\nshellexecute=tour.html\r\n");
    } else {
        EXPECT_FALSE(autorun);
    }
    if (GetParam().openDir) {
        EXPECT_EQ(m_shell.Opened(),
                  (std::vector<std::string>{m_outputFolder, Output("tour.html")}));
        EXPECT_EQ(reports[reports.size() - 3], (std::pair<int, std::string>{96, "[62885]"}));
        EXPECT_EQ(reports[reports.size() - 2], (std::pair<int, std::string>{98, "[62886]"}));
    } else {
        EXPECT_TRUE(m_shell.Opened().empty());
    }
}
INSTANTIATE_TEST_SUITE_P(Options, PublishManagerAfterRun,
                         ::testing::Values(AfterRunCase{"nothing_more", false, false, {100}},
                                           AfterRunCase{"autorun", true, false, {100}},
                                           AfterRunCase{"open_dir", false, true, {96, 98, 100}},
                                           AfterRunCase{"both", true, true, {96, 98, 100}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PublishManager, AnAutorunFileThatCannotBeWrittenIsShownAndTheJobStillSucceeds) {
    m_options.autorun = true;
    m_files.FailTarget(Output("autorun.inf"), EROFS);
    PublishAndWait();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "[63920]" + Output("autorun.inf") + "[63921]");
    EXPECT_EQ(Boxes()[0].caption, "[63922]");
    EXPECT_EQ(Boxes()[0].flags & platform::ui::kMbIconMask, platform::ui::kMbIconWarning);
    EXPECT_EQ(m_sink.Taken().back(), (std::pair<int, std::string>{100, "[62888]"}));
}

// Refused before any worker starts: the boxes asked, then the one report.
struct RefusedCase {
    const char* name;
    Options options;
    std::vector<int> answers;
    std::vector<std::string> captions;
};
class PublishManagerRefused : public PublishManager,
                              public ::testing::WithParamInterface<RefusedCase> {};
TEST_P(PublishManagerRefused, ReportsPublishInterrupted) {
    m_options = GetParam().options;
    if (m_options.outputPath.starts_with("~")) m_options.outputPath.replace(0, 1, m_outputFolder);
    if (m_options.outputPath.starts_with("@")) m_options.outputPath.replace(0, 1, m_programFolder);
    platform::fs::CreateFolder(Output("site.html"));
    pubtest::WriteText(Output("old.html"), "old");
    for (const int answer : GetParam().answers) m_boxes.QueueAnswer(answer);
    PublishAndWait();
    EXPECT_EQ(Captions(), GetParam().captions);
    for (const auto& box : Boxes()) {
        EXPECT_EQ(box.flags & platform::ui::kMbIconMask, box.caption == "[62832]"
                                                             ? platform::ui::kMbIconError
                                                             : platform::ui::kMbIconQuestion);
    }
    EXPECT_EQ(m_sink.Taken(), (Reports{{-1, CPublishManager::kInterruptedText}}));
    EXPECT_FALSE(platform::fs::FolderExists(Output("Scene")));
    EXPECT_FALSE(platform::fs::FolderExists(Output("new")));
    EXPECT_EQ(platform::fs::ReadTextFile(Output("old.html")), "old");
    EXPECT_FALSE(platform::fs::FileExists(Join(m_programFolder, "tour.html")));
    EXPECT_FALSE(platform::fs::FolderExists(Join(m_programFolder, "Scene")));
    EXPECT_FALSE(platform::fs::FolderExists(Join(m_programFolder, "resource\\Scene")));
    EXPECT_EQ(platform::fs::ReadTextFile(Join(m_programFolder, "resource\\bvviewer.jar")),
              "bvviewer.jar");
}
Options WithPath(std::string path) {
    Options options;
    options.outputPath = std::move(path);
    return options;
}
Options WithOutput(int activeFormat, int activeOutput) {
    Options options;
    options.activeFormat = activeFormat;
    options.activeOutput = activeOutput;
    options.outputPath = "~\\tour";
    return options;
}
// "~" at the start of a path stands for the output folder, which each test makes anew.
INSTANTIATE_TEST_SUITE_P(
    Checks, PublishManagerRefused,
    ::testing::Values(
        RefusedCase{"ending_in_a_separator", WithPath("~\\"), {}, {"[62832]"}},
        RefusedCase{"naming_a_folder", WithPath("~\\site"), {}, {"[62832]"}},
        RefusedCase{"control_character", WithPath("~\\to\tur"), {}, {"[62832]"}},
        RefusedCase{"empty", WithPath(""), {}, {"[62832]"}},
        RefusedCase{"too_long", WithPath("~\\" + std::string(260, 'a')), {}, {"[62832]"}},
        RefusedCase{"the_program_folder", WithPath("@\\tour"), {}, {"[62832]"}},
        RefusedCase{"the_resource_folder", WithPath("@\\resource\\tour"), {}, {"[62832]"}},
        RefusedCase{
            "inside_the_resource_folder", WithPath("@\\resource\\new\\tour"), {}, {"[62832]"}},
        RefusedCase{"page_exists_answered_no", WithPath("~\\old.html"), {7}, {"[62840]"}},
        RefusedCase{"missing_folder_answered_no", WithPath("~\\new\\tour"), {7}, {"[62842]"}},
        // A box left without an answer is no Yes either.
        RefusedCase{"page_exists_left_unanswered", WithPath("~\\old.html"), {2}, {"[62840]"}},
        RefusedCase{"missing_folder_left_unanswered", WithPath("~\\new\\tour"), {2}, {"[62842]"}},
        RefusedCase{"e_mail", WithOutput(0, 1), {}, {}},
        RefusedCase{"unknown_output", WithOutput(0, 7), {}, {}},
        RefusedCase{"no_engine_for_the_format", WithOutput(1, 0), {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PublishManager, AnswersYesToTheOutputQuestionsGoOn) {
    pubtest::WriteText(Output("tour.html"), "old");
    m_boxes.QueueAnswer(platform::ui::kIdYes);
    PublishAndWait();
    EXPECT_EQ(Captions(), (std::vector<std::string>{"[62840]"}));
    EXPECT_EQ(m_sink.Taken().back().first, 100);
    EXPECT_NE(platform::fs::ReadTextFile(Output("tour.html")), "old");

    m_options.outputPath = Output("new\\deeper\\tour");
    m_boxes.QueueAnswer(platform::ui::kIdYes);
    PublishAndWait();
    EXPECT_EQ(Captions(), (std::vector<std::string>{"[62840]", "[62842]"}));
    EXPECT_TRUE(platform::fs::FileExists(Output("new\\deeper\\tour.html")));
    EXPECT_EQ(m_sink.Taken().back().first, 100);
}

struct PageCase {
    const char* name;
    std::string given;
    std::string expected;  // relative to the output folder
    int activeFormat;
};
class PublishManagerPagePath : public PublishManager,
                               public ::testing::WithParamInterface<PageCase> {};
TEST_P(PublishManagerPagePath, GetsItsExtensionAndIsMadeAbsolute) {
    m_options.activeFormat = GetParam().activeFormat;
    UseOptions();
    m_manager->SetProjectFile(Output("tour.vtp"));
    EXPECT_EQ(m_manager->NormalizePagePath(GetParam().given),
              GetParam().expected.empty() ? "" : Output(GetParam().expected));
}
INSTANTIATE_TEST_SUITE_P(Names, PublishManagerPagePath,
                         ::testing::Values(PageCase{"bare", "tour", "tour.html", 0},
                                           PageCase{"htm_kept", "index.htm", "index.htm", 0},
                                           PageCase{"html_kept", "index.html", "index.html", 0},
                                           PageCase{"capitals_get_one", "a.HTML", "a.HTML.html", 0},
                                           PageCase{"four_characters", ".htm", ".htm.html", 0},
                                           PageCase{"other_format_untouched", "tour", "tour", 1},
                                           PageCase{"separator_kept", "site\\", "site\\", 0},
                                           PageCase{"dot_dot", "x\\..\\tour", "tour.html", 0},
                                           PageCase{"empty", "", "", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PublishManager, AFailedEngineRunEndsWithTheEnginesReportOnly) {
    platform::fs::RemoveFile(Join(Join(m_programFolder, "resource"), "compass.gif"));
    m_options.autorun = true;
    m_options.openDir = true;
    PublishAndWait();
    EXPECT_EQ(m_sink.Taken(), (Reports{{0, "[62876]"}, {-1, "[62884]"}}));
    EXPECT_EQ(Captions(), (std::vector<std::string>{"[62830]"}));
    EXPECT_FALSE(platform::fs::FileExists(Output("autorun.inf")));
    EXPECT_TRUE(m_shell.Opened().empty());
}

// The owner a job registered is unregistered at its end, but not one that the next job's
// dialog registered meanwhile: the engine's -1 report closes the dialog before the worker ends.
TEST_F(PublishManager, ClearsOnlyItsOwnMessageBoxOwner) {
    int first = 0;
    int second = 0;
    m_manager->SetOwnerWindow(&first);
    EXPECT_EQ(GetMessageBoxOwner(), &first);
    PublishAndWait();
    EXPECT_EQ(GetMessageBoxOwner(), nullptr);

    platform::fs::RemoveFile(Join(Join(m_programFolder, "resource"), "compass.gif"));
    m_manager->SetOwnerWindow(&first);
    m_sink.onReport = [&](int percent) {
        if (percent == -1) SetMessageBoxOwner(&second);
    };
    PublishAndWait();
    EXPECT_EQ(m_sink.Taken().back().first, -1);
    EXPECT_EQ(GetMessageBoxOwner(), &second);
}

TEST_F(PublishManager, ACancelWhileTheJobRunsEndsItWithTheFailureReport) {
    m_options.autorun = true;
    m_options.openDir = true;
    m_sink.HoldAt(7);  // the run driver's report before the scene images
    UseOptions();
    m_manager->Publish();
    m_sink.WaitUntilHeld();
    m_manager->Cancel();
    m_sink.Open();
    m_manager->WaitForJob();
    EXPECT_EQ(m_sink.Taken(), (Reports{{0, "[62876]"},
                                       {2, "[62877]"},
                                       {4, "[62877]"},
                                       {5, "[62878]"},
                                       {5, "[62878]"},
                                       {15, "[62878]"},
                                       {25, "[62879]"},
                                       {-1, "[62884]"}}));
    EXPECT_FALSE(platform::fs::FileExists(Output("tour.html")));
    EXPECT_FALSE(platform::fs::FileExists(Output("autorun.inf")));
    EXPECT_TRUE(m_shell.Opened().empty());
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(PublishManager, TheNextJobStartsClearOfTheCancel) {
    m_sink.HoldAt(2);
    UseOptions();
    m_manager->Publish();
    m_sink.WaitUntilHeld();
    m_manager->Cancel();
    m_sink.Open();
    // Publish waits for the cancelled job's worker before it starts the next one.
    m_manager->Publish();
    m_manager->WaitForJob();
    const std::vector<int> percents = m_sink.Percents();
    const auto end = std::find(percents.begin(), percents.end(), -1);
    ASSERT_NE(end, percents.end());
    EXPECT_EQ(std::count(percents.begin(), end, 100), 0);
    EXPECT_EQ((std::vector<int>(end + 1, percents.end())), Then(kEngineReports, {100}));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(platform::fs::FileExists(Output("tour.html")));
}

TEST_F(PublishManager, DestroyingItWhileAJobRunsWaitsForTheWorker) {
    m_sink.HoldAt(3);
    UseOptions();
    m_manager->Publish();
    m_sink.WaitUntilHeld();
    std::thread destroyer([this] { m_manager.reset(); });
    m_sink.Open();
    destroyer.join();
    // The destructor returned only after the worker's final report.
    EXPECT_EQ(m_sink.Percents(), Then(kEngineReports, {100}));
    EXPECT_TRUE(platform::fs::FileExists(Output("tour.html")));
}

// What is below the folder: each entry's path, inode and modification time, so that a file
// written again or replaced by a rename shows as changed.
std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> lines;
    const auto native = *platform::fs::ToNative(folder);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(native)) {
        struct stat st {};
        ::lstat(entry.path().c_str(), &st);
        lines.push_back(entry.path().string() + " " + std::to_string(st.st_ino) + " " +
                        std::to_string(st.st_mtim.tv_sec) + "." +
                        std::to_string(st.st_mtim.tv_nsec));
    }
    struct stat st {};
    ::stat(native.c_str(), &st);
    lines.push_back(". " + std::to_string(st.st_mtim.tv_sec) + "." +
                    std::to_string(st.st_mtim.tv_nsec));
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Two program windows publishing into one folder, each with its manager: the second job, started
// while the first holds the folder, ends from its worker with the box of the folder in use and
// its -1, having changed nothing there. The first ends as it would alone and lets the folder go
// before its final report.
TEST_F(PublishManager, ASecondJobIntoAFolderAnotherHoldsShowsItsBoxAndWritesNothing) {
    m_sink.HoldAt(7);  // the run driver's report before the scene images
    // A failed assertion below still lets the first job end.
    const std::unique_ptr<GateSink, void (*)(GateSink*)> opener(
        &m_sink, [](GateSink* sink) { sink->Open(); });
    std::optional<platform::fs::FolderLock::State> atTheEnd;
    m_sink.onReport = [&](int percent) {
        if (percent == 100) atTheEnd = platform::fs::FolderLock::TryTake(m_outputFolder).GetState();
    };
    UseOptions();
    m_manager->Publish();
    m_sink.WaitUntilHeld();
    const std::vector<std::string> before = Listing(m_outputFolder);
    ASSERT_TRUE(platform::fs::FileExists(Output("bvviewer.jar")));

    m_options.outputPath = Output("other");
    const CVirtualTourType otherDocument = MakeDocument();
    GateSink otherSink;
    platform::shell::RecordingShell otherShell;
    CPublishManager other(m_programFolder, otherShell, &m_files);
    other.SetProjectFile(Project("tour.vtp"));
    other.SetDocument(otherDocument);
    other.SetProgressListener(&otherSink);
    other.Publish();
    other.WaitForJob();

    EXPECT_EQ(otherSink.Taken(), (Reports{{0, "[62876]"}, {-1, "[62884]"}}));
    EXPECT_EQ(other.GetEngine().State().errorCode, 7);
    const std::vector<platform::ui::RecordedBox> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "[63923]" + ShownPath(m_outputFolder) + "[63924]");
    EXPECT_EQ(boxes[0].caption, "[63925]");
    EXPECT_EQ(boxes[0].flags,
              platform::ui::kMbTaskModal | platform::ui::kMbOk | platform::ui::kMbIconError);
    EXPECT_NE(boxes[0].thread, std::this_thread::get_id());
    EXPECT_EQ(Listing(m_outputFolder), before);

    m_sink.Open();
    m_manager->WaitForJob();
    EXPECT_EQ(m_sink.Percents(), Then(kEngineReports, {100}));
    EXPECT_EQ(atTheEnd, platform::fs::FolderLock::State::Held);
    EXPECT_TRUE(platform::fs::FileExists(Output("tour.html")));
    EXPECT_FALSE(platform::fs::FileExists(Output("other.html")));
    EXPECT_FALSE(platform::fs::FileExists(Output("Brimscope_other.html")));
    EXPECT_EQ(Boxes().size(), 1u);

    // Once the first has ended, the second publishes there as any job does.
    other.Publish();
    other.WaitForJob();
    EXPECT_EQ(otherSink.Taken().back(), (std::pair<int, std::string>{100, "[62888]"}));
    EXPECT_TRUE(platform::fs::FileExists(Output("other.html")));
}

// A run that fails once it holds its folder (Scene/ cannot be made: a file has its name) lets
// the folder go with its failure: another manager's job into it, once Scene/ can be made,
// publishes.
TEST_F(PublishManager, AFailedRunLetsItsFolderGoToAnotherManagersJob) {
    platform::fs::CreateFolders(m_outputFolder);
    pubtest::WriteText(Output("Scene"), "not a folder");
    PublishAndWait();
    ASSERT_FALSE(m_sink.Taken().empty());
    EXPECT_EQ(m_sink.Taken().back().first, -1);
    EXPECT_FALSE(platform::fs::FileExists(Output("tour.html")));

    platform::fs::RemoveFile(Output("Scene"));
    GateSink otherSink;
    platform::shell::RecordingShell otherShell;
    CPublishManager other(m_programFolder, otherShell, &m_files);
    other.SetProjectFile(Project("tour.vtp"));
    const CVirtualTourType otherDocument = MakeDocument();
    other.SetDocument(otherDocument);
    other.SetProgressListener(&otherSink);
    other.Publish();
    other.WaitForJob();
    EXPECT_EQ(otherSink.Taken().back(), (std::pair<int, std::string>{100, "[62888]"}));
    EXPECT_EQ(other.GetEngine().State().errorCode, 0);
    EXPECT_TRUE(platform::fs::FileExists(Output("tour.html")));
}

// The temporary folders of previews and FTP jobs go to a temporary folder of the test's own,
// so that what is left behind can be listed. The FTP jobs talk to the fake server, and a
// stored password opens with a key of the test's.
class PublishManagerTemporary : public PublishManager {
protected:
    PublishManagerTemporary() {
        platform::fs::CreateFolder(m_temp);
        if (const char* previous = std::getenv("TMPDIR")) m_previousTemp = previous;
        setenv("TMPDIR", platform::fs::ToNative(m_temp)->c_str(), 1);
        m_manager->SetSecretStore(&m_store);
    }
    ~PublishManagerTemporary() override {
        if (m_previousTemp) {
            setenv("TMPDIR", m_previousTemp->c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
    }
    std::vector<std::string> TempEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : platform::fs::ListFolder(m_temp)) names.push_back(entry.name);
        return names;
    }
    // An FTP output with the inside of its Ftp element.
    void UseFtp(std::string ftp) {
        m_options.activeOutput = 2;
        m_options.ftp = std::move(ftp);
    }
    std::vector<std::string> ServerFiles() const {
        std::vector<std::string> names;
        for (const auto& [path, bytes] : m_ftp.Files()) names.push_back(path);
        return names;
    }
    bool LogHolds(const std::string& line) const {
        const auto log = m_ftp.Log();
        return std::find(log.begin(), log.end(), line) != log.end();
    }

    std::string m_temp = Join(m_root.GetPath(), "temp");
    std::optional<std::string> m_previousTemp;
    platform::secret::SecretStore m_store{Join(m_root.GetPath(), "key")};
};

std::string FtpXml(const std::string& fileName, const std::string& host, const std::string& port,
                   const std::string& user, const std::string& password,
                   const std::string& directory, bool useProxy = false) {
    return "<FileName>" + fileName + "</FileName><Host>" + host + "</Host><Port>" + port +
           "</Port><UserID>" + user + "</UserID><Password>" + password + "</Password><Directory>" +
           directory +
           "</Directory><ProxyHost>proxy.lan</ProxyHost><ProxyPort>3128</ProxyPort><UseProxy>" +
           (useProxy ? "true" : "false") + "</UseProxy>";
}

TEST_F(PublishManagerTemporary, APreviewPublishesIntoAFreshFolderKeptUntilTheNextJob) {
    m_options.autorun = true;
    m_options.openDir = true;
    UseOptions();
    const std::string first = m_manager->Preview();
    m_manager->WaitForJob();
    EXPECT_EQ(m_sink.Percents(), Then(kEngineReports, {100}));
    ASSERT_EQ(TempEntries().size(), 1u);
    const std::string folder = Join(m_temp, TempEntries()[0]);
    EXPECT_TRUE(TempEntries()[0].starts_with("vxt"));
    EXPECT_EQ(first, Join(folder, "Brimscope_preview.html"));
    EXPECT_TRUE(platform::fs::FileExists(first));
    EXPECT_TRUE(platform::fs::FileExists(Join(folder, "preview.html")));
    EXPECT_FALSE(platform::fs::FileExists(Join(folder, "autorun.inf")));
    EXPECT_TRUE(m_shell.Opened().empty());
    EXPECT_EQ(m_ftp.Connections(), 0);

    // The second preview's folder replaces the first.
    const std::string second = m_manager->Preview();
    m_manager->WaitForJob();
    EXPECT_NE(GetFolderPath(second), folder);
    EXPECT_FALSE(platform::fs::FolderExists(folder));
    EXPECT_TRUE(platform::fs::FileExists(second));
    EXPECT_EQ(TempEntries().size(), 1u);

    // A local publish removes the last preview too, and the manager's end leaves nothing.
    m_manager->Publish();
    m_manager->WaitForJob();
    EXPECT_TRUE(TempEntries().empty());
    EXPECT_TRUE(platform::fs::FileExists(Output("tour.html")));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(PublishManagerTemporary, TheEndOfTheManagerDeletesItsTemporaryFolders) {
    UseOptions();
    const std::string page = m_manager->Preview();
    m_manager->WaitForJob();
    ASSERT_TRUE(platform::fs::FileExists(page));
    EXPECT_EQ(m_manager->TemporaryFolders(), (std::vector<std::string>{GetFolderPath(page)}));
    m_manager.reset();
    EXPECT_TRUE(TempEntries().empty());
}

// Previews of other runs of the program, one that was killed and one still running, left their
// folders in the temporary folder: the next job takes the dead one's away and leaves the live
// one's, which its program may still show.
class TempFilesOfDeadProcesses : public PublishManagerTemporary {
protected:
    // A preview in a child process; its folder once the job is over. The child then dies
    // without any clean-up (dies) or waits for the end of the pipe (hold).
    std::string PreviewInChild(bool dies, int& hold, pid_t& pid) {
        int folder[2], wait[2];
        EXPECT_EQ(::pipe(folder), 0);
        EXPECT_EQ(::pipe(wait), 0);
        pid = ::fork();
        if (pid == 0) {
            ::close(folder[0]);
            ::close(wait[1]);
            const std::string page = m_manager->Preview();
            m_manager->WaitForJob();
            const std::string name = GetFolderPath(page);
            if (::write(folder[1], name.data(), name.size()) < 0) ::_exit(1);
            ::close(folder[1]);
            char byte;
            while (!dies && ::read(wait[0], &byte, 1) > 0) {}
            ::_exit(0);
        }
        ::close(folder[1]);
        ::close(wait[0]);
        std::string name;
        char buffer[512];
        for (ssize_t n; (n = ::read(folder[0], buffer, sizeof buffer)) > 0;) name.append(buffer, n);
        ::close(folder[0]);
        hold = wait[1];
        return name;
    }
};

TEST_F(TempFilesOfDeadProcesses, ADeadPreviewsFolderGoesWithTheNextJobAndALiveOnesStays) {
    UseOptions();
    int liveHold = -1, deadHold = -1;
    pid_t livePid = -1, deadPid = -1;
    const std::string live = PreviewInChild(false, liveHold, livePid);
    const std::string dead = PreviewInChild(true, deadHold, deadPid);
    ASSERT_EQ(::waitpid(deadPid, nullptr, 0), deadPid);
    ::close(deadHold);
    ASSERT_TRUE(platform::fs::FileExists(Join(dead, "Brimscope_preview.html")));
    ASSERT_TRUE(platform::fs::FileExists(Join(live, "Brimscope_preview.html")));

    const std::string mine = GetFolderPath(m_manager->Preview());
    m_manager->WaitForJob();
    std::vector<std::string> expected{GetFileName(live), GetFileName(mine)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(TempEntries(), expected);
    EXPECT_TRUE(platform::fs::FileExists(Join(live, "Brimscope_preview.html")));

    ::close(liveHold);
    ASSERT_EQ(::waitpid(livePid, nullptr, 0), livePid);
}

struct FtpJobCase {
    const char* name;
    std::string fileName;
    std::string port;
    std::string directory;
    bool useProxy;
    std::string opened;  // the fake's OPEN line
    std::string page;    // the page on the server
};
class PublishManagerFtp : public PublishManagerTemporary,
                          public ::testing::WithParamInterface<FtpJobCase> {};
TEST_P(PublishManagerFtp, PublishesIntoAFreshFolderUploadsItAndDeletesIt) {
    const FtpJobCase& c = GetParam();
    m_ftp.SetLogin("tours", "pw");
    m_options.autorun = true;
    m_options.openDir = true;
    UseFtp(FtpXml(c.fileName, "ftp.example", c.port, "tours", m_store.Protect("pw"), c.directory,
                  c.useProxy));
    PublishAndWait();
    EXPECT_TRUE(Boxes().empty());
    const Reports reports = m_sink.Taken();
    ASSERT_GE(reports.size(), 3u);
    EXPECT_EQ(reports.back(), (std::pair<int, std::string>{100, "[62888]"}));
    const auto upload =
        std::find(reports.begin(), reports.end(), std::pair<int, std::string>{96, "[62887]"});
    ASSERT_NE(upload, reports.end());
    // One 98 per file sent, each naming it.
    std::vector<std::string> sent;
    for (auto it = upload + 1; it + 1 != reports.end(); ++it) {
        EXPECT_EQ(it->first, 98);
        sent.push_back(it->second);
    }
    EXPECT_EQ(sent.size(), m_ftp.Files().size());
    EXPECT_NE(std::find(sent.begin(), sent.end(), "[62889]" + c.page + "[62890]"), sent.end());

    // The FTP dialog shows the name the server got.
    EXPECT_EQ(publish::FtpPublishedPageName(c.fileName), c.page);
    EXPECT_TRUE(LogHolds(c.opened));
    EXPECT_TRUE(LogHolds("USER tours"));
    const std::string remote = c.directory.empty() ? "" : c.directory;
    const std::vector<std::string> files = ServerFiles();
    EXPECT_NE(std::find(files.begin(), files.end(), remote + "/" + c.page), files.end());
    EXPECT_NE(std::find(files.begin(), files.end(), remote + "/bvviewer.jar"), files.end());
    // No autorun file and nothing opened for an FTP job; its folder is gone, and nothing
    // landed beside it.
    EXPECT_EQ(std::find(files.begin(), files.end(), remote + "/autorun.inf"), files.end());
    EXPECT_TRUE(m_shell.Opened().empty());
    EXPECT_TRUE(TempEntries().empty());
    EXPECT_EQ(platform::fs::ListFolder(m_outputFolder).size(), 0u);
}
INSTANTIATE_TEST_SUITE_P(
    Jobs, PublishManagerFtp,
    ::testing::Values(FtpJobCase{"named_page_in_a_folder", "tour.html", "2121", "/pub", false,
                                 "OPEN ftp.example:2121", "tour.html"},
                      FtpJobCase{"empty_name_into_the_root", "", "", "", false,
                                 "OPEN ftp.example:21", "NoName.html"},
                      FtpJobCase{"parent_folder_in_the_name", "..\\x.html", "", "/pub", false,
                                 "OPEN ftp.example:21", "x.html"},
                      FtpJobCase{"through_the_proxy", "a/tour", "", "/pub", true,
                                 "OPEN ftp.example:21 VIA proxy.lan:3128", "tour.html"},
                      // The ending is compared exactly.
                      FtpJobCase{"capital_ending", "y.HTML", "", "/pub", false,
                                 "OPEN ftp.example:21", "y.HTML.html"},
                      FtpJobCase{"short_ending", "x.htm", "", "/pub", false, "OPEN ftp.example:21",
                                 "x.htm"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PublishManagerTemporary, ACancelDuringTheEngineRunOfAnFtpJobSkipsTheUpload) {
    UseFtp(FtpXml("tour.html", "ftp.example", "", "", "", "/"));
    m_sink.HoldAt(7);
    UseOptions();
    m_manager->Publish();
    m_sink.WaitUntilHeld();
    m_manager->Cancel();
    m_sink.Open();
    m_manager->WaitForJob();
    EXPECT_EQ(m_sink.Taken().back(), (std::pair<int, std::string>{-1, "[62884]"}));
    EXPECT_EQ(m_ftp.Connections(), 0);
    EXPECT_TRUE(TempEntries().empty());
    EXPECT_TRUE(Boxes().empty());
}

struct FtpFailureCase {
    const char* name;
    std::string user;
    bool denyMkd;
    std::string text;
    std::string caption;
};
class PublishManagerFtpFailure : public PublishManagerTemporary,
                                 public ::testing::WithParamInterface<FtpFailureCase> {};
TEST_P(PublishManagerFtpFailure, ShowsItsBoxDeletesTheFolderAndFails) {
    m_ftp.SetLogin("tours", "");
    if (GetParam().denyMkd) m_ftp.DenyMakeFolder();
    UseFtp(FtpXml("tour.html", "ftp.example", "", GetParam().user, "", "/pub/tours"));
    PublishAndWait();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, GetParam().text);
    EXPECT_EQ(Boxes()[0].caption, GetParam().caption);
    EXPECT_EQ(Boxes()[0].flags & platform::ui::kMbIconMask, platform::ui::kMbIconError);
    EXPECT_EQ(m_sink.Taken().back(), (std::pair<int, std::string>{-1, "[62884]"}));
    EXPECT_TRUE(TempEntries().empty());
}
INSTANTIATE_TEST_SUITE_P(
    Server, PublishManagerFtpFailure,
    ::testing::Values(FtpFailureCase{"login_refused", "other", false, "[62837]", "[62838]"},
                      FtpFailureCase{"upload_failed", "tours", true, "[62835]", "[62836]"}),
    [](const auto& info) { return std::string(info.param.name); });

class LinkDown : public platform::Error {
public:
    LinkDown() : platform::Error(std::string("the link went down")) {}
};

// A client that fails by throwing, at the login or at the first file sent.
class ThrowingFtpClient final : public platform::ftp::Client {
public:
    enum class At { Connect, PutFile };
    explicit ThrowingFtpClient(At at) : m_at(at) {}
    bool Connect(const platform::ftp::ConnectOptions&) override {
        if (m_at == At::Connect) throw std::bad_alloc();
        m_connected = true;
        return true;
    }
    std::string EntryFolder() const override { return "/"; }
    bool FolderExists(std::string_view) override { return true; }
    bool MakeFolder(std::string_view) override { return true; }
    bool PutFile(std::string_view, std::string_view, std::string_view, std::string_view) override {
        throw LinkDown();
    }
    std::optional<std::vector<std::string>> ListFiles(std::string_view) override {
        return std::nullopt;
    }
    bool RemoveFile(std::string_view) override { return false; }
    bool StoresUnderOwnNames() const override { return false; }
    bool FileExists(std::string_view) override { return false; }
    int LastReply() const override { return 0; }
    bool Cancelled() const override { return false; }
    bool IsConnected() const override { return m_connected; }
    void Close() override { m_connected = false; }

private:
    At m_at;
    bool m_connected = false;
};

struct FtpThrowCase {
    const char* name;
    ThrowingFtpClient::At at;
    unsigned textId;  // 0: the exception's own text
    const char* text;
};
class PublishManagerFtpThrow : public PublishManagerTemporary,
                               public ::testing::WithParamInterface<FtpThrowCase> {};
// What the client throws ends the job like a failed upload: its one box, -1, the folder gone,
// and the program still running.
TEST_P(PublishManagerFtpThrow, EndsTheJobWithTheBoxForTheException) {
    const FtpThrowCase& c = GetParam();
    m_manager = std::make_unique<CPublishManager>(m_programFolder, m_shell, &m_files, [at = c.at] {
        return std::make_unique<ThrowingFtpClient>(at);
    });
    m_manager->SetProjectFile(Project("tour.vtp"));
    m_manager->SetProgressListener(&m_sink);
    m_manager->SetSecretStore(&m_store);
    UseFtp(FtpXml("tour.html", "ftp.example", "", "", "", "/pub"));
    PublishAndWait();
    ASSERT_EQ(Boxes().size(), 1u);
    const std::string expected =
        c.textId != 0 ? platform::resources::LoadString(c.textId) : std::string(c.text);
    EXPECT_EQ(Boxes()[0].text, expected);
    EXPECT_EQ(Boxes()[0].flags & platform::ui::kMbIconMask, platform::ui::kMbIconError);
    EXPECT_EQ(m_sink.Taken().back(), (std::pair<int, std::string>{-1, "[62884]"}));
    EXPECT_TRUE(TempEntries().empty());
}
INSTANTIATE_TEST_SUITE_P(
    Client, PublishManagerFtpThrow,
    ::testing::Values(FtpThrowCase{"out_of_memory_at_login", ThrowingFtpClient::At::Connect,
                                   res::kStrOutOfMemoryText, ""},
                      FtpThrowCase{"error_while_sending", ThrowingFtpClient::At::PutFile, 0,
                                   "the link went down"}),
    [](const auto& info) { return std::string(info.param.name); });

// A cancel while the server holds the job (no greeting, or a file whose data it stopped
// reading) ends the job long before the client's own limits of 30 s: no failure box, the
// cancel's -1 report, and the job's folder gone.
struct FtpCancelCase {
    const char* name;
    const char* mode;     // of the hostile test server
    const char* reached;  // its log line once it holds the job
};
class PublishManagerFtpCancel : public PublishManagerTemporary,
                                public ::testing::WithParamInterface<FtpCancelCase> {};
TEST_P(PublishManagerFtpCancel, EndsTheJobAtOnceWithTheCancelsReport) {
    const std::string serverRoot = Join(m_root.GetPath(), "server");
    platform::fs::CreateFolder(serverRoot);
    bvtest::FtpTestServer server(
        platform::fs::ToNative(serverRoot)->string(),
        platform::fs::ToNative(Join(m_root.GetPath(), "ftp.log"))->string(),
        {"", "", GetParam().mode});
    m_manager = std::make_unique<CPublishManager>(m_programFolder, m_shell, &m_files,
                                                  platform::ftp::MakeCurlClient);
    m_manager->SetProjectFile(Project("tour.vtp"));
    m_manager->SetProgressListener(&m_sink);
    m_manager->SetSecretStore(&m_store);
    m_manager->SetFtpTimeouts(30, 30);
    UseFtp(FtpXml("tour.html", "127.0.0.1", std::to_string(server.Port()), "", "", "/"));
    UseOptions();
    m_manager->Publish();
    EXPECT_TRUE(server.WaitForLogLine(GetParam().reached)) << server.Log();
    const auto cancelled = std::chrono::steady_clock::now();
    m_manager->Cancel();
    m_manager->WaitForJob();
    EXPECT_LT(std::chrono::steady_clock::now() - cancelled, std::chrono::seconds(5));
    EXPECT_TRUE(Boxes().empty()) << Boxes()[0].text;
    EXPECT_EQ(m_sink.Taken().back(), (std::pair<int, std::string>{-1, "[62884]"}));
    EXPECT_TRUE(TempEntries().empty());
}
INSTANTIATE_TEST_SUITE_P(Servers, PublishManagerFtpCancel,
                         ::testing::Values(FtpCancelCase{"no_greeting", "silent", "ACCEPTED"},
                                           FtpCancelCase{"stalled_transfer", "stall-data",
                                                         "STALLED"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A stored password that does not open here is never sent: no folder, no connection.
TEST_F(PublishManagerTemporary, AnUnrecoverablePasswordStopsTheFtpJobBeforeItStarts) {
    platform::secret::SecretStore other(Join(m_root.GetPath(), "other-key"));
    UseFtp(FtpXml("tour.html", "ftp.example", "", "tours", other.Protect("pw"), "/"));
    PublishAndWait();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "[63910]");
    EXPECT_EQ(Boxes()[0].caption, "[62838]");
    EXPECT_EQ(m_sink.Taken(), (Reports{{-1, CPublishManager::kInterruptedText}}));
    EXPECT_EQ(m_ftp.Connections(), 0);
    EXPECT_TRUE(m_ftp.Log().empty());
    EXPECT_TRUE(TempEntries().empty());
}

TEST_F(PublishManagerTemporary, WithoutATemporaryFolderNothingStarts) {
    const std::string notAFolder = Join(m_root.GetPath(), "file");
    pubtest::WriteText(notAFolder, "x");
    setenv("TMPDIR", platform::fs::ToNative(notAFolder)->c_str(), 1);
    UseFtp(FtpXml("tour.html", "ftp.example", "", "", "", "/"));
    UseOptions();
    EXPECT_EQ(m_manager->Preview(), "");
    m_manager->Publish();
    m_manager->WaitForJob();
    const std::string text = "[63920]" + notAFolder + "[63921]";
    ASSERT_EQ(Boxes().size(), 2u);
    for (const auto& box : Boxes()) {
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.caption, "[63922]");
    }
    EXPECT_EQ(m_sink.Taken(), (Reports{{-1, CPublishManager::kInterruptedText},
                                       {-1, CPublishManager::kInterruptedText}}));
    EXPECT_EQ(m_ftp.Connections(), 0);
    EXPECT_EQ(platform::fs::ReadTextFile(notAFolder), "x");
    EXPECT_TRUE(m_manager->TemporaryFolders().empty());
}

// A failed engine run reports its own -1 only; its folder waits for the next job.
TEST_F(PublishManagerTemporary, AFailedEngineRunOfAnFtpJobLeavesItsFolderToTheNextJob) {
    platform::fs::RemoveFile(Join(Join(m_programFolder, "resource"), "compass.gif"));
    UseFtp(FtpXml("tour.html", "ftp.example", "", "", "", "/"));
    PublishAndWait();
    EXPECT_EQ(m_sink.Taken(), (Reports{{0, "[62876]"}, {-1, "[62884]"}}));
    EXPECT_EQ(m_ftp.Connections(), 0);
    ASSERT_EQ(TempEntries().size(), 1u);
    const std::string failed = Join(m_temp, TempEntries()[0]);

    pubtest::WriteText(Join(Join(m_programFolder, "resource"), "compass.gif"), "compass.gif");
    const std::string page = m_manager->Preview();
    m_manager->WaitForJob();
    EXPECT_FALSE(platform::fs::FolderExists(failed));
    EXPECT_TRUE(platform::fs::FileExists(page));
}

// A project opened as File > Open opens it (the publish verb's minimal fixture: a window, a
// viewer and one scene, its output folder opened afterwards) and handed to the manager as a
// snapshot, whose file the worker reads the document from.
struct SnapshotJob {
    const char* name;
    bool preview;
};
class PublishManagerSnapshot : public PublishManagerTemporary,
                               public ::testing::WithParamInterface<SnapshotJob> {
protected:
    PublishManagerSnapshot() {
        pubtest::WriteBmp(Project("pano.bmp"), 64, 32);
        const auto text = platform::fs::ReadTextFile(pubtest::Fixture("driver\\minimal.vtp"));
        EXPECT_TRUE(text.has_value());
        pubtest::WriteText(Project("tour.vtp"), text.value_or(""));
        projectio::OpenProjectFile(Project("tour.vtp"), m_target.document, m_fresh.document,
                                   projectio::RecentList::Leave, {}, m_store);
        CPublishSettings& settings = m_target.project.GetPublishSettings();
        settings.activeOutput = CPublishSettings::kOutputLocal;
        settings.local.outputPath = Output("tour.html");
    }
    // Runs the case's job on the snapshot and waits for its worker; the page that shows the
    // window's title: the preview's applet page, or the publish's page, the output path the
    // snapshot was taken with.
    std::string RunJob(const CPublishSnapshot& snapshot, std::string page) {
        m_manager->SetSnapshot(snapshot);
        if (GetParam().preview) {
            page = m_manager->Preview();
        } else {
            m_manager->Publish();
        }
        m_manager->WaitForJob();
        return page;
    }
    std::string PageText(const std::string& page) const {
        return platform::fs::ReadTextFile(page).value_or("<no page " + page + ">");
    }

    modeltest::FakeElementServices m_services;
    ScopedElementServices m_installed{m_services};
    projectiotest::LoadTarget m_target;
    projectiotest::LoadTarget m_fresh;
};

TEST_P(PublishManagerSnapshot, PublishesTheProjectAsItWasWhenTheSnapshotWasTaken) {
    std::string page;
    {
        const CPublishSnapshot snapshot(m_target.document, m_store);
        // Edits after the snapshot, before the worker reads its file.
        m_target.windowControl.SetTitle("Edited title");
        m_target.project.GetPublishSettings().local.outputPath = Output("elsewhere.html");
        page = RunJob(snapshot, Output("tour.html"));
    }
    ASSERT_FALSE(m_sink.Taken().empty());
    EXPECT_EQ(m_sink.Taken().back().first, 100);
    EXPECT_EQ(m_manager->ReadFailure(), nullptr);
    EXPECT_NE(PageText(page).find("Minimal tour"), std::string::npos);
    EXPECT_EQ(PageText(page).find("Edited title"), std::string::npos);
    EXPECT_FALSE(platform::fs::FileExists(Output("elsewhere.html")));

    // The same edits before the next snapshot reach its output.
    const CPublishSnapshot next(m_target.document, m_store);
    page = RunJob(next, Output("elsewhere.html"));
    EXPECT_EQ(m_sink.Taken().back().first, 100);
    EXPECT_NE(PageText(page).find("Edited title"), std::string::npos);
}

TEST_P(PublishManagerSnapshot, AFileThatDoesNotReadBackEndsTheJobAndIsHandedToTheCaller) {
    std::string page;
    {
        const CPublishSnapshot snapshot(m_target.document, m_store);
        // Cut short, as a full disk or another program could leave it.
        const std::string written = platform::fs::ReadTextFile(snapshot.GetProjectFile()).value();
        pubtest::WriteText(snapshot.GetProjectFile(), written.substr(0, written.size() / 2));
        page = RunJob(snapshot, Output("tour.html"));
    }
    // Nothing published and no box of the worker's: the publish routine shows the box of the
    // error's kind once the dialog has closed.
    EXPECT_EQ(m_sink.Taken(),
              (Reports{{-1, platform::resources::LoadString(res::kStrPublishFailed)}}));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(platform::fs::ListFolder(GetFolderPath(page)).empty());
    ASSERT_NE(m_manager->ReadFailure(), nullptr);
    EXPECT_THROW(std::rethrow_exception(m_manager->ReadFailure()), platform::xml::CXmlException);
    EXPECT_EQ(m_shell.Opened(), std::vector<std::string>{});

    // The next job starts clear of it.
    const CPublishSnapshot next(m_target.document, m_store);
    RunJob(next, Output("tour.html"));
    EXPECT_EQ(m_sink.Taken().back().first, 100);
    EXPECT_EQ(m_manager->ReadFailure(), nullptr);
}

// The tree the worker read goes with the job, whether the engine's run succeeded or failed:
// the engine is left with no document, so nothing read after the job reaches a freed one.
TEST_P(PublishManagerSnapshot, LeavesTheEngineWithoutADocumentAfterTheJob) {
    for (const bool engineFails : {false, true}) {
        SCOPED_TRACE(engineFails ? "failed run" : "run");
        if (engineFails)
            platform::fs::RemoveFile(Join(Join(m_programFolder, "resource"), "compass.gif"));
        {
            const CPublishSnapshot snapshot(m_target.document, m_store);
            RunJob(snapshot, Output("tour.html"));
        }
        ASSERT_FALSE(m_sink.Taken().empty());
        EXPECT_EQ(m_sink.Taken().back().first, engineFails ? -1 : 100);
        EXPECT_EQ(m_manager->ReadFailure(), nullptr);
        EXPECT_EQ(m_manager->GetEngine().State().document, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Jobs, PublishManagerSnapshot,
                         ::testing::Values(SnapshotJob{"Preview", true},
                                           SnapshotJob{"Publish", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A cancel that comes before the worker reads the snapshot: the author cancels while the
// publish's question about a page already there is asked (the job's flags are cleared before
// it), so the worker starts with the cancel set.
class CancellingBoxes final : public platform::ui::HeadlessModalServices {
public:
    explicit CancellingBoxes(CPublishManager& manager) : m_manager(manager) {}
    int ShowMessageBox(platform::ui::WindowHandle, std::string_view, std::string_view,
                       unsigned flags) override {
        m_manager.Cancel();
        ++asked;
        return platform::ui::FirstButtonOf(flags);
    }
    int asked = 0;

private:
    CPublishManager& m_manager;
};
class PublishManagerSnapshotCancel : public PublishManagerSnapshot {};

TEST_P(PublishManagerSnapshotCancel, BeforeTheReadEndsTheJobAsACancelDoesWithNothingPublished) {
    pubtest::WriteText(Output("tour.html"), "earlier page");
    CancellingBoxes boxes(*m_manager);
    const platform::ui::ScopedModalServices scoped(boxes);
    {
        const CPublishSnapshot snapshot(m_target.document, m_store);
        RunJob(snapshot, Output("tour.html"));
    }
    EXPECT_EQ(boxes.asked, 1);
    EXPECT_EQ(m_sink.Taken(),
              (Reports{{-1, platform::resources::LoadString(res::kStrPublishFailed)}}));
    EXPECT_EQ(m_manager->ReadFailure(), nullptr);
    EXPECT_EQ(m_shell.Opened(), std::vector<std::string>{});
    EXPECT_EQ(platform::fs::ReadTextFile(Output("tour.html")), "earlier page");
    EXPECT_EQ(platform::fs::ListFolder(m_outputFolder).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Jobs, PublishManagerSnapshotCancel,
                         ::testing::Values(SnapshotJob{"Publish", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Box 62831 stands for every refusal of an output: its English text names each cause, so the
// author can tell which one applies.
struct RefusalTextCase {
    const char* name;
    const char* cause;  // what the text must name
};
class OutputRefusalText : public ::testing::TestWithParam<RefusalTextCase> {};
TEST_P(OutputRefusalText, NamesTheCause) {
    const auto library = platform::resources::ResourceLibrary::Open(
        platform::fs::FromNative(bvtest::ProgramDir() + "/language/English.dll"));
    ASSERT_TRUE(library);
    const std::string text = library->LoadString(res::kStrPublishFolderTakenText);
    EXPECT_NE(text.find(GetParam().cause), std::string::npos) << text;
}
INSTANTIATE_TEST_SUITE_P(
    Refusals, OutputRefusalText,
    ::testing::Values(RefusalTextCase{"file_with_a_folders_name", "Scene, Skin, Sound or Resource"},
                      RefusalTextCase{"path_of_260_or_more", "260 characters"},
                      RefusalTextCase{"control_character", "control character"},
                      RefusalTextCase{"not_utf8", "not UTF-8"},
                      RefusalTextCase{"folder_not_creatable", "not be creatable"},
                      RefusalTextCase{"program_folder", "program's own folder"},
                      RefusalTextCase{"resource_folder", "resource folder"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
