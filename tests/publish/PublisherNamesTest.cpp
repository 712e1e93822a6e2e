/*
 * Checks how source files get their names in the output and how those names are found again.
 * PublishFile records each source once and picks a name that is free in its destination folder;
 * GetPublishedName then looks the source up without regard to case. The tests also cover the path
 * lists used for the configuration and the indexed table CPathTable. Names, numbers and errors
 * belong to one run, so a test calls BeginRun before it publishes.
 */
#include "tests/publish/PublishFixture.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "publish/CPathTable.h"

namespace {

using platform::fs::Join;

class PublisherNames : public pubtest::PublishTest {
protected:
    // A small file at the project-relative path, folders made as needed.
    std::string Source(const std::string& relative) {
        const std::string path = Project(relative);
        platform::fs::CreateFolders(GetFolderPath(path));
        // Each file holds its own relative path as text, so sources with the same file name still
        // differ in content.
        pubtest::WriteText(path, relative);
        return path;
    }
    std::string Publish(const std::string& source, const std::string& folder,
                        const std::string& prefix) {
        // A failed publish is reported with its source but does not stop the test; the name
        // returned is whatever the lookup then gives.
        EXPECT_TRUE(m_publisher.PublishFile(source, folder, prefix)) << source;
        return m_publisher.GetPublishedName(source);
    }
};

TEST_F(PublisherNames, SameFileNamesGetNumberedVariantsPerFolder) {
    BeginRun();
    const std::string skin = m_publisher.State().skinFolder;
    const std::string sound = m_publisher.State().soundFolder;
    EXPECT_EQ(Publish(Source("a\\btn.gif"), skin, "Skin/"), "Skin/btn.gif");
    EXPECT_EQ(Publish(Source("b\\btn.gif"), skin, "Skin/"), "Skin/btn_1.gif");
    EXPECT_EQ(Publish(Source("c\\btn.gif"), skin, "Skin/"), "Skin/btn_2.gif");
    // Numbers are counted per destination folder, so the fourth btn.gif needs none in the sound
    // folder.
    EXPECT_EQ(Publish(Source("d\\btn.gif"), sound, "Sound/"), "Sound/btn.gif");
    EXPECT_TRUE(platform::fs::FileExists(Join(skin, "btn_2.gif")));
}

TEST_F(PublisherNames, DestinationsCompareWithoutCase) {
    BeginRun();
    const std::string scene = m_publisher.State().sceneFolder;
    EXPECT_EQ(Publish(Source("a\\PANO.JPG"), scene, "Scene/"), "Scene/PANO.JPG");
    EXPECT_EQ(Publish(Source("b\\pano.jpg"), scene, "Scene/"), "Scene/pano_1.jpg");
}

TEST_F(PublisherNames, ASourceInAnyCaseIsPublishedOnceIntoItsFirstFolder) {
    BeginRun();
    const std::string source = Source("a\\logo.png");
    EXPECT_EQ(Publish(source, m_publisher.State().skinFolder, "Skin/"), "Skin/logo.png");
    std::string upper = source;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The upper-case path is the source already published, so the call succeeds without a second
    // entry, and the lookup keeps the Skin name although the scene folder was asked for.
    EXPECT_TRUE(m_publisher.PublishImage(upper, m_publisher.State().sceneFolder, "Scene/", 0,
                                         CPublisher::Scramble::No));
    EXPECT_EQ(m_publisher.GetPublishedName(upper), "Skin/logo.png");
    EXPECT_EQ(m_publisher.State().publishedSources.size(), 1u);
    EXPECT_FALSE(platform::fs::FolderExists(Join(m_publisher.State().sceneFolder, "logo.png")));
}

TEST_F(PublisherNames, BlanksAndControlCharactersBecomeUnderscoresInEveryVariant) {
    BeginRun();
    const std::string skin = m_publisher.State().skinFolder;
    EXPECT_EQ(Publish(Source("a\\My Pano.jpg"), skin, "Skin/"), "Skin/My_Pano.jpg");
    EXPECT_EQ(Publish(Source("b\\My Pano.jpg"), skin, "Skin/"), "Skin/My_Pano_1.jpg");
    // The \t here is a real tab character inside the file name, while the double backslash before
    // it is the folder separator.
    EXPECT_EQ(Publish(Source("c\\tab\there.gif"), skin, "Skin/"), "Skin/tab_here.gif");
}

TEST_F(PublisherNames, WideCharactersTakeUniqueNames) {
    BeginRun("\xE4\xB8\xAD.html");
    // The page name holds a character that cannot be kept here, so the configuration file draws
    // nc$0 from the run's counter and the scene below gets nc$1. The accented name further down
    // stays as it is.
    EXPECT_EQ(m_publisher.State().configFileName, "Config_nc$0.txt");
    EXPECT_EQ(
        Publish(Source("\xE4\xB8\xAD\xE6\x96\x87.jpg"), m_publisher.State().sceneFolder, "Scene/"),
        "Scene/nc$1.jpg");
    EXPECT_EQ(Publish(Source("caf\xC3\xA9.jpg"), m_publisher.State().sceneFolder, "Scene/"),
              "Scene/caf\xC3\xA9.jpg");
}

TEST_F(PublisherNames, LookupsOfNoFileGiveNothing) {
    BeginRun();
    const std::string source = Source("a\\fallback.gif");
    Publish(source, m_publisher.State().skinFolder, "Skin/");
    EXPECT_EQ(m_publisher.GetPublishedName(""), "");
    EXPECT_EQ(m_publisher.GetPublishedName("_defaultvalue_"), "");
    EXPECT_EQ(m_publisher.GetPublishedName(Project("never.gif")), "");
    // The fallback is used only when the first argument names no file. A real path that was not
    // published gives an empty name, as the next line shows.
    EXPECT_EQ(m_publisher.GetPublishedNameOr("_defaultvalue_", source), "Skin/fallback.gif");
    EXPECT_EQ(m_publisher.GetPublishedNameOr(Project("never.gif"), source), "");
    // Publishing no file counts as success and adds nothing to the sources.
    EXPECT_TRUE(m_publisher.PublishFile("", m_publisher.State().skinFolder, "Skin/"));
    EXPECT_TRUE(m_publisher.PublishFile("_defaultvalue_", m_publisher.State().skinFolder, "Skin/"));
    EXPECT_EQ(m_publisher.State().publishedSources.size(), 1u);
}

TEST_F(PublisherNames, TablesOfTheConfigurationWriter) {
    BeginRun();
    m_publisher.State().tourPathNames = {"Tour1", "Other"};
    EXPECT_EQ(m_publisher.FindTourPath("Tour1"), 0);
    // Tour path names are compared exactly, while the sound and scene paths below match in any
    // case.
    EXPECT_EQ(m_publisher.FindTourPath("tour1"), -1);
    EXPECT_EQ(m_publisher.FindTourPath("_defaultvalue_"), -1);
    m_publisher.AddSoundPath("a\\Intro.wav");
    m_publisher.AddSoundPath("A\\INTRO.WAV");
    m_publisher.AddSoundPath("");
    m_publisher.AddSoundPath("b.wav");
    EXPECT_EQ(m_publisher.State().soundPaths, (std::vector<std::string>{"a\\Intro.wav", "b.wav"}));
    EXPECT_EQ(m_publisher.FindSoundPath("a\\intro.wav"), 0);
    m_publisher.State().scenePaths = {"x.jpg"};
    EXPECT_EQ(m_publisher.FindScenePath("X.JPG"), 0);
    EXPECT_EQ(m_publisher.FindScenePath(""), -1);
}

TEST(InsertNumber, GoesBeforeTheLastExtension) {
    EXPECT_EQ(CPublisher::InsertNumber("a.b.jpg", 3), "a.b_3.jpg");
    EXPECT_EQ(CPublisher::InsertNumber("readme", 1), "readme_1");
}

TEST_F(PublisherNames, ANewRunForgetsTheLastRunsNames) {
    BeginRun();
    const std::string source = Source("a\\btn.gif");
    Publish(source, m_publisher.State().skinFolder, "Skin/");
    // Uses up a number in the first run, so getting nc$0 below shows that BeginRun starts the
    // counter again.
    m_publisher.MakeUniqueName();
    m_publisher.State().errorCode = 3;
    BeginRun();
    EXPECT_EQ(m_publisher.GetPublishedName(source), "");
    EXPECT_EQ(m_publisher.MakeUniqueName(), "nc$0");
    EXPECT_EQ(m_publisher.State().errorCode, 0);
    EXPECT_EQ(Publish(source, m_publisher.State().skinFolder, "Skin/"), "Skin/btn.gif");
}

}  // namespace

