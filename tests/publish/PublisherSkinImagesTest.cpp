/*
 * Drives PublishSkinImages with small XML documents and checks which pictures reach the skin and
 * resource output folders, under which names and in which order. A test writes its source files,
 * sets the document, calls BeginRun and then the step, and reads the outcome from the publisher's
 * State(), the recorded message boxes and the progress sink. Files made by the fixture helpers
 * hold text built from their own names, so a copy shows which source it came from. Write faults
 * are injected by target path, and answers to boxes are queued before the step runs.
 */
#include "tests/publish/PublishDocuments.h"
#include "tests/publish/PublishFixture.h"

#include "core/UserPaths.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/imaging/Image.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

#include <cerrno>

namespace {

using platform::fs::Join;
using pubdoc::ButtonXml;
using pubdoc::HotspotRecordXml;
using pubdoc::SkinXml;

// Keeps two sets of sources apart: pictures named by the document go to the project folder, the
// program's own ones to "resource" below the program folder. The sink is attached in the
// constructor, so progress is recorded without further setup in a test.
class PublisherSkinImages : public pubtest::PublishTest {
protected:
    PublisherSkinImages() { m_publisher.SetProgressSink(&m_sink); }
    // The content is "f " plus the name as given, so sub\mask.gif and mask.gif stay
    // distinguishable once both lie in the skin folder.
    void Files(std::initializer_list<const char*> names) {
        for (const char* name : names) pubtest::WriteText(Project(name), std::string("f ") + name);
    }
    // The "program " prefix tells these from project files. They are what a picture set to
    // _defaultvalue_ can resolve to, as compass.gif does for the CompassImage below.
    void Fallbacks() {
        for (const char* name : {"waiting.gif", "compass.gif", "navigate_help.gif", "close_up.gif",
                                 "close_dwn.gif", "close_ovr.gif"}) {
            pubtest::WriteText(Resource(name), std::string("program ") + name);
        }
    }
    std::string Resource(const std::string& name) const {
        return Join(Join(m_programFolder, "resource"), name);
    }
    // Reads the skin folder from the publisher's state at each call, so the tests use it only
    // after BeginRun has set up the run.
    std::string Skin(const std::string& name) const {
        return Join(m_publisher.State().skinFolder, name);
    }
    pubdoc::RecordingSink m_sink;
};

// One control of every kind that has pictures, in an order that shows which member publishes
// first: numbered variants and shared sources follow the step's order.
TEST_F(PublisherSkinImages, PublishesEveryKindsPicturesInTheStepsOrder) {
    // The sub folder allows a second mask.gif, which has to get a name of its own in the flat skin
    // folder.
    platform::fs::CreateFolder(Project("sub"));
    pubtest::WriteBmp(Project("Back Ground.bmp"), 6, 4);
    Files({"hbar.gif",  "hmo.gif",       "hmd.gif",  "vbar.gif",   "vmo.gif",  "vmd.gif",
           "mask.gif",  "map.jpg",       "mt.gif",   "mtmo.gif",   "mtmd.gif", "logo.png",
           "cb.gif",    "cbmo.gif",      "cbmd.gif", "b1.gif",     "b1mo.gif", "b1md.gif",
           "b2.gif",    "m.gif",         "mmo.gif",  "mmd.gif",    "b3.gif",   "help.gif",
           "agent.jpg", "sub\\mask.gif", "sh.gif",   "myclose.gif"});
    Fallbacks();
    pubdoc::WindowXml window;
    window.backImage = "Back Ground.bmp";
    // Index 1 holds the hmo and vmo pictures and index 2 the hmd and vmd ones, yet the step
    // publishes index 2 before index 1. The expected list below relies on this.
    window.hBar[0] = "hbar.gif", window.hBar[1] = "hmo.gif", window.hBar[2] = "hmd.gif";
    window.vBar[0] = "vbar.gif", window.vBar[1] = "vmo.gif", window.vBar[2] = "vmd.gif";
    pubdoc::AppletOptionXml options;
    // With custApplet set, the step also publishes the close buttons. Here the up picture keeps
    // its default and comes from the program, the over picture is the project's own, and the empty
    // down picture gives no entry.
    options.custApplet = true;
    options.closeOver = "myclose.gif";
    options.closeDown = "";
    // Two buttons carry this same text. The one made with 18 publishes the three movies; the one
    // made with 3 adds none to the list.
    const std::string movies =
        "<ImageMovie>m.gif</ImageMovie><MOImageMovie>mmo.gif</MOImageMovie>"
        "<MDImageMovie>mmd.gif</MDImageMovie>";
    // The skin's empty Map element is the point where the map's file and its hotspot pictures are
    // published, so they come before logo.png although their XML stands near the end. help.gif
    // exists but is not expected, while the _defaultvalue_ in the same place of button 14 brings
    // in navigate_help.gif. shown.jpg has no file, and since no box may appear, the step must not
    // look for it.
    SetDocument(
        SkinXml({window.ToXml(),
                 "<Viewer><Position><X>10</X><Y>20</Y></Position><Size><Width>400</Width>"
                 "<Height>300</Height></Size><MaskImage>mask.gif</MaskImage></Viewer>",
                 "<Map/>", "<ImageSet><Image>logo.png</Image></ImageSet>", "<Listbox/>",
                 "<Combobox><ButtonImage><Image>cb.gif</Image><MOImage>cbmo.gif</MOImage>"
                 "<MDImage>cbmd.gif</MDImage></ButtonImage></Combobox>",
                 ButtonXml(14, "b1.gif", "b1mo.gif", "b1md.gif", "_defaultvalue_"),
                 ButtonXml(18, "b2.gif", "", "_defaultvalue_", "help.gif", movies),
                 ButtonXml(3, "b3.gif", "B1.GIF", "", "help.gif", movies),
                 "<Thumbnail><ElementWidth>80</ElementWidth><ElementHeight>60</ElementHeight>"
                 "</Thumbnail>",
                 "<AgentInfo><AgentImage>agent.jpg</AgentImage></AgentInfo>",
                 "<LabelSet><Text>no pictures</Text></LabelSet>"}) +
        "<SceneSet><Scene><SceneHotspot><SceneHotspotElement><ImageHotspot>" +
        HotspotRecordXml("sh.gif", "sub\\mask.gif", "") +
        "<Image>shown.jpg</Image></ImageHotspot></SceneHotspotElement></SceneHotspot></Scene>"
        "</SceneSet><Map><FilePath>map.jpg</FilePath><MapHotspot><MapHotspotElement>"
        "<TourHotspot>" +
        HotspotRecordXml("mt.gif", "mtmo.gif", "mtmd.gif") +
        "</TourHotspot></MapHotspotElement><MapHotspotElement><CompassHotspot><CompassImage>"
        "_defaultvalue_</CompassImage></CompassHotspot></MapHotspotElement></MapHotspot></Map>" +
        options.ToXml());
    BeginRun();
    ASSERT_TRUE(m_publisher.PublishSkinImages());
    EXPECT_TRUE(Boxes().empty());

    // Pairs of source and published reference. Project pictures keep the source text of the
    // document, program pictures carry their full path. B1.GIF of the third button has no entry,
    // because b1.gif is already published and letter case does not count. sub\mask.gif becomes
    // mask_1.gif, since mask.gif is taken by the viewer's mask.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Back Ground.bmp", "Skin/Back_Ground.jpg"},
        {Resource("waiting.gif"), "Skin/waiting.gif"},
        {"hbar.gif", "Skin/hbar.gif"},
        {"hmd.gif", "Skin/hmd.gif"},
        {"hmo.gif", "Skin/hmo.gif"},
        {"vbar.gif", "Skin/vbar.gif"},
        {"vmd.gif", "Skin/vmd.gif"},
        {"vmo.gif", "Skin/vmo.gif"},
        {"mask.gif", "Skin/mask.gif"},
        {"map.jpg", "Skin/map.jpg"},
        {"mt.gif", "Skin/mt.gif"},
        {"mtmo.gif", "Skin/mtmo.gif"},
        {"mtmd.gif", "Skin/mtmd.gif"},
        {Resource("compass.gif"), "Skin/compass.gif"},
        {"logo.png", "Skin/logo.png"},
        {"cb.gif", "Skin/cb.gif"},
        {"cbmd.gif", "Skin/cbmd.gif"},
        {"cbmo.gif", "Skin/cbmo.gif"},
        {"b1.gif", "Skin/b1.gif"},
        {"b1mo.gif", "Skin/b1mo.gif"},
        {"b1md.gif", "Skin/b1md.gif"},
        {Resource("navigate_help.gif"), "Skin/navigate_help.gif"},
        {"b2.gif", "Skin/b2.gif"},
        {"m.gif", "Skin/m.gif"},
        {"mmo.gif", "Skin/mmo.gif"},
        {"mmd.gif", "Skin/mmd.gif"},
        {"b3.gif", "Skin/b3.gif"},
        {"agent.jpg", "Skin/agent.jpg"},
        {"sh.gif", "Skin/sh.gif"},
        {"sub\\mask.gif", "Skin/mask_1.gif"},
        {Resource("close_up.gif"), "Resource/close_up.gif"},
        {"myclose.gif", "Resource/myclose.gif"}};
    std::vector<std::pair<std::string, std::string>> published;
    // The two lists run in parallel: entry i of one belongs to entry i of the other.
    for (std::size_t i = 0; i < m_publisher.State().publishedSources.size(); ++i) {
        published.emplace_back(m_publisher.State().publishedSources[i],
                               m_publisher.State().publishedReferences[i]);
    }
    EXPECT_EQ(published, expected);
    // The lookup ignores letter case too, so a document that spells the name differently still
    // finds the one published file.
    EXPECT_EQ(m_publisher.GetPublishedName("B1.GIF"), "Skin/b1.gif");

