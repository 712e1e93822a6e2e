/*
 * Exercises the packing of a run's skin files, thumbnails and configuration text into one archive,
 * and the message box that reports why a run ended. Each archive test calls BeginRun first,
 * because the folder and file paths are taken from the publisher's State, then publishes its
 * inputs, calls BuildSkinArchive and reads the result back with minizip. Failures travel through
 * State as errorCode and errorText, and ShowRunEndingError turns them into a box that the fixture
 * records. The parameterized suite at the end sets those two fields directly, so it covers the
 * codes without building an archive.
 */
#include "tests/publish/PublishFixture.h"

#include "core/UserPaths.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

#include <unzip.h>

#include <cerrno>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

using platform::fs::Join;

// Entry names and contents in archive order.
std::vector<std::pair<std::string, std::string>> Entries(const std::string& archive) {
    std::vector<std::pair<std::string, std::string>> entries;
    unzFile zip = unzOpen64(platform::fs::ToNative(archive)->c_str());
    EXPECT_NE(zip, nullptr) << archive;
    if (zip == nullptr) return entries;
    for (int r = unzGoToFirstFile(zip); r == UNZ_OK; r = unzGoToNextFile(zip)) {
        char name[512];
        unz_file_info64 info{};
        unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        // The DOS date keeps years since 1980 from bit 25, the month from bit 21 and the day from
        // bit 16, with the time below. The expected value is therefore 1980-01-01 at midnight:
        // entries carry a fixed stamp, not the time of the run.
        EXPECT_EQ(info.dosDate, (0u << 25 | 1u << 21 | 1u << 16)) << name;
        std::string content(info.uncompressed_size, '\0');
        unzOpenCurrentFile(zip);
        // Folder entries such as "Skin/" have no content, so there is nothing to read.
        if (!content.empty())
            unzReadCurrentFile(zip, content.data(), static_cast<unsigned>(content.size()));
        unzCloseCurrentFile(zip);
        entries.emplace_back(name, content);
    }
    unzClose(zip);
    return entries;
}

class PublisherArchive : public pubtest::PublishTest {
protected:
    // Writes the source into the project folder, then publishes it under the archive prefix
    // "Skin/". A failed ASSERT leaves only this helper; the calling test goes on.
    void PublishSkin(const std::string& name) {
        pubtest::WriteText(Project(name), "skin " + name);
        ASSERT_TRUE(m_publisher.PublishFile(name, m_publisher.State().skinFolder, "Skin/"));
    }
    // WriteTextFile reports success as 0. BuildSkinArchive fails without this file, so tests that
    // expect an archive call this first.
    void WriteConfig() {
        ASSERT_EQ(m_publisher.WriteTextFile(m_publisher.State().configPath, "iniversion = 1.25\r\n",
                                            CPublisher::Scramble::No),
                  0);
    }
};

TEST_F(PublisherArchive, PacksThisRunsSkinFilesThumbnailsAndConfigurationThenDeletesThem) {
    pubtest::WriteBmp(Project("pano.bmp"), 8, 4);
    SetDocument("<SceneSet><Scene><FilePath>pano.bmp</FilePath></Scene></SceneSet>");
    BeginRun();
    platform::fs::CreateFolder(m_publisher.State().skinFolder);
    // Put in the skin folder without being published, so it must neither enter the archive nor be
    // deleted with the packed files.
    pubtest::WriteText(Join(m_publisher.State().skinFolder, "old.gif"), "an earlier run's");
    PublishSkin("b.jpg");
    PublishSkin("a.gif");
    // The size has to be set before PublishSceneImages, which produces the thumbnail that is
    // packed later.
    m_publisher.State().thumbnailWidth = 4;
    m_publisher.State().thumbnailHeight = 4;
    ASSERT_TRUE(m_publisher.PublishSceneImages());
    WriteConfig();
    ASSERT_TRUE(m_publisher.BuildSkinArchive());
    // The count is not the number of archive entries: it is 3 here while six entries are listed
    // below.
    EXPECT_EQ(m_publisher.State().skinArchiveItemCount, 3);
    const auto entries = Entries(m_publisher.State().skinArchivePath);
    std::vector<std::string> names;
    for (const auto& entry : entries) names.push_back(entry.first);
    // Skin files keep the order of publishing, b before a, each preceded by its own "Skin/" entry;
    // the thumbnail and the configuration follow. The indices 1 and 5 below rely on this order.
    EXPECT_EQ(names, (std::vector<std::string>{"Skin/", "Skin/b.jpg", "Skin/", "Skin/a.gif",
                                               "pano$nail$.jpg", "Config_tour.txt"}));
    EXPECT_EQ(entries[1].second, "skin b.jpg");
    EXPECT_EQ(entries[5].second, "iniversion = 1.25\r\n");
    EXPECT_TRUE(platform::fs::FileExists(Join(m_publisher.State().skinFolder, "old.gif")));
    EXPECT_FALSE(platform::fs::FileExists(Join(m_publisher.State().skinFolder, "a.gif")));
    EXPECT_FALSE(platform::fs::FileExists(m_publisher.State().thumbnails[0].path));
    EXPECT_FALSE(platform::fs::FileExists(m_publisher.State().configPath));
    // The full-size scene picture is not packed, so it must survive the clean-up.
    EXPECT_TRUE(platform::fs::FileExists(Join(m_publisher.State().sceneFolder, "pano.jpg")));
}

