#include "platform/wx/WxResources.h"

#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "tests/support/WxTestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/panel.h>

#include <functional>
#include <memory>
#include <string>

namespace {

namespace res = platform::resources;
using bvtest::WxEnvironment;

// Installs tests/fixtures/platform/resources/toolbar.dll as the current library.
class WxResourcesToolbar : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = res::CurrentResourceLibrary();
        res::SetCurrentResourceLibrary(res::ResourceLibrary::Open(platform::fs::FromNative(
            std::string(BV_FIXTURES_DIR) + "/platform/resources/toolbar.dll")));
    }
    void TearDown() override { res::SetCurrentResourceLibrary(m_previous); }

private:
    std::shared_ptr<const res::ResourceLibrary> m_previous;
};

TEST_F(WxResourcesToolbar, EntriesKeepTheTemplateOrderAndTheProgramsIds) {
    const std::vector<bvwx::ToolbarEntry> entries = bvwx::LoadToolbarEntries(40);
    ASSERT_EQ(entries.size(), 3u) << "the toolbar named 40, not the menu bar or toolbar 41";
    EXPECT_EQ(entries[0].id, 32820) << "ids come unshifted; only the toolkit sees them shifted";
    EXPECT_EQ(entries[0].tip, "Skin design");
    EXPECT_EQ(entries[1].id, 0) << "a separator";
    EXPECT_EQ(entries[2].id, 101);
    EXPECT_EQ(entries[2].tip, "");
}

TEST_F(WxResourcesToolbar, WhatTheLibraryLacksIsAMissingResource) {
    wxLogNull quiet;  // the toolkit logs the broken template as well
    for (unsigned id : {41u /* no toolbar */, 42u /* does not parse */, 43u /* absent */}) {
        EXPECT_THROW(bvwx::LoadToolbarEntries(id), bvwx::MissingResource) << id;
    }
    res::SetCurrentResourceLibrary(nullptr);
    EXPECT_THROW(bvwx::LoadToolbarEntries(40), bvwx::MissingResource) << "no library at all";
}

// Installs tests/fixtures/platform/resources/popup.dll as the current library.
class WxResourcesPopup : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = res::CurrentResourceLibrary();
        res::SetCurrentResourceLibrary(res::ResourceLibrary::Open(platform::fs::FromNative(
            std::string(BV_FIXTURES_DIR) + "/platform/resources/popup.dll")));
    }
    void TearDown() override { res::SetCurrentResourceLibrary(m_previous); }

private:
    std::shared_ptr<const res::ResourceLibrary> m_previous;
};

TEST_F(WxResourcesPopup, FirstSubmenuOfTheNamedMenuInItsOrder) {
    const std::vector<platform::ui::MenuItem> items = bvwx::LoadPopupMenu(50);
    ASSERT_EQ(items.size(), 3u) << "menu 50's first submenu only";
    EXPECT_EQ(items[0].id, 32832) << "ids come unshifted";
    EXPECT_EQ(items[0].text, "&Sphere \xc3\xa9") << "UTF-8 as the library holds it";
    EXPECT_TRUE(items[0].enabled);
    EXPECT_EQ(items[1].id, 0);
    EXPECT_TRUE(items[1].text.empty()) << "a separator";
    EXPECT_EQ(items[2].id, 101);
    EXPECT_FALSE(items[2].enabled);
    EXPECT_FALSE(items[2].checked);
}

TEST_F(WxResourcesPopup, MenuWithoutSubmenuOrLibraryIsAMissingResource) {
    EXPECT_THROW(bvwx::LoadPopupMenu(51), bvwx::MissingResource) << "no submenu";
    EXPECT_THROW(bvwx::LoadPopupMenu(52), bvwx::MissingResource) << "absent";
    res::SetCurrentResourceLibrary(nullptr);
    EXPECT_THROW(bvwx::LoadPopupMenu(50), bvwx::MissingResource) << "no library at all";
}

// What the language library or a template lacks reaches a boundary as the error root, naming
// the id; there is no code and no path.
struct MissingCase {
    const char* name;
    std::function<void(wxWindow& parent)> raise;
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
    res::SetCurrentResourceLibrary(nullptr);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "resources");
    new wxPanel(frame, 1201);
    try {
        GetParam().raise(*frame);
        ADD_FAILURE() << "nothing was thrown";
    } catch (const platform::Error& e) {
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

}  // namespace