    // The names alone would not show a mix-up of the two masks or of program and project files;
    // the contents do.
    EXPECT_EQ(platform::fs::ReadTextFile(Skin("mask_1.gif")), "f sub\\mask.gif");
    EXPECT_EQ(platform::fs::ReadTextFile(Skin("waiting.gif")), "program waiting.gif");
    EXPECT_EQ(
        platform::fs::ReadTextFile(Join(m_publisher.State().resourceOutputFolder, "myclose.gif")),
        "f myclose.gif");
    // A BMP is re-encoded rather than copied: the extension becomes .jpg, the space an underscore,
    // and the size stays 6 x 4.
    const auto jpeg = platform::fs::ReadFile(Skin("Back_Ground.jpg"));
    ASSERT_TRUE(jpeg);
    const auto decoded = platform::imaging::Decode(*jpeg);
    EXPECT_EQ(decoded.pixels.Width(), 6);
    EXPECT_EQ(decoded.pixels.Height(), 4);

    const CPublishState& state = m_publisher.State();
    // Right and bottom are edges, not sizes: 10 + 400 = 410 and 20 + 300 = 320.
    EXPECT_EQ((std::vector<int>{state.viewerLeft, state.viewerTop, state.viewerRight,
                                state.viewerBottom}),
              (std::vector<int>{10, 20, 410, 320}));
    EXPECT_EQ(state.thumbnailWidth, 80);
    EXPECT_EQ(state.thumbnailHeight, 60);
    // Twelve elements: trunc(i x 20 / 12 + 5).
    EXPECT_EQ(m_sink.Percents(), (std::vector<int>{5, 6, 8, 10, 11, 13, 15, 16, 18, 20, 21, 23}));
    EXPECT_EQ(m_sink.reports[0].second,
              platform::resources::LoadString(res::kStrPublishSkinImages));

