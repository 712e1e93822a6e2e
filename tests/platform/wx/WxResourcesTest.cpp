/*
 * Checks what the loaders return from the resource library that is current when they are called,
 * and how they report what it lacks. The current library is shared state: the fixtures note it
 * before a test body runs and put it back afterwards, so a body may install another library or
 * none at all. Toolbars, menus, templates and controls that are missing raise
 * bvwx::MissingResource, while a missing picture is an empty optional. Tests that build windows or
 * bitmaps run only when WxEnvironment has started; the toolbar and popup tests run without that
 * check.
 */
#include "platform/wx/WxResources.h"

#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "tests/model/support/TestBundle.h"
#include "tests/support/TestPaths.h"
#include "tests/support/WxTestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

namespace res = platform::resources;
using bvtest::WxEnvironment;

// Installs tests/fixtures/platform/resources/toolbar.dll as the current library.
class WxResourcesToolbar : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before the fixture's own library goes in. The shared pointer also keeps the earlier
        // library alive while the test has another one installed.
        m_previous = res::CurrentResourceLibrary();
        res::SetCurrentResourceLibrary(res::ResourceLibrary::Open(
            platform::fs::FromNative(bvtest::FixturesDir() + "/platform/resources/toolbar.dll")));
    }
    void TearDown() override { res::SetCurrentResourceLibrary(m_previous); }

private:
    std::shared_ptr<const res::ResourceLibrary> m_previous;
};

TEST_F(WxResourcesToolbar, EntriesKeepTheTemplateOrderAndTheProgramsIds) {
    const std::vector<bvwx::ToolbarEntry> entries = bvwx::LoadToolbarEntries(40);
    // Fatal, because the checks below index up to entries[2] and would read past the end of a
    // shorter vector.
    ASSERT_EQ(entries.size(), 3u) << "the toolbar named 40, not the menu bar or toolbar 41";
    EXPECT_EQ(entries[0].id, 32820) << "ids come unshifted; only the toolkit sees them shifted";
    EXPECT_EQ(entries[0].tip, "Skin design");
    EXPECT_EQ(entries[1].id, 0) << "a separator";
    EXPECT_EQ(entries[2].id, 101);
    EXPECT_EQ(entries[2].tip, "");
}

TEST_F(WxResourcesToolbar, WhatTheLibraryLacksIsAMissingResource) {
    wxLogNull quiet;  // the toolkit logs the broken template as well
    // The three causes share one exception type, so a caller cannot tell them apart by catching.
    // The id streamed at the end says which round of the loop failed.
    for (unsigned id : {41u /* no toolbar */, 42u /* does not parse */, 43u /* absent */}) {
        EXPECT_THROW(bvwx::LoadToolbarEntries(id), bvwx::MissingResource) << id;
    }
    // Id 40 loads in the test above, so with the library taken away the exception can only come
    // from its absence. TearDown puts the earlier library back, not this null.
    res::SetCurrentResourceLibrary(nullptr);
    EXPECT_THROW(bvwx::LoadToolbarEntries(40), bvwx::MissingResource) << "no library at all";
}

// Installs tests/fixtures/platform/resources/popup.dll as the current library.
class WxResourcesPopup : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = res::CurrentResourceLibrary();
        res::SetCurrentResourceLibrary(res::ResourceLibrary::Open(
            platform::fs::FromNative(bvtest::FixturesDir() + "/platform/resources/popup.dll")));
    }
    void TearDown() override { res::SetCurrentResourceLibrary(m_previous); }

private:
    std::shared_ptr<const res::ResourceLibrary> m_previous;
};

