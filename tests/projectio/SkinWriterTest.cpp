// The skin writer: a stand-alone skin against a hand-written golden file, gathering the skin's
// files into the resource folder (numbered clashes, reuse, missing files, failed copies), what a
// project keeps that a skin file does not, and the preview picture.

#include "projectio/SkinWriter.h"

#include "projectio/ProjectFiles.h"

#include "document/skin/CSkinElementType.h"
#include "model/skin/CAgentInfoControl.h"
#include "model/skin/CButtonControl.h"
#include "model/skin/CComboboxControl.h"
#include "model/skin/CImageControl.h"
#include "model/skin/CMapControl.h"
#include "model/skin/CTextLinkControl.h"
#include "model/skin/CViewerControl.h"
#include "platform/imaging/Image.h"
#include "platform/xml/Exceptions.h"
#include "projectio/ProjectFiles.h"
#include "tests/projectio/support/WriterTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using writertest::EntryNames;
using writertest::ModelFixture;
using writertest::ReadText;

// The ids are cast to int so that they compare with the stringId values NoticeIds() gathers.
constexpr int kMissingNotice = static_cast<int>(res::kStrSkinFilesMissing);
constexpr int kPreviewNotice = static_cast<int>(res::kStrSkinPreviewNotWritten);

// Adds skin builders to the shared writer fixture. The document is built over the fixture's
// project, so a control added to project.GetSkinControls() is part of the skin that the next save
// of the document writes.
class SkinWriter : public writertest::WriterTest {
protected:
    // The project's list takes over the button, and the reference returned points at the list's
    // object. Reopening a skin replaces the list's controls, so fetch the button from the list
    // again after OpenSkinFile.
    CButtonControl& AddButton() {
        auto button = std::make_unique<CButtonControl>();
        button->SetKind(3);
        return static_cast<CButtonControl&>(project.GetSkinControls().Add(std::move(button)));
    }
    // Keeps the order and the repeats, so a comparison with a vector also checks how often a
    // notice was given. Findings gather over several saves and openings until the test clears
    // them.
    std::vector<int> NoticeIds() const {
        std::vector<int> ids;
        for (const CFileNotice& notice : document.GetFindings().notices)
            ids.push_back(notice.stringId);
        return ids;
    }
    // The window is stored as element 0 of the skin. The project's controls follow from element 1,
    // in the order they were added.
    CWindowControlType Window(const CSkinType& skin) const {
        return skin.GetSkinElementAt(0).GetWindow();
    }

    // The skin of the golden file blue.sk, written to skins\blue.sk.
    void MakeBlueSkin() {
        // The values set below must agree with the golden file blue.sk: a change to one of them
        // needs the same change there.
        CWindowControl& window = document.GetWindowControl();
        window.InitNew();
        window.SetBackImage(Place(ModelFixture("pic_7x4.jpg"), "art\\back.jpg"));

        CButtonControl& button = AddButton();
        button.SetRect(150, 260, 80, 24);
        button.SetText("Next");
        button.SetTextAlign(6);
        button.SetFont(CFontInfo());
        button.SetColor(0x000080);
        button.SetHint("Go on");
        button.SetHintColor(0xE1FFFF);
        button.SetImage(Place(ModelFixture("pic_5x3.png"), "art\\next.png"));
        // The button covers the three forms an image value can take: a real file, the marker for
        // the built-in default picture, and an empty string for no picture. The marker and the
        // empty string have no file to copy.
        button.SetMOImage(DefaultImage());
        button.SetMDImage("");
        button.SetHelpFile(File("help\\next.htm"));  // not there
        button.SetHref("http://example.com");
        button.SetTarget("_self");
        button.SetTourPath("Evening");
        // This picture is not created either. A skin file stores an empty link image, so the path
        // does not reach blue.sk.
        button.SetLinkImage(File("img\\hall.jpg"));
        button.SetButtonEffect(false);
        button.SetSpeed(40);
        button.SetTextMovie("Next movie");
        button.SetHintMovie("Hint movie");
        button.SetImageMovie(DefaultImage());
        button.SetMOImageMovie(DefaultImage());
        button.SetMDImageMovie("");

        auto link = std::make_unique<CTextLinkControl>();
        link->SetRect(10, 250, 100, 20);
        link->SetText("Visit");
        link->SetTextAlign(0);
        link->SetTextFont(CFontInfo());
        link->SetTextColor(0x0000FF);
        link->SetTextMOColor(0x00FF00);
        link->SetTextMDColor(0xFF0000);
        link->SetLinkBehavior(1);
        link->SetActionImagePath(File("img\\hall.jpg"));
        link->SetTargetKind(2);
        link->SetHref("http://example.com/visit");
        link->SetActionKind(1);
        project.GetSkinControls().Add(std::move(link));
    }
};

