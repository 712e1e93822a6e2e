/*
 * Checks the step that publishes a tour's sounds: the order in which it visits scenes, paths and
 * map, how it names files, and how it reacts to a missing file, a cancel and a read error. A test
 * sets the document, calls BeginRun and PublishSounds, then compares the published references, the
 * boxes and the return value. A second sound placed after the faulty one shows whether the step
 * went on.
 */
#include "tests/publish/PublishFixture.h"

#include "core/UserPaths.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

#include <cerrno>

namespace {

// Wraps the file for use in a scene's hotspot list. Map hotspots need a different outer element
// and are written out in the tests.
std::string SoundHotspot(const std::string& file) {
    return "<SceneHotspotElement><SoundHotspot><SoundFile>" + file +
           "</SoundFile></SoundHotspot></SceneHotspotElement>";
}

class PublisherSounds : public pubtest::PublishTest {
protected:
    void SetUp() override {
        // Two folders hold a file of the same name, so that a name clash can be provoked.
        for (const char* folder : {"a", "b"}) platform::fs::CreateFolder(Project(folder));
        for (const char* file : {"a\\intro.wav", "b\\intro.wav", "s.wav", "path.wav", "map.wav"}) {
            pubtest::WriteText(Project(file), file);
        }
    }
};

TEST_F(PublisherSounds, VisitsScenesHotspotsLastFirstThenPathsThenMap) {
    SetDocument("<SceneSet><Scene><SceneSound>s.wav</SceneSound><SceneHotspot>" +
                SoundHotspot("a\\intro.wav") + SoundHotspot("b\\intro.wav") +
                "<SceneHotspotElement><TourHotspot/></SceneHotspotElement>"
                "</SceneHotspot></Scene></SceneSet>"
                "<TourPathSet><Path><Sound>path.wav</Sound></Path><Path><Sound>S.WAV</Sound></"
                "Path></TourPathSet>"
                "<Map><MapHotspot><MapHotspotElement><SoundHotspot><SoundFile>map.wav</SoundFile>"
                "</SoundHotspot></MapHotspotElement></MapHotspot></Map>");
    BeginRun();
    ASSERT_TRUE(m_publisher.PublishSounds());
    // Hotspots are taken from last to first: the TourHotspot has no sound, b\intro.wav gets the
    // plain name and a\intro.wav becomes intro_1.wav. S.WAV in the second path adds nothing, as it
    // matches s.wav apart from letter case.
    EXPECT_EQ(m_publisher.State().publishedReferences,
              (std::vector<std::string>{"Sound/s.wav", "Sound/intro.wav", "Sound/intro_1.wav",
                                        "Sound/path.wav", "Sound/map.wav"}));
    EXPECT_EQ(m_publisher.GetPublishedName("b\\intro.wav"), "Sound/intro.wav");
}

TEST_F(PublisherSounds, MissingSoundAsksAndNoEndsTheStep) {
    SetDocument(
        "<SceneSet><Scene><SceneSound>gone.wav</SceneSound><SceneHotspot/></Scene>"
        "<Scene><SceneSound>s.wav</SceneSound><SceneHotspot/></Scene></SceneSet>");
    BeginRun();
    m_boxes.QueueAnswer(platform::ui::kIdYes);
    ASSERT_TRUE(m_publisher.PublishSounds());
    EXPECT_EQ(m_publisher.GetPublishedName("s.wav"), "Sound/s.wav");
    // The same document again, this time answered with No: the step returns false before it
    // reaches the second scene.
    BeginRun();
    m_boxes.QueueAnswer(platform::ui::kIdNo);
    EXPECT_FALSE(m_publisher.PublishSounds());
    EXPECT_EQ(m_publisher.GetPublishedName("s.wav"), "");
    // One question per run; the recorded boxes are kept across BeginRun.
    EXPECT_EQ(Boxes().size(), 2u);
}

TEST_F(PublisherSounds, CancelStopsScenesAndPathsButNotTheMap) {
    SetDocument(
        "<SceneSet><Scene><SceneSound>s.wav</SceneSound><SceneHotspot/></Scene></SceneSet>"
        "<TourPathSet><Path><Sound>path.wav</Sound></Path></TourPathSet>"
        "<Map><MapHotspot><MapHotspotElement><SoundHotspot><SoundFile>map.wav</SoundFile>"
        "</SoundHotspot></MapHotspotElement></MapHotspot></Map>");
    BeginRun();
    // Set after BeginRun and before the step, so the very first scene already sees the cancel. The
    // map's sound is published all the same, and the step returns true.
    m_publisher.SetCancel(true);
    ASSERT_TRUE(m_publisher.PublishSounds());
    EXPECT_EQ(m_publisher.State().publishedReferences, (std::vector<std::string>{"Sound/map.wav"}));
}

// A sound that cannot be read ends the step with a box naming it; no question is asked.
TEST_F(PublisherSounds, AnUnreadableSoundEndsTheStepNamingTheFile) {
    SetDocument(
        "<SceneSet><Scene><SceneSound>s.wav</SceneSound><SceneHotspot/></Scene>"
        "<Scene><SceneSound>path.wav</SceneSound><SceneHotspot/></Scene></SceneSet>");
    BeginRun();
    // The fault is registered under the target path but makes reading the source fail, so the file
    // exists and is not treated as missing.
    m_files.FailSourceFor(platform::fs::Join(m_publisher.State().soundFolder, "s.wav"), EIO);
    EXPECT_FALSE(m_publisher.PublishSounds());
    // Unlike a skipped close button, this failure keeps its code in the state after the step has
    // returned.
    EXPECT_EQ(m_publisher.State().errorCode, 5);
    ASSERT_EQ(Boxes().size(), 1u);
    // The text opens with the same words as the missing file question; the ending and the caption
    // set the two apart.
    EXPECT_EQ(Boxes()[0].text,
              platform::resources::LoadString(res::kStrPublishMissingBefore) +
                  ShownPath(Project("s.wav")) +
                  platform::resources::LoadString(res::kStrPublishSoundUnreadableAfter));
    EXPECT_EQ(Boxes()[0].caption,
              platform::resources::LoadString(res::kStrPublishSoundUnreadableCaption));
    EXPECT_EQ(Boxes()[0].flags & platform::ui::kMbIconMask, platform::ui::kMbIconError);
    EXPECT_EQ(m_publisher.GetPublishedName("path.wav"), "");
}

}  // namespace