    // The skin archive packs exactly the skin folder's files of this run.
    ASSERT_EQ(m_publisher.WriteTextFile(state.configPath, "iniversion = 1.25\r\n",
                                        CPublisher::Scramble::No),
              0);
    ASSERT_TRUE(m_publisher.BuildSkinArchive());
    // Of the 32 published pictures 30 go to Skin/ and two to Resource/. Those 30 and the config
    // text written just above make 31.
    EXPECT_EQ(state.skinArchiveItemCount, 31);
}

// Two runs on one publisher: the first records a thumbnail size, the second has no thumbnail, so
// values kept from the earlier run would show.
TEST_F(PublisherSkinImages, WithoutViewerThumbnailOrPopUpNothingIsRecordedOrWrittenThere) {
    Files({"a.gif"});
    SetDocument(SkinXml({pubdoc::WindowXml{}.ToXml(),
                         "<Thumbnail><ElementWidth>80</ElementWidth><ElementHeight>60</"
                         "ElementHeight></Thumbnail>"}));
    Fallbacks();
    BeginRun();
    ASSERT_TRUE(m_publisher.PublishSkinImages());
    EXPECT_EQ(m_publisher.State().thumbnailWidth, 80);
    // Two elements share the 20 points: 0 x 20 / 2 + 5 = 5 and 1 x 20 / 2 + 5 = 15.
    EXPECT_EQ(m_sink.Percents(), (std::vector<int>{5, 15}));

    pubdoc::WindowXml window;
    // An empty name means no picture, unlike the default, which falls back to the program's
    // waiting.gif.
    window.waitingImage = "";
    window.backImage = "a.gif";
    SetDocument(SkinXml({window.ToXml()}) + pubdoc::AppletOptionXml{}.ToXml());
    BeginRun();
    ASSERT_TRUE(m_publisher.PublishSkinImages());
    const CPublishState& state = m_publisher.State();
    // -1 marks a value the document did not give. The parentheses in vector<int>(6, -1) matter:
    // they make six times -1, where braces would make the two values 6 and -1.
    EXPECT_EQ((std::vector<int>{state.viewerLeft, state.viewerTop, state.viewerRight,
                                state.viewerBottom, state.thumbnailWidth, state.thumbnailHeight}),
              (std::vector<int>(6, -1)));
    EXPECT_EQ(state.publishedReferences, (std::vector<std::string>{"Skin/a.gif"}));
    // Without custApplet the folder for the close buttons is not even created.
    EXPECT_FALSE(platform::fs::FolderExists(state.resourceOutputFolder));
}