// The hash index must give what a scan of the list from its start would: the first of entries
// equal without case, nothing of a list that was replaced, and case kept in the exact table.
TEST(PathTable, IndexAgreesWithAScanOfTheList) {
    CPathTable paths;
    paths.Add("img\\Pano.jpg");
    paths.Add("IMG\\PANO.JPG");
    paths.Add("img\\other.jpg");
    EXPECT_EQ(paths.Find("img\\pano.JPG"), 0);
    EXPECT_EQ(paths.Find("img\\other.jpg"), 2);
    // A path that is only the beginning of an entry must not match.
    EXPECT_EQ(paths.Find("img\\pano.jp"), -1);
    EXPECT_EQ(paths.size(), 3u);
    // Assigning a new list must also replace the index: other.jpg is gone, and pano.jpg is now
    // found at 1 instead of 0.
    paths = {"b.jpg", "img\\pano.jpg"};
    EXPECT_EQ(paths.Find("img\\other.jpg"), -1);
    EXPECT_EQ(paths.Find("IMG\\PANO.jpg"), 1);
    paths.Clear();
    EXPECT_EQ(paths.Find("b.jpg"), -1);

    CPathTable names(CPathTable::Compare::Exact);
    names = {"Tour", "tour"};
    EXPECT_EQ(names.Find("tour"), 1);
    EXPECT_EQ(names.Find("TOUR"), -1);
    // Non-ASCII bytes are compared as they are, as the scan compares them.
    paths.Add("\xC3\x84.jpg");
    // The two names are the upper and lower case of one accented letter in UTF-8 (C3 84 and C3
    // A4). Case is ignored for ASCII letters only, so they stay different.
    EXPECT_EQ(paths.Find("\xC3\xA4.jpg"), -1);
}