// Runs a whole skin save: the text of the .sk file, the resource folder beside it, the notice for
// the missing help file and the preview. The save makes skins\blue itself, taking the name from
// blue.sk.
TEST_F(SkinWriter, WritesTheGoldenSkinFileWithItsFilesAndPreview) {
    MakeBlueSkin();
    platform::fs::CreateFolder(File("skins"));
    const std::string path = File("skins\\blue.sk");
    projectio::SaveSkinFile(path, document);
    EXPECT_EQ(ReadText(path), ReadText(writertest::WriterFixture("blue.sk")));
    // The full listing also shows what must not be there: no entry for the missing next.htm and
    // none for the default images.
    EXPECT_EQ(EntryNames(File("skins\\blue")),
              (std::vector<std::string>{"_PREVIEW.SKP", "back.jpg", "next.png"}));
    EXPECT_EQ(NoticeIds(), std::vector<int>{kMissingNotice});

    // The preview is a JPEG of the window's size.
    const auto bytes = platform::fs::ReadFile(File("skins\\blue\\_PREVIEW.SKP"));
    // Stops the test here when the preview is missing, since the next line dereferences the
    // optional.
    ASSERT_TRUE(bytes.has_value());
    const platform::imaging::Image preview = platform::imaging::Decode(*bytes);
    EXPECT_EQ(preview.format, platform::imaging::Format::Jpeg);
    EXPECT_EQ(preview.pixels.Width(), 400);
    EXPECT_EQ(preview.pixels.Height(), 300);

    // A second save copies nothing and writes the same bytes.
    const std::string first = ReadText(path);
    // The controls still name the pictures under art, so the save has to recognise the copies it
    // made before. Otherwise back.jpg would clash with its own copy and a back1.jpg would appear.
    projectio::SaveSkinFile(path, document);
    EXPECT_EQ(ReadText(path), first);
    EXPECT_EQ(EntryNames(File("skins\\blue")),
              (std::vector<std::string>{"_PREVIEW.SKP", "back.jpg", "next.png"}));
}

TEST_F(SkinWriter, ATitleHoldingCrLfReopensAsItselfAndSavesToTheSameBytes) {
    MakeBlueSkin();
    // The golden skin's help file is missing on purpose; reopened, it would be dropped.
    static_cast<CButtonControl*>(project.GetSkinControls().GetAt(0))->SetHelpFile(DefaultImage());
    // The title holds a CR LF pair and a lone CR at its end. XML's line-end rules turn both into a
    // plain LF when they stand raw in the text, so the title comes back unchanged only if the CR
    // is written in an escaped form.
    document.GetWindowControl().SetTitle("Harbour\r\npier\r");
    platform::fs::CreateFolder(File("skins"));
    const std::string path = File("skins\\blue.sk");
    projectio::SaveSkinFile(path, document);
    const std::string first = ReadText(path);

    CFigureList replaced = projectio::OpenSkinFile(path, document, File("tour.vtp"));
    // Equal bytes alone would not prove this: a title that lost its CRs in the first save would be
    // written the same way again in the second.
    EXPECT_EQ(document.GetWindowControl().GetTitle(), "Harbour\r\npier\r");
    projectio::SaveSkinFile(path, document);
    EXPECT_EQ(ReadText(path), first);
}