TEST_F(PublisherSkinImages, ThreeElementsReportFiveElevenEighteen) {
    SetDocument(SkinXml({pubdoc::WindowXml{}.ToXml(), "<Listbox/>", "<Statusbar/>"}));
    Fallbacks();
    BeginRun();
    ASSERT_TRUE(m_publisher.PublishSkinImages());
    // 1 x 20 / 3 + 5 = 11.67 and 2 x 20 / 3 + 5 = 18.33, both cut down rather than rounded.
    EXPECT_EQ(m_sink.Percents(), (std::vector<int>{5, 11, 18}));
}

TEST_F(PublisherSkinImages, CancelInTheSkinPassSkipsSceneHotspotsAndCloseButtons) {
    Files({"a.gif", "b.gif", "sh.gif"});
    Fallbacks();
    pubdoc::AppletOptionXml options;
    // Without this the close buttons would be absent anyway and the test would not show that the
    // cancel skipped them.
    options.custApplet = true;
    SetDocument(SkinXml({ButtonXml(1, "a.gif", "", ""), ButtonXml(1, "b.gif", "", "")}) +
                "<SceneSet><Scene><SceneHotspot><SceneHotspotElement><UrlHotspot>" +
                HotspotRecordXml("sh.gif", "", "") +
                "</UrlHotspot></SceneHotspotElement></SceneHotspot></Scene></SceneSet>" +
                options.ToXml());
    BeginRun();
    // Cancels from inside the first progress report. The element being handled is still finished,
    // so a.gif is published, but b.gif is not.
    m_sink.onReport = [this](int count) {
        if (count == 1) m_publisher.SetCancel(true);
    };
    // A cancel is not a failure: the step returns true and leaves the rest undone.
    EXPECT_TRUE(m_publisher.PublishSkinImages());
    EXPECT_EQ(m_sink.Percents(), (std::vector<int>{5}));
    EXPECT_EQ(m_publisher.State().publishedReferences, (std::vector<std::string>{"Skin/a.gif"}));
}

TEST_F(PublisherSkinImages, MissingImageAsksAndYesPublishesTheRest) {
    Files({"b.gif"});
    SetDocument(SkinXml({ButtonXml(1, "gone.gif", "b.gif", "")}));
    BeginRun();
    // The answer has to be queued before the step, which asks its question while it runs.
    m_boxes.QueueAnswer(platform::ui::kIdYes);
    ASSERT_TRUE(m_publisher.PublishSkinImages());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, platform::resources::LoadString(res::kStrPublishMissingBefore) +
                                   ShownPath(Project("gone.gif")) +
                                   platform::resources::LoadString(res::kStrPublishMissingAfter));
    // The mask keeps the button set and the icon and ignores higher flag bits.
    EXPECT_EQ(Boxes()[0].flags & 0xFF, platform::ui::kMbYesNo | platform::ui::kMbIconQuestion);
    EXPECT_EQ(m_publisher.State().publishedReferences, (std::vector<std::string>{"Skin/b.gif"}));

    // The second run starts with an empty published list. No ends the step at gone.gif, so b.gif
    // of the same button is not reached.
    BeginRun();
    m_boxes.QueueAnswer(platform::ui::kIdNo);
    EXPECT_FALSE(m_publisher.PublishSkinImages());
    EXPECT_TRUE(m_publisher.State().publishedReferences.empty());
}