TEST_F(WxResourcesPopup, FirstSubmenuOfTheNamedMenuInItsOrder) {
    const std::vector<platform::ui::MenuItem> items = bvwx::LoadPopupMenu(50);
    // Fatal for the same reason as in the toolbar test: the items are indexed up to 2 below.
    ASSERT_EQ(items.size(), 3u) << "menu 50's first submenu only";
    EXPECT_EQ(items[0].id, 32832) << "ids come unshifted";
    EXPECT_EQ(items[0].text, "&Sphere \xc3\xa9") << "UTF-8 as the library holds it";
    EXPECT_TRUE(items[0].enabled);
    EXPECT_EQ(items[1].id, 0);
    EXPECT_TRUE(items[1].text.empty()) << "a separator";
    EXPECT_EQ(items[2].id, 101);
    // Disabled and checked are separate flags: item 101 is greyed out without being ticked, while
    // item 0 shows the enabled side.
    EXPECT_FALSE(items[2].enabled);
    EXPECT_FALSE(items[2].checked);
}

TEST_F(WxResourcesPopup, MenuWithoutSubmenuOrLibraryIsAMissingResource) {
    // Menu 51 exists but holds no submenu to return, and 52 does not exist. Both raise instead of
    // returning an empty list, so an empty result never has to be interpreted by the caller.
    EXPECT_THROW(bvwx::LoadPopupMenu(51), bvwx::MissingResource) << "no submenu";
    EXPECT_THROW(bvwx::LoadPopupMenu(52), bvwx::MissingResource) << "absent";
    res::SetCurrentResourceLibrary(nullptr);
    EXPECT_THROW(bvwx::LoadPopupMenu(50), bvwx::MissingResource) << "no library at all";
}

// What the language library or a template lacks reaches a boundary as the error root, naming
// the id; there is no code and no path.
struct MissingCase {
    const char* name;
    // Gets the test's frame, whose one child is a plain panel with id 1201. The template case
    // ignores it, as its error does not depend on any window.
    std::function<void(wxWindow& parent)> raise;
    // The whole text, compared exactly, so a change of wording in the loaders has to be made here
    // too.
    const char* message;
};

class MissingResourceAsRoot : public ::testing::TestWithParam<MissingCase> {
protected:
    void SetUp() override { m_previous = res::CurrentResourceLibrary(); }
    void TearDown() override { res::SetCurrentResourceLibrary(m_previous); }

private:
    std::shared_ptr<const res::ResourceLibrary> m_previous;
};

TEST_P(MissingResourceAsRoot, IsCaughtAsTheRootNamingTheId) {
    if (!WxEnvironment::Started()) GTEST_SKIP() << "no display";
    // This is what makes the template case fail. The two control cases fail on the windows made
    // below, whichever library is current.
    res::SetCurrentResourceLibrary(nullptr);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "resources");
    // Serves two cases: 1202 is not found because this is the only child, and 1201 is found but is
    // no wxButton. The frame owns the panel and deletes it with itself.
    new wxPanel(frame, 1201);
    try {
        GetParam().raise(*frame);
        // Records the failure and carries on. FAIL() would return from the test here and leave the
        // frame undestroyed.
        ADD_FAILURE() << "nothing was thrown";
    } catch (const platform::Error& e) {
        // The handler catches the root type by reference, so the thrown object keeps its real type
        // and the cast can still find it.
        EXPECT_NE(dynamic_cast<const bvwx::MissingResource*>(&e), nullptr);
        EXPECT_STREQ(e.what(), GetParam().message);
        EXPECT_EQ(e.Code(), std::nullopt);
        EXPECT_EQ(e.Path(), "");
    }
    frame->Destroy();
}

INSTANTIATE_TEST_SUITE_P(
    Resources, MissingResourceAsRoot,
    ::testing::Values(MissingCase{"template_without_library",
                                  [](wxWindow&) { bvwx::EnsureTemplate(194); },
                                  "template 194 is not in the language library"},
                      MissingCase{"control_not_in_template",
                                  [](wxWindow& parent) { bvwx::Control(parent, 1202); },
                                  "control 1202 is missing from its template"},
                      MissingCase{"control_of_another_kind",
                                  [](wxWindow& parent) { bvwx::Control<wxButton>(parent, 1201); },
                                  "control 1201 has another kind"}),
    [](const auto& info) { return std::string(info.param.name); });