// Follows files into the resource folder of a project. The folder takes the project's file name
// without its last extension, so my.tour.vtp gathers into my.tour and not into my.
TEST_F(SkinWriter, GathersFilesIntoTheFolderNamedAfterTheFile) {
    CWindowControl& window = document.GetWindowControl();
    // Three different files called back.jpg, one of them twice, one already in the folder, the
    // default image, no file, and one that is not there.
    window.SetBackImage(Place(ModelFixture("pic_7x4.jpg"), "a\\back.jpg"));
    window.SetHScrollbarImage(Place(ModelFixture("prog_4x4.jpg"), "b\\back.jpg"));
    // By now back.jpg and back1.jpg are both taken by other pictures. The second clash appends 2
    // to back1, which gives back12.jpg for the third file, not back2.jpg.
    window.SetHScrollbarMOImage(Place(ModelFixture("pic_5x3.png"), "c\\back.jpg"));
    // The same file as the background picture, so it shares that copy's name and takes no number.
    window.SetHScrollbarMDImage(File("a\\back.jpg"));
    // This file already lies in the resource folder, so it is referred to where it is and gets no
    // second copy.
    window.SetVScrollbarImage(Place(ModelFixture("pic_6x2.gif"), "my.tour\\bar.gif"));
    window.SetVScrollbarMOImage(DefaultImage());
    window.SetVScrollbarMDImage("");
    // For a project file a missing picture keeps its own place relative to the project,
    // .\gone\wait.gif. A skin file names it inside the resource folder instead, as the
    // SkinMissingFiles cases show.
    window.SetWaitingImage(File("gone\\wait.gif"));

    // The returned skin holds the values as they are stored, so the test reads the references from
    // it and needs no file text.
    const CSkinType skin = projectio::SaveProjectSkin(File("my.tour.vtp"), document,
                                                      projectio::SkinTarget::ProjectFile);
    const CWindowControlType written = Window(skin);
    EXPECT_EQ(written.GetBackImage().GetValue(), ".\\my.tour\\back.jpg");
    EXPECT_EQ(written.GetHScrollbar().GetBarImage().GetValue(), ".\\my.tour\\back1.jpg");
    // Each further clash numbers the name before: a.jpg, a1.jpg, a12.jpg.
    EXPECT_EQ(written.GetHScrollbar().GetMOImage().GetValue(), ".\\my.tour\\back12.jpg");
    EXPECT_EQ(written.GetHScrollbar().GetMDImage().GetValue(), ".\\my.tour\\back.jpg");
    EXPECT_EQ(written.GetVScrollbar().GetBarImage().GetValue(), ".\\my.tour\\bar.gif");
    EXPECT_EQ(written.GetVScrollbar().GetMOImage().GetValue(), "_defaultvalue_");
    EXPECT_EQ(written.GetVScrollbar().GetMDImage().GetValue(), "");
    EXPECT_EQ(written.GetWaitingImagePath().GetValue(), ".\\gone\\wait.gif");
    EXPECT_EQ(NoticeIds(), std::vector<int>{kMissingNotice});

    const std::vector<std::string> gathered{"back.jpg", "back1.jpg", "back12.jpg", "bar.gif"};
    EXPECT_EQ(EntryNames(File("my.tour")), gathered);
    // The names alone would not reveal two swapped copies, so the bytes are compared with the
    // source that each reference stands for.
    EXPECT_TRUE(CompareFiles(File("a\\back.jpg"), File("my.tour\\back.jpg")));
    EXPECT_TRUE(CompareFiles(File("b\\back.jpg"), File("my.tour\\back1.jpg")));
    EXPECT_TRUE(CompareFiles(File("c\\back.jpg"), File("my.tour\\back12.jpg")));
    // Memory keeps the user's own files.
    EXPECT_EQ(window.GetHScrollbarImage(), File("b\\back.jpg"));

    // Memory still names the files in a, b and c, so this save meets the same clashes again. It
    // must match each source to its numbered copy by content, or further numbered files would pile
    // up with each save.
    projectio::SaveProjectSkin(File("my.tour.vtp"), document, projectio::SkinTarget::ProjectFile);
    EXPECT_EQ(EntryNames(File("my.tour")), gathered);
}

