#include "platform/wx/WxResources.h"

#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"

#include <gtest/gtest.h>
#include <wx/log.h>

#include <memory>

namespace {

namespace res = platform::resources;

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

}  // namespace