// The colour of a bitmap's top-left pixel as 0xRRGGBB.
unsigned TopLeft(const wxBitmap& bitmap) {
    // A wxBitmap gives no direct access to single pixels, so it is converted first. Red goes to
    // bits 16 to 23, green to 8 to 15 and blue to 0 to 7: (255, 0, 0) gives 255 << 16 = 0xFF0000.
    // The bitmap must be valid and hold at least one pixel.
    const wxImage image = bitmap.ConvertToImage();
    return (unsigned(image.GetRed(0, 0)) << 16) | (unsigned(image.GetGreen(0, 0)) << 8) |
           image.GetBlue(0, 0);
}

// A library whose named picture "FACEU" is a 22 x 20 picture of the colour.
std::shared_ptr<const res::ResourceLibrary> FaceLibrary(platform::gfx::Color colour) {
    // Callers ask for "FACEU" alone; the folder and the extension belong to the entry's name
    // within the library.
    return modeltest::MakeLibrary({}, {{"bitmap/FACEU.png", modeltest::SolidGif(22, 20, colour)}});
}

class WxResourcesPictures : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so the tests of this fixture can make
        // bitmaps and windows without a check of their own.
        if (!WxEnvironment::Started()) GTEST_SKIP() << "no display";
        m_previous = res::CurrentResourceLibrary();
    }
    void TearDown() override { res::SetCurrentResourceLibrary(m_previous); }

private:
    std::shared_ptr<const res::ResourceLibrary> m_previous;
};

TEST_F(WxResourcesPictures, ANamedPictureComesFromTheCurrentLibraryAcrossChanges) {
    // Both libraries stay alive through the loop, so the last step installs the very object of the
    // first one again, not an equal copy.
    const auto red = FaceLibrary(platform::gfx::Rgb(255, 0, 0));
    const auto blue = FaceLibrary(platform::gfx::Rgb(0, 0, 255));
    struct Step {
        std::shared_ptr<const res::ResourceLibrary> library;
        unsigned colour;
    };
    // Twice each, and back: a picture kept from an earlier library would show its colour.
    for (const Step& step : {Step{red, 0xFF0000}, Step{red, 0xFF0000}, Step{blue, 0x0000FF},
                             Step{blue, 0x0000FF}, Step{red, 0xFF0000}}) {
        res::SetCurrentResourceLibrary(step.library);
        const std::optional<wxBitmap> face = bvwx::Bitmap("FACEU");
        // Fatal, since the optional is dereferenced in the next checks.
        ASSERT_TRUE(face);
        EXPECT_EQ(face->GetSize(), wxSize(22, 20));
        EXPECT_EQ(TopLeft(*face), step.colour);
    }
    res::SetCurrentResourceLibrary(FaceLibrary(platform::gfx::Rgb(0, 255, 0)));
    EXPECT_EQ(TopLeft(*bvwx::Bitmap("FACEU")), 0x00FF00u);
    // A picture the library does not have is an ordinary answer here, not a MissingResource.
    EXPECT_FALSE(bvwx::Bitmap("FACED"));
}

TEST_F(WxResourcesPictures, StripImagesComeFromTheStripAskedForWhateverCameBefore) {
    // Makes a strip of two 32 x 32 images in one colour. As both images look alike, the colour
    // read back tells which strip was used, not which index.
    const auto strip = [](unsigned char r, unsigned char g, unsigned char b) {
        wxImage image(64, 32);
        image.SetRGB(wxRect(0, 0, 64, 32), r, g, b);
        return std::optional<wxBitmap>(wxBitmap(image));
    };
    const std::optional<wxBitmap> red = strip(255, 0, 0);
    const std::optional<wxBitmap> green = strip(0, 255, 0);
    const std::optional<wxBitmap> blue = strip(0, 0, 255);
    struct Take {
        // A pointer, so that every step passes the same optional object. A copy held in Take would
        // be a new object each time and could hide a result kept from an earlier strip.
        const std::optional<wxBitmap>* strip;
        int index;
        unsigned colour;
    };
    // Normal and grey strips in turn, a third strip, then the first again.
    for (const Take& take :
         {Take{&red, 0, 0xFF0000}, Take{&green, 0, 0x00FF00}, Take{&red, 1, 0xFF0000},
          Take{&green, 1, 0x00FF00}, Take{&blue, 0, 0x0000FF}, Take{&red, 1, 0xFF0000},
          Take{&green, 0, 0x00FF00}}) {
        const wxBitmap image = bvwx::StripImage(*take.strip, take.index, 32);
        EXPECT_EQ(image.GetSize(), wxSize(32, 32));
        EXPECT_EQ(TopLeft(image), take.colour) << take.index;
    }
    // A strip made anew in the place of one that is gone is read afresh.
    {
        // The inner scope ends this strip's life before the white one is made, so the white one
        // may take over its storage.
        const std::optional<wxBitmap> grey = strip(128, 128, 128);
        EXPECT_EQ(TopLeft(bvwx::StripImage(grey, 0, 32)), 0x808080u);
    }
    const std::optional<wxBitmap> white = strip(255, 255, 255);
    EXPECT_EQ(TopLeft(bvwx::StripImage(white, 1, 32)), 0xFFFFFFu);
}