// Puts one picture into the file values of several control kinds. Since they all name the same
// source, they must all end up at the single copy .\t\p.png; a value that the gathering skipped
// would still hold the full source path.
TEST_F(SkinWriter, EveryKindGathersItsOwnFileValues) {
    const std::string picture = Place(ModelFixture("pic_5x3.png"), "art\\p.png");
    auto agent = std::make_unique<CAgentInfoControl>();
    agent->SetAgentImage(picture);
    project.GetSkinControls().Add(std::move(agent));
    auto combo = std::make_unique<CComboboxControl>();
    combo->SetButtonImage(picture);
    combo->SetButtonMOImage(DefaultImage());
    // Missing, so the project keeps it as .\art\gone.png.
    combo->SetButtonMDImage(File("art\\gone.png"));
    project.GetSkinControls().Add(std::move(combo));
    auto viewer = std::make_unique<CViewerControl>();
    viewer->SetMaskImage(picture);
    project.GetSkinControls().Add(std::move(viewer));
    // Text and hint movies are texts, not files.
    CButtonControl& button = AddButton();
    // A real picture path is used as the text on purpose: if these two fields were taken for
    // files, the path would be rewritten to .\t\p.png. The image movie set after them is a file
    // and must be rewritten.
    button.SetTextMovie(picture);
    button.SetHintMovie(picture);
    button.SetImageMovie(picture);

    const CSkinType skin =
        projectio::SaveProjectSkin(File("t.vtp"), document, projectio::SkinTarget::ProjectFile);
    const std::string copy = ".\\t\\p.png";
    // Element 0 is the window, so the agent, combobox, viewer and button are elements 1 to 4.
    EXPECT_EQ(skin.GetSkinElementAt(1).GetAgentInfo().GetAgentImage().GetValue(), copy);
    const CButtonImageType images = skin.GetSkinElementAt(2).GetCombobox().GetButtonImage();
    EXPECT_EQ(images.GetImage().GetValue(), copy);
    EXPECT_EQ(images.GetMOImage().GetValue(), "_defaultvalue_");
    EXPECT_EQ(images.GetMDImage().GetValue(), ".\\art\\gone.png");
    EXPECT_EQ(skin.GetSkinElementAt(3).GetViewer().GetMaskImage().GetValue(), copy);
    const CButtonControlType stored = skin.GetSkinElementAt(4).GetButtonSet();
    EXPECT_EQ(stored.GetImageMovie().GetValue(), copy);
    EXPECT_EQ(stored.GetTextMovie().GetValue(), picture);
    EXPECT_EQ(stored.GetHintMovie().GetValue(), picture);
    EXPECT_EQ(EntryNames(File("t")), std::vector<std::string>{"p.png"});
}

// A source that is missing gives a notice and the save goes on, but a source that is there and
// cannot be copied ends the save with an exception.
TEST_F(SkinWriter, AFileThatCannotBeCopiedFailsTheSave) {
    document.GetWindowControl().SetBackImage(Place(ModelFixture("pic_7x4.jpg"), "a\\back.jpg"));
    // The resource folder's name is taken by a file: no copy can be made.
    platform::fs::WriteFileAtomic(File("blue"), "not a folder");
    EXPECT_THROW(projectio::SaveSkinFile(File("blue.sk"), document), platform::fs::IoError);
    // The failed copy leaves no blue.sk, so a skin that refers to files it could not gather does
    // not reach the disk.
    EXPECT_FALSE(platform::fs::FileExists(File("blue.sk")));
}

// One row: the target and the tour path given to the button, then the values expected in the
// stored skin.
struct TargetCase {
    const char* name;
    projectio::SkinTarget target;
    std::string tourPath;  // "" for the localized slide-show name
    std::string storedTourPath;
    std::string storedLinkImage;
    std::string storedHref;
    int storedKind;
};

