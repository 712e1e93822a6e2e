// The scene image pool: whatever its size, a run writes the same files and shows the same
// reports and boxes as the worker alone, ends with no thread of its own left, and holds no more
// decoded pictures than its size and one.
#include "tests/publish/ConfigTestSupport.h"
#include "tests/publish/PublishDocuments.h"
#include "tests/publish/PublishFixture.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/imaging/Image.h"
#include "platform/resources/ResourceLibrary.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>
#include <tuple>

namespace {

using platform::fs::Join;

// The threads of this process.
std::size_t ThreadCount() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

// Whether the process is back to that many threads. A thread that was joined has finished, but
// the system may list it a moment longer, until it has reaped it.
bool ThreadsBackTo(std::size_t count) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (ThreadCount() != count) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void ListFiles(const std::string& folder, const std::string& prefix,
               std::map<std::string, platform::fs::Bytes>& out) {
    for (const auto& entry : platform::fs::ListFolder(folder)) {
        const std::string path = Join(folder, entry.name);
        if (entry.isFolder) {
            ListFiles(path, prefix + entry.name + "/", out);
        } else {
            out[prefix + entry.name] = platform::fs::ReadFile(path).value_or(platform::fs::Bytes{});
        }
    }
}

void WriteJpeg(const std::string& path, int width, int height, std::uint32_t colour) {
    const auto jpeg =
        platform::imaging::EncodeJpeg(platform::gfx::Bitmap(width, height, colour), 90);
    pubtest::WriteText(path, std::string(jpeg.begin(), jpeg.end()));
}

// What a run leaves for the author to see.
struct Outcome {
    bool ok = false;
    std::map<std::string, platform::fs::Bytes> files;
    std::vector<std::pair<int, std::string>> reports;
    std::vector<std::tuple<std::string, std::string, unsigned>> boxes;
};

class ScenePool : public pubtest::PublishTest {
protected:
    ScenePool() {
        platform::resources::SetCurrentResourceLibrary(
            pubdoc::IdLibrary(Join(m_root.GetPath(), "ids.dll")));
        const std::string resource = Join(m_programFolder, "resource");
        pubtest::WriteRuntimeFiles(m_programFolder);
        pubtest::WriteText(Join(resource, "scrambler.txt"),
                           *platform::fs::ReadTextFile(pubtest::Fixture("scrambler.txt")));
        platform::fs::CreateFolder(Project("x"));
        platform::fs::CreateFolder(Project("y"));
        m_publisher.SetProgressSink(&m_sink);
        m_publisher.SetOutputFile(Output("tour.html"));
    }

    void UseScenes(const std::vector<std::string>& paths) {
        std::string scenes;
        for (const std::string& path : paths) {
            pubtest::SceneXml scene;
            scene.filePath = path;
            scenes += scene.str();
        }
        SetDocument(
            pubdoc::SkinXml({pubdoc::WindowXml{}.ToXml(), pubtest::ViewerXml(0, 0, 640, 400),
                             pubtest::ThumbnailXml(100, 50)}) +
            "<SceneSet>" + scenes + "</SceneSet>");
    }

    // One whole run into an emptied output folder; no thread it started outlives it.
    Outcome Run(int poolSize, const std::vector<int>& answers, int cancelAtReport) {
        platform::fs::RemoveTree(m_outputFolder);
        platform::fs::CreateFolder(m_outputFolder);
        m_sink.reports.clear();
        m_sink.onReport = [&](int count) {
            if (count == cancelAtReport) m_publisher.SetCancel(true);
        };
        m_publisher.SetCancel(false);
        for (int answer : answers) m_boxes.QueueAnswer(answer);
        const std::size_t boxesBefore = Boxes().size();
        const std::size_t threadsBefore = ThreadCount();
        m_publisher.SetPoolSize(poolSize);
        Outcome outcome;
        outcome.ok = m_publisher.Publish();
        EXPECT_TRUE(ThreadsBackTo(threadsBefore)) << "pool " << poolSize << ": " << ThreadCount()
                                                  << " threads, " << threadsBefore << " before";
        outcome.reports = m_sink.reports;
        const auto boxes = Boxes();
        for (std::size_t i = boxesBefore; i < boxes.size(); ++i) {
            outcome.boxes.emplace_back(boxes[i].text, boxes[i].caption, boxes[i].flags);
        }
        ListFiles(m_outputFolder, "", outcome.files);
        return outcome;
    }