// Labels of a template: one that resizes with its text, one that keeps its size, one without a
// size of its own.
constexpr char kLabelsTemplate[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<resource xmlns="http://www.wxwidgets.org/wxxrc" version="2.5.3.0">
  <object class="wxPanel" name="9601">
    <size>300,100</size>
    <object class="wxStaticText" name="11"><pos>4,4</pos><size>40,18</size><label>x</label></object>
    <object class="wxStaticText" name="12"><pos>4,30</pos><size>40,18</size><label>x</label><style>wxALIGN_RIGHT|wxST_NO_AUTORESIZE</style></object>
    <object class="wxStaticText" name="13"><pos>4,60</pos><label>Free size</label></object>
  </object>
</resource>
)";

TEST_F(WxResourcesPictures, TemplateLabelsKeepTheirSizesStylesAndResizing) {
    // The entry's name is the panel's id with the folder and extension that CreatePanel looks
    // under. The - 1 leaves out the literal's terminating null, which is no part of the XML.
    res::SetCurrentResourceLibrary(modeltest::MakeLibrary(
        {}, {{"xrc/9601.xrc",
              modeltest::Bytes(std::begin(kLabelsTemplate), std::end(kLabelsTemplate) - 1)}}));
    // Declared before the panel on purpose: locals are destroyed in reverse order, so the panel
    // leaves its parent first. The other way round, the frame would try to delete a child that
    // lives on the stack.
    wxFrame frame(nullptr, wxID_ANY, "labels");
    wxPanel panel;
    bvwx::CreatePanel(panel, &frame, 9601);
    auto& resizing = bvwx::Control<wxStaticText>(panel, 11);
    auto& fixed = bvwx::Control<wxStaticText>(panel, 12);
    auto& free = bvwx::Control<wxStaticText>(panel, 13);

    // The label "x" needs far less than 40 pixels, so a label fitted to its text would show here.
    EXPECT_EQ(resizing.GetRect(), wxRect(4, 4, 40, 18)) << "the template's size, not the text's";
    EXPECT_FALSE(resizing.HasFlag(wxST_NO_AUTORESIZE));
    EXPECT_EQ(fixed.GetRect(), wxRect(4, 30, 40, 18));
    EXPECT_TRUE(fixed.HasFlag(wxST_NO_AUTORESIZE));
    EXPECT_TRUE(fixed.HasFlag(wxALIGN_RIGHT));
    EXPECT_EQ(free.GetSize(), free.GetBestSize()) << "no size in the template: the text's";
    EXPECT_GT(free.GetSize().x, 0);

    const wxString longer = "A text far wider than forty pixels";
    resizing.SetLabel(longer);
    fixed.SetLabel(longer);
    // Both labels get the same text, so the different outcome comes from wxST_NO_AUTORESIZE alone,
    // which only the second one carries.
    EXPECT_GT(resizing.GetSize().x, 40) << "a new text still resizes the label";
    EXPECT_EQ(resizing.GetSize(), resizing.GetBestSize());
    EXPECT_EQ(fixed.GetSize(), wxSize(40, 18)) << "its style keeps it as the template made it";
}

}  // namespace