class SkinTargets : public SkinWriter, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(SkinTargets, AProjectKeepsWhatASkinFileCannotName) {
    const TargetCase& c = GetParam();
    CButtonControl& button = AddButton();
    // The slide-show name depends on the language library that the fixture loads. The table of
    // cases is built before a fixture exists, so it holds an empty string and the name is looked
    // up here.
    button.SetTourPath(c.tourPath.empty()
                           ? platform::resources::LoadString(res::kStrSlideshowPathName)
                           : c.tourPath);
    button.SetLinkImage(File("img\\hall.jpg"));
    auto image = std::make_unique<CImageControl>();
    image->SetImage("");
    image->SetHref("http://example.com");
    // Both kinds are non-zero, so that the skin file's reset to 0 can be told from a value passed
    // through.
    image->SetActionKind(2);
    image->SetTargetKind(1);
    project.GetSkinControls().Add(std::move(image));

    const CSkinType skin = projectio::SaveProjectSkin(File("t.vtp"), document, c.target);
    const CButtonControlType storedButton = skin.GetSkinElementAt(1).GetButtonSet();
    // The localized slide-show name is stored as the language-neutral marker _slideshow_. A skin
    // file falls back to that marker for other paths too: Evening is a path of this project, which
    // another tour need not have.
    EXPECT_EQ(storedButton.GetTourPath().GetValue(), c.storedTourPath);
    EXPECT_EQ(storedButton.GetLinkImage().GetValue(), c.storedLinkImage);
    const CActionType action = skin.GetSkinElementAt(2).GetImageSet().GetAction();
    EXPECT_EQ(action.GetHref().GetValue(), c.storedHref);
    EXPECT_EQ(action.GetKind().GetValue(), c.storedKind);
    // The target kind goes with the action: where the kind is dropped to 0, the target kind is 0
    // as well, otherwise the 1 set above is kept.
    EXPECT_EQ(action.GetTargetKind().GetValue(), c.storedKind == 0 ? 0 : 1);
}

// The name of a row becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Writer, SkinTargets,
    ::testing::Values(TargetCase{"project_slideshow", projectio::SkinTarget::ProjectFile, "",
                                 "_slideshow_", ".\\img\\hall.jpg", "http://example.com", 2},
                      TargetCase{"project_path", projectio::SkinTarget::ProjectFile, "Evening",
                                 "Evening", ".\\img\\hall.jpg", "http://example.com", 2},
                      TargetCase{"skin_file", projectio::SkinTarget::SkinFile, "Evening",
                                 "_slideshow_", "", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkinWriter, ThePreviewShowsTheBackgroundPictureUnstretchedThenTheControls) {
    CWindowControl& window = document.GetWindowControl();
    window.SetWidth(40);
    window.SetHeight(30);
    window.SetBackColor(0x00FF00);
    window.SetBackImage(ModelFixture("pic_7x4.jpg"));
    auto map = std::make_unique<CMapControl>();
    // The map covers x 24 to 37 and y 18 to 27. That leaves the picture (x 16 to 22, y 13 to 16)
    // and the corner pixel (39, 29) uncovered, so the checks below do not disturb one another.
    map->SetRect(24, 18, 14, 10);
    map->SetBackColor(0xFF0000);
    map->SetBorderColor(0xFF0000);
    project.GetSkinControls().Add(std::move(map));

    // This is the drawn bitmap before it is encoded as a JPEG, so single pixels can be compared
    // exactly.
    const platform::gfx::Bitmap preview = projectio::DrawSkinPreview(document);
    ASSERT_EQ(preview.Width(), 40);
    ASSERT_EQ(preview.Height(), 30);
    const auto bytes = platform::fs::ReadFile(ModelFixture("pic_7x4.jpg"));
    ASSERT_TRUE(bytes.has_value());
    const platform::gfx::Bitmap picture = platform::imaging::Decode(*bytes).pixels;
    // Centred at its own size: (40 - 7) / 2 = 16, (30 - 4) / 2 = 13.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(preview.GetPixel(16 + x, 13 + y), picture.GetPixel(x, y)) << x << "," << y;
    }
    // The pixels just left of the picture's first row and just right of its last row (16 + 7 = 23,
    // 13 + 3 = 16), then the window's far corner. A stretched or tiled picture would cover them.
    EXPECT_EQ(preview.GetPixel(15, 13), 0x00FF00u);
    EXPECT_EQ(preview.GetPixel(23, 16), 0x00FF00u);
    EXPECT_EQ(preview.GetPixel(39, 29), 0x00FF00u);
    // The control lies over the background: its border's corner.
    EXPECT_EQ(preview.GetPixel(24, 18), 0xFF0000u);
}