    pubdoc::RecordingSink m_sink;
};

struct SameRunCase {
    const char* name;
    bool encrypt;
    std::vector<int> answers;  // to the questions, in order
    int cancelAtReport;        // 0: never
    bool ok;
    std::size_t boxes;
    bool pagesWritten;
};

class SameRun : public ScenePool, public ::testing::WithParamInterface<SameRunCase> {};

// Ten scenes: JPEGs and BMPs, a missing one third, two files of one name in two folders, a
// repeat of the first in other letter case and a BMP that does not decode.
TEST_P(SameRun, WhateverThePoolSize) {
    const SameRunCase& param = GetParam();
    WriteJpeg(Project("p0.jpg"), 64, 32, 0x336699);
    WriteJpeg(Project("x/pano.jpg"), 48, 24, 0x993366);
    WriteJpeg(Project("y/pano.jpg"), 40, 40, 0x669933);
    WriteJpeg(Project("p4.jpg"), 20, 60, 0x112233);
    WriteJpeg(Project("p5.jpg"), 90, 30, 0xCCBB00);
    pubtest::WriteBmp(Project("b1.bmp"), 30, 15);
    pubtest::WriteBmp(Project("b2.bmp"), 12, 30);
    pubtest::WriteText(Project("bad.bmp"), "BM not a picture");
    UseScenes({"p0.jpg", "b1.bmp", "gone.jpg", ".\\x\\pano.jpg", ".\\y\\pano.jpg", "P0.JPG",
               "bad.bmp", "b2.bmp", "p4.jpg", "p5.jpg"});
    m_publisher.SetEncrypt(param.encrypt);

    const Outcome alone = Run(0, param.answers, param.cancelAtReport);
    EXPECT_EQ(alone.ok, param.ok);
    EXPECT_EQ(alone.boxes.size(), param.boxes);
    EXPECT_EQ(alone.files.count("tour.html"), param.pagesWritten ? 1u : 0u);
    ASSERT_FALSE(alone.files.empty());
    for (int poolSize : {1, 8}) {
        SCOPED_TRACE("pool " + std::to_string(poolSize));
        const Outcome pooled = Run(poolSize, param.answers, param.cancelAtReport);
        EXPECT_EQ(pooled.ok, alone.ok);
        EXPECT_EQ(pooled.reports, alone.reports);
        EXPECT_EQ(pooled.boxes, alone.boxes);
        std::vector<std::string> names, aloneNames;
        for (const auto& [name, bytes] : pooled.files) names.push_back(name);
        for (const auto& [name, bytes] : alone.files) aloneNames.push_back(name);
        ASSERT_EQ(names, aloneNames);
        for (const auto& [name, bytes] : pooled.files) {
            EXPECT_TRUE(bytes == alone.files.at(name)) << name;
        }
        EXPECT_GT(m_publisher.DecodedImages().Total(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SameRun,
    ::testing::Values(
        SameRunCase{"yes_to_both_questions",
                    false,
                    {platform::ui::kIdYes, platform::ui::kIdYes},
                    0,
                    true,
                    2,
                    true},
        SameRunCase{"no_at_the_third_scene", false, {platform::ui::kIdNo}, 0, false, 1, false},
        // Eight reports come before the first scene's; this one is the sixth scene's.
        SameRunCase{
            "cancelled_at_the_sixth_scene", false, {platform::ui::kIdYes}, 14, true, 1, false},
        SameRunCase{
            "encrypted", true, {platform::ui::kIdYes, platform::ui::kIdYes}, 0, true, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct HeldCase {
    const char* name;
    bool bmp;
    int decodesPerScene;  // a BMP's JPEG and its thumbnail come from one decode
};

class HeldWorker : public ScenePool, public ::testing::WithParamInterface<HeldCase> {};

// While the worker waits at the first scene's report, the pool works ahead twice its size of
// scenes and no further, and never holds more decoded pictures than its size and one.
TEST_P(HeldWorker, BoundsWhatThePoolHolds) {
    constexpr int kPoolSize = 2;
    constexpr int kScenes = 10;
    std::vector<std::string> paths;
    for (int i = 0; i < kScenes; ++i) {
        const std::string name = "s" + std::to_string(i) + (GetParam().bmp ? ".bmp" : ".jpg");
        if (GetParam().bmp) {
            pubtest::WriteBmp(Project(name), 40 + i, 20);
        } else {
            WriteJpeg(Project(name), 40 + i, 20, 0x102030u * static_cast<unsigned>(i + 1));
        }
        paths.push_back(name);
    }
    UseScenes(paths);
    m_publisher.SetPoolSize(kPoolSize);
    const CDecodedImageCount& decoded = m_publisher.DecodedImages();
    const int aheadDecodes = 2 * kPoolSize * GetParam().decodesPerScene;
    int decodedWhileHeld = -1;
    m_sink.onReport = [&](int count) {
        if (count != 9) return;  // the first scene's
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (decoded.Total() < aheadDecodes && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Give a pool that would not stop a moment to go further.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        decodedWhileHeld = decoded.Total();
    };
    ASSERT_TRUE(m_publisher.Publish());
    EXPECT_EQ(decodedWhileHeld, aheadDecodes);
    EXPECT_EQ(decoded.Total(), kScenes * GetParam().decodesPerScene);
    EXPECT_GE(decoded.Peak(), 1);
    EXPECT_LE(decoded.Peak(), kPoolSize + 1);
    EXPECT_EQ(decoded.Alive(), 0);
    EXPECT_TRUE(platform::fs::FileExists(Output("Scene/s9.jpg")));
}

INSTANTIATE_TEST_SUITE_P(Scenes, HeldWorker,
                         ::testing::Values(HeldCase{"jpeg", false, 1}, HeldCase{"bmp", true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