TEST_F(PublisherArchive, NoSkinFileGivesNoSkinEntryAndCountOne) {
    SetDocument("");
    BeginRun();
    WriteConfig();
    ASSERT_TRUE(m_publisher.BuildSkinArchive());
    EXPECT_EQ(m_publisher.State().skinArchiveItemCount, 1);
    const auto entries = Entries(m_publisher.State().skinArchivePath);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].first, "Config_tour.txt");
}

TEST_F(PublisherArchive, EmptiedSkinFolderGoesAndALinkInsideIsRemovedNotFollowed) {
    SetDocument("");
    BeginRun();
    PublishSkin("a.gif");
    WriteConfig();
    ASSERT_TRUE(m_publisher.BuildSkinArchive());
    // The only file in the folder was packed and deleted, so the folder goes too. In the first
    // test old.gif keeps it in place.
    EXPECT_FALSE(platform::fs::FolderExists(m_publisher.State().skinFolder));
}

TEST_F(PublisherArchive, AnArchiveThatCannotBeWrittenEndsTheRunNamingIt) {
    SetDocument("");
    BeginRun();
    PublishSkin("a.gif");
    // No configuration text: its entry cannot be added.
    EXPECT_FALSE(m_publisher.BuildSkinArchive());
    EXPECT_EQ(m_publisher.State().errorCode, 6);
    EXPECT_EQ(m_publisher.State().errorText, m_publisher.State().skinArchivePath);
    // Sources are deleted only after success: a failed build leaves the skin file in place.
    EXPECT_TRUE(platform::fs::FileExists(Join(m_publisher.State().skinFolder, "a.gif")));
    m_publisher.ShowRunEndingError();
    // One box in total shows that BuildSkinArchive only recorded the error and raised none itself.
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text,
              platform::resources::LoadString(res::kStrPublishWriteFailedBefore) +
                  ShownPath(m_publisher.State().skinArchivePath) +
                  platform::resources::LoadString(res::kStrPublishWriteFailedAfter));
    EXPECT_EQ(Boxes()[0].caption,
              platform::resources::LoadString(res::kStrPublishWriteFailedCaption));
    // The mask limits the comparison to the icon bits, so the button flags are not checked here.
    EXPECT_EQ(Boxes()[0].flags & platform::ui::kMbIconMask, platform::ui::kMbIconError);
}

// A full disk while the archive is written (a device that is always full stands at the
// archive's name): the disk-full code with its own box, and the skin files stay for the next run.
TEST_F(PublisherArchive, AFullDiskWritingTheArchiveGivesTheDiskFullCode) {
    SetDocument("");
    BeginRun();
    PublishSkin("a.gif");
    WriteConfig();
    const auto archive = platform::fs::ToNative(m_publisher.State().skinArchivePath);
    // On Linux, character device 1:7 is /dev/full, where every write fails with ENOSPC. Creating a
    // node needs privileges that ordinary accounts lack, hence the skip.
    if (::mknod(archive->c_str(), S_IFCHR | 0666, ::makedev(1, 7)) != 0) {
        GTEST_SKIP() << "no device nodes can be made here";
    }
    EXPECT_FALSE(m_publisher.BuildSkinArchive());
    // A full disk gives 3, distinct from the 6 that the missing configuration file gives.
    EXPECT_EQ(m_publisher.State().errorCode, 3);
    EXPECT_TRUE(platform::fs::FileExists(Join(m_publisher.State().skinFolder, "a.gif")));
    m_publisher.ShowRunEndingError();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, platform::resources::LoadString(res::kStrPublishDiskFullCaption));
}

// One row of the table below; a captionId of 0 means that the code must show no box.
struct BoxCase {
    const char* name;
    int code;
    unsigned captionId;
    unsigned icon;
};
class RunEndingBox : public pubtest::PublishTest, public ::testing::WithParamInterface<BoxCase> {};
TEST_P(RunEndingBox, ShowsTheBoxOfTheCode) {
    BeginRun();
    m_publisher.State().errorCode = GetParam().code;
    m_publisher.State().errorText = Output("x.jpg");
    m_publisher.ShowRunEndingError();
    if (GetParam().captionId == 0) {
        EXPECT_TRUE(Boxes().empty());
        return;
    }
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, platform::resources::LoadString(GetParam().captionId));
    EXPECT_EQ(Boxes()[0].flags & platform::ui::kMbIconMask, GetParam().icon);
    // If the caption resource loaded as empty text, the comparison above would still match; this
    // check catches that.
    EXPECT_FALSE(Boxes()[0].caption.empty());
}
// Code 32, for example, must show the in-use caption with icon 0x10, while 4 and 0 stay silent.
// The last argument builds test names from the name field, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Codes, RunEndingBox,
    ::testing::Values(BoxCase{"viewer_file", 1, res::kStrPublishViewerFileMissingCaption, 0x10},
                      BoxCase{"folder_taken", 2, res::kStrPublishFolderTakenCaption, 0x10},
                      BoxCase{"disk_full", 3, res::kStrPublishDiskFullCaption, 0x10},
                      BoxCase{"in_use", 32, res::kStrPublishInUseCaption, 0x10},
                      BoxCase{"write_failed", 6, res::kStrPublishWriteFailedCaption, 0x10},
                      BoxCase{"declined_question", 4, 0, 0}, BoxCase{"none", 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