TEST_F(SkinWriter, APreviewThatCannotBeWrittenIsReportedAndTheSkinIsSaved) {
    // A folder with the preview's name stands in the way, so the picture cannot be written there.
    platform::fs::CreateFolders(File("blue\\_PREVIEW.SKP"));
    projectio::SaveSkinFile(File("blue.sk"), document);
    EXPECT_TRUE(platform::fs::FileExists(File("blue.sk")));
    EXPECT_EQ(NoticeIds(), std::vector<int>{kPreviewNotice});

    // A window without area has no picture either.
    document.GetFindings().Clear();
    // A preview of width 0 has no pixels to encode. The outcome is the same as for the blocked
    // file: the skin is saved and one preview notice is given.
    document.GetWindowControl().SetWidth(0);
    projectio::SaveSkinFile(File("flat.sk"), document);
    EXPECT_TRUE(platform::fs::FileExists(File("flat.sk")));
    EXPECT_FALSE(platform::fs::FileExists(File("flat\\_PREVIEW.SKP")));
    EXPECT_EQ(NoticeIds(), std::vector<int>{kPreviewNotice});
}

// A file the skin names but that is missing is named where its copy would go, inside the
// skin's own folder: reopened, the skin keeps that reference (a reader drops a file outside the
// folder), and saved again it writes the same bytes. The name is its own: a copy of the same
// save or a file already in the folder holding it numbers the missing file's name, as a clash
// numbers a copy, so that the reopened skin never shows another file in its place.
struct MissingCase {
    const char* name;
    // Each button's picture, relative to the test's folder, and the fixture placed there ("" for
    // a picture that is missing).
    std::vector<std::pair<std::string, std::string>> images;
    // Files already in the resource folder skins\blue before the save, with their fixtures.
    std::vector<std::pair<std::string, std::string>> already;
    // The Image reference written for each button, in order.
    std::vector<std::string> written;
};

// Runs each MissingCase on the skin fixture, with its project, document and button helper.
class SkinMissingFiles : public SkinWriter, public ::testing::WithParamInterface<MissingCase> {};

// Collects the text of the Image elements in file order, an empty one as "". The search takes the
// whole tag with both brackets, so MOImage and ImageMovie do not match.
std::vector<std::string> WrittenImages(const std::string& text) {
    std::vector<std::string> images;
    const std::string open = "<Image>", close = "</Image>";
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        // Moves past the opening tag: the value starts here, and the next search must not find the
        // same tag again.
        at += open.size();
        images.push_back(text.substr(at, text.find(close, at) - at));
    }
    return images;
}