// One fault on the first picture of a button whose second picture is sound. goesOnAfterYes is both
// the expected return value and whether the second picture gets published; a false namesTarget
// only leaves the text unchecked.
struct SkinFaultCase {
    const char* name;
    int errorNumber;  // 0: the source is an undecodable BMP
    unsigned captionId;
    bool namesTarget;
    bool goesOnAfterYes;
};
class FailedSkinImage : public PublisherSkinImages,
                        public ::testing::WithParamInterface<SkinFaultCase> {};
TEST_P(FailedSkinImage, IsReportedByItsCodeAndNeverPublished) {
    const SkinFaultCase& c = GetParam();
    Files({"b.gif"});
    std::string source = "a.gif";
    if (c.errorNumber == 0) {
        source = "a.bmp";
        pubtest::WriteText(Project(source), "BM and nothing of a picture");
    } else {
        Files({"a.gif"});
    }
    SetDocument(SkinXml({ButtonXml(1, source, "b.gif", "")}));
    BeginRun();
    // In the undecodable case the source is a.bmp, so this entry for a.gif concerns no file of the
    // run. In the others the write of a.gif fails with the given error.
    m_files.FailTarget(Skin("a.gif"), c.errorNumber);
    // Yes is queued for every case, so a run that still ends shows that the fault leaves no choice
    // to go on.
    m_boxes.QueueAnswer(platform::ui::kIdYes);
    EXPECT_EQ(m_publisher.PublishSkinImages(), c.goesOnAfterYes);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, platform::resources::LoadString(c.captionId));
    if (c.namesTarget) {
        EXPECT_NE(Boxes()[0].text.find(ShownPath(Skin("a.gif"))), std::string::npos)
            << Boxes()[0].text;
    }
    // An empty name means the source was not published.
    EXPECT_EQ(m_publisher.GetPublishedName(source), "");
    EXPECT_EQ(m_publisher.GetPublishedName("b.gif"), c.goesOnAfterYes ? "Skin/b.gif" : "");
}
// Only the unreadable source lets the run continue. The three write errors end the step, each
// under its own caption.
INSTANTIATE_TEST_SUITE_P(
    Faults, FailedSkinImage,
    ::testing::Values(
        SkinFaultCase{"undecodable_bmp", 0, res::kStrPublishUnreadableCaption, false, true},
        SkinFaultCase{"disk_full", ENOSPC, res::kStrPublishDiskFullCaption, false, false},
        SkinFaultCase{"in_use", EBUSY, res::kStrPublishInUseCaption, true, false},
        SkinFaultCase{"write_failed", EACCES, res::kStrPublishWriteFailedCaption, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Close buttons fail quietly: here the up picture cannot be written and the down picture does not
// exist, yet the over picture is published and the step succeeds.
TEST_F(PublisherSkinImages, FailedCloseButtonsAreSkippedWithoutABoxOrALeftOverCode) {
    Fallbacks();
    pubdoc::AppletOptionXml options;
    options.custApplet = true;
    options.closeDown = "gone.gif";
    SetDocument(SkinXml({}) + options.ToXml());
    BeginRun();
    m_files.FailTarget(Join(m_publisher.State().resourceOutputFolder, "close_up.gif"), EIO);
    ASSERT_TRUE(m_publisher.PublishSkinImages());
    EXPECT_TRUE(Boxes().empty());
    // The failed write must not leave its code in the state, where it would look like an error of
    // the whole step.
    EXPECT_EQ(m_publisher.State().errorCode, 0);
    EXPECT_EQ(m_publisher.State().publishedReferences,
              (std::vector<std::string>{"Resource/close_ovr.gif"}));
}

}  // namespace