// Saves, checks the references, reopens the file into the same document and saves once more. Both
// the reopened controls and the second file text must agree with the first save.
TEST_P(SkinMissingFiles, AMissingFileKeepsAReferenceOfItsOwnThroughReopeningAndSaving) {
    const MissingCase& c = GetParam();
    for (const auto& [name, fixture] : c.images) {
        // A missing picture is just a path; nothing is created for it. Place puts the others under
        // the test's own folder, so blue\btn.png is a source outside the resource folder
        // skins\blue.
        AddButton().SetImage(fixture.empty() ? File(name) : Place(ModelFixture(fixture), name));
    }
    for (const auto& [name, fixture] : c.already)
        Place(ModelFixture(fixture), "skins\\blue\\" + name);
    platform::fs::CreateFolder(File("skins"));
    const std::string path = File("skins\\blue.sk");
    projectio::SaveSkinFile(path, document);
    const std::string first = ReadText(path);
    ASSERT_EQ(WrittenImages(first), c.written) << first;

    CFigureList replaced = projectio::OpenSkinFile(path, document, File("tour.vtp"));
    // One notice from the save and one from the opening. A run gives a single notice however many
    // files are missing, as the case with two missing files shows.
    EXPECT_EQ(NoticeIds(), (std::vector<int>{kMissingNotice, kMissingNotice}));
    // Opening replaces the controls: were the old ones kept, the count would be twice the number
    // of pictures.
    ASSERT_EQ(project.GetSkinControls().GetCount(), static_cast<int>(c.images.size()));
    for (size_t i = 0; i < c.images.size(); ++i) {
        const auto* reopened = dynamic_cast<const CButtonControl*>(
            project.GetSkinControls().GetAt(static_cast<int>(i)));
        ASSERT_NE(reopened, nullptr);
        const std::string& fixture = c.images[i].second;
        if (fixture.empty()) {
            // Still missing, under the name it was written with.
            EXPECT_EQ(reopened->GetImage(), File("skins\\" + c.written[i].substr(2))) << i;
            EXPECT_FALSE(platform::fs::FileExists(reopened->GetImage())) << i;
        } else {
            // Comparing contents shows that the reference leads to the button's own picture and
            // not to another one of the same name.
            EXPECT_TRUE(CompareFiles(reopened->GetImage(), ModelFixture(fixture))) << i;
        }
    }
    // The missing names now lie inside the resource folder already. A reference such as
    // .\blue\btn1.png must be kept as it is, not numbered a second time.
    projectio::SaveSkinFile(path, document);
    EXPECT_EQ(ReadText(path), first);
}

// Names are handed out in button order. With the missing gone\btn.png first, it takes btn.png and
// the copy becomes btn1.png; with the order turned round, the copy takes btn.png. In the last case
// both uses of gone\btn.png share one name, while lost\btn.png gets btn1.png.
INSTANTIATE_TEST_SUITE_P(
    Writer, SkinMissingFiles,
    ::testing::Values(MissingCase{"alone", {{"art\\gone.gif", ""}}, {}, {".\\blue\\gone.gif"}},
                      MissingCase{"before_a_copy_of_its_name",
                                  {{"gone\\btn.png", ""}, {"blue\\btn.png", "pic_5x3.png"}},
                                  {},
                                  {".\\blue\\btn.png", ".\\blue\\btn1.png"}},
                      MissingCase{"after_a_copy_of_its_name",
                                  {{"blue\\btn.png", "pic_5x3.png"}, {"gone\\btn.png", ""}},
                                  {},
                                  {".\\blue\\btn.png", ".\\blue\\btn1.png"}},
                      MissingCase{"named_like_a_file_already_in_the_folder",
                                  {{"gone\\btn.png", ""}},
                                  {{"btn.png", "pic_6x2.gif"}},
                                  {".\\blue\\btn1.png"}},
                      MissingCase{
                          "two_missing_files_of_one_name_and_one_twice",
                          {{"gone\\btn.png", ""}, {"lost\\btn.png", ""}, {"gone\\btn.png", ""}},
                          {},
                          {".\\blue\\btn.png", ".\\blue\\btn1.png", ".\\blue\\btn.png"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkinWriter, AFailedSkinSaveLeavesTheOldFile) {
    platform::fs::WriteFileAtomic(File("blue.sk"), "old bytes");
    // XML 1.0 does not allow the character U+0002, so writing the title throws. The escape ends at
    // the t because that is no hex digit; a following letter from a to f would become part of it.
    document.GetWindowControl().SetTitle("bad\x02title");
    EXPECT_THROW(projectio::SaveSkinFile(File("blue.sk"), document), platform::xml::CXmlException);
    EXPECT_EQ(ReadText(File("blue.sk")), "old bytes");
    // No half-written or temporary file is left beside blue.sk. The resource folder stays behind
    // after the failure, but without a preview or copies in it.
    EXPECT_EQ(EntryNames(folder), (std::vector<std::string>{"blue", "blue.sk"}));
    EXPECT_TRUE(EntryNames(File("blue")).empty());
}

}  // namespace
