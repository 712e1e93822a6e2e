/*
 * Builds the eight editor pages inside one panel, gives them their size and carries out the steps
 * the page switcher asks for. A change of page enters at ShowPage, goes to m_switcher, and comes
 * back through the CPageSet methods, which pass each step to the page concerned. Sizes start from
 * two rectangles read from the template, stretched by the excess last given to LayoutForExcess.
 * The flags in m_placed put off the layout of a hidden page until it is about to show, so any path
 * that shows a page has to go through PlacePage first.
 */
#include "app/CPageHostDlg.h"

#include "app/CHtmlPreviewPage.h"
#include "editor/pages/hotspots/CHotspotPage.h"
#include "editor/pages/map/CMapPage.h"
#include "editor/pages/path/CPathPage.h"
#include "editor/pages/publish/CPublishPage.h"
#include "editor/pages/scenes/CScenePage.h"
#include "editor/pages/settings/CSceneSettingsPage.h"
#include "editor/pages/skin/CSkinPage.h"
#include "platform/wx/WxGeometry.h"
#include "platform/wx/WxResources.h"
#include "resources/ResourceIds.h"

#include <wx/wupdlock.h>

namespace {

// Our rectangle of the wx one, stretched by the excess in both directions, back as a wx one.
wxRect Stretch(const wxRect& design, shell::FrameExcess excess) {
    return platform::gfx::ToWxRect(shell::StretchRectByFrameExcess(
        platform::gfx::FromWxRect(design), excess, shell::Axes::Both));
}

// Makes a page in two steps: the object gets the context first, then its window under the host. As
// children of the host, the pages are destroyed with it by the toolkit, so the page members are
// plain pointers that nobody deletes here.
template <typename T>
T* MakePage(wxWindow* host, const CPageContext& context) {
    auto* page = new T(context);
    page->CreatePage(host);
    return page;
}

}  // namespace

CPageHostDlg::CPageHostDlg(wxWindow* parent, const CPageContext& pages) {
    bvwx::CreatePanel(*this, parent, res::kPageHostTemplate);
    // Both rectangles must be read while the template's layout is untouched: LayoutForExcess below
    // resizes the host, and later layouts start again from these values.
    m_designRect = GetRect();
    // The placeholder only marks where a page goes. Its rectangle becomes the page area, and it is
    // hidden so that it does not show behind the pages.
    wxWindow& placeholder = bvwx::Control(*this, res::kPageHostPlaceholder);
    m_pageRect = placeholder.GetRect();
    placeholder.Hide();
    // Creation order decides the order of the children and of their tab traversal.
    m_skin = MakePage<CSkinPage>(this, pages);
    m_sceneSettings = MakePage<CSceneSettingsPage>(this, pages);
    m_path = MakePage<CPathPage>(this, pages);
    m_map = MakePage<CMapPage>(this, pages);
    m_hotspot = MakePage<CHotspotPage>(this, pages);
    m_html = MakePage<CHtmlPreviewPage>(this, pages);
    m_publish = MakePage<CPublishPage>(this, pages);
    m_sceneList = MakePage<CScenePage>(this, pages);
    LayoutForExcess({});
    // Lays out what LayoutForExcess left unplaced; a page it has already placed returns at once
    // from PlacePage.
    for (int n = 1; n <= shell::kPageCount; ++n) {
        PlacePage(static_cast<shell::Page>(n));
    }
    // Shown directly, not through the switcher, whose last scene page therefore stays None. The
    // first scene page opened from here takes its scene from the scene list.
    m_skin->Show();
}

void CPageHostDlg::ShowPage(shell::Page page) {
    // The switch reads and fills the page it shows: it finds it placed for the frame's size.
    PlacePage(page);
    m_switcher.ShowPage(*this, page);
}

// Stretches the template's rectangle each time, never the current one, so repeated resizing does
// not add up. A frame of 1000 x 700 has an excess of 200 x 131; widened to 1200 it has 400 x 131,
// and that is applied to the design size afresh.
void CPageHostDlg::LayoutForExcess(shell::FrameExcess excess) {
    SetSize(Stretch(m_designRect, excess));
    // Has to be stored before the loop, because PlacePage reads m_excess and not the parameter.
    m_excess = excess;
    // Only the page on show is placed now, every hidden one before it shows: the frame
    // changes size several times while it maximises, and placing a page makes the toolkit
    // measure every control on it.
    for (int n = 1; n <= shell::kPageCount; ++n) {
        const auto page = static_cast<shell::Page>(n);
        // A cleared flag makes the old layout count as stale even for a page that stays hidden;
        // ShowPage or ShowPageWindow then lays it out.
        m_placed[static_cast<std::size_t>(n - 1)] = false;
        if (PageWindow(page).IsShown()) PlacePage(page);
    }
}

void CPageHostDlg::PlacePage(shell::Page page) {
    bool& placed = m_placed[static_cast<std::size_t>(static_cast<int>(page) - 1)];
    if (placed) return;
    // Set before the layout call, so a request for the same page arriving during LayoutPage
    // returns instead of starting over.
    placed = true;
    PageWindow(page).LayoutPage(Stretch(m_pageRect, m_excess), m_excess);
}

CEditorPage& CPageHostDlg::PageWindow(shell::Page page) {
    // as_const picks the const overload; without it this function would call itself without end.
    // Casting the const away again is allowed because the members point to non-const pages.
    return const_cast<CEditorPage&>(std::as_const(*this).PageWindow(page));
}

const CEditorPage& CPageHostDlg::PageWindow(shell::Page page) const {
    switch (page) {
        case shell::Page::SceneSettings:
            return *m_sceneSettings;
        case shell::Page::Path:
            return *m_path;
        case shell::Page::Hotspot:
            return *m_hotspot;
        case shell::Page::Map:
            return *m_map;
        case shell::Page::Html:
            return *m_html;
        case shell::Page::Publish:
            return *m_publish;
        case shell::Page::SceneList:
            return *m_sceneList;
        case shell::Page::Skin:
            return *m_skin;
    }
    // Reached only by a value outside the enumeration, which gets the skin page, so that the
    // reference returned is always to a page.
    return *m_skin;
}

bool CPageHostDlg::IsVisible(shell::Page page) const { return PageWindow(page).IsShown(); }

void CPageHostDlg::HideAll() {
    // Holds back the host's repainting until the function returns, so the pages do not vanish one
    // by one on the screen.
    wxWindowUpdateLocker noRedraw(this);
    for (int n = 1; n <= shell::kPageCount; ++n) {
        PageWindow(static_cast<shell::Page>(n)).Hide();
    }
}

// Hides nothing itself: the switcher calls HideAll first, which keeps a single page on show.
void CPageHostDlg::ShowPageWindow(shell::Page page) {
    PlacePage(page);
    PageWindow(page).Show();
}

// From here on each method is one step for the switcher, which alone decides the order. StoreScene
// must work on a hidden page too, since CommitPages calls it whatever is on show.
void CPageHostDlg::StoreScene() { m_sceneSettings->StoreScene(); }
// The scene pages' current scene is their list panel's: selecting a row loads it.
std::string CPageHostDlg::SceneSettingsCurrentScene() const {
    return m_sceneSettings->GetListPanel().GetSelectedScenePath();
}
void CPageHostDlg::SceneSettingsSelectScene(const std::string& path) {
    m_sceneSettings->GetListPanel().SelectByPath(path);
}
void CPageHostDlg::SceneSettingsSyncList() { m_sceneSettings->GetListPanel().SyncWithScenes(); }
// The flag is kept by the scene settings page, but the switcher reads it when the scene list
// opens, to decide whether that list needs refilling.
bool CPageHostDlg::GetNamesChanged() const { return m_sceneSettings->GetNamesChanged(); }
void CPageHostDlg::SetNamesChanged(bool changed) { m_sceneSettings->SetNamesChanged(changed); }
void CPageHostDlg::SelectSlideshowPath() { m_path->SelectSlideshowPath(); }
void CPageHostDlg::LoadScenesIntoViewers() { m_path->LoadScenesIntoViewers(); }
void CPageHostDlg::PathSyncList() { m_path->GetListPanel().SyncWithScenes(); }
void CPageHostDlg::RebuildSlideshow() { m_path->RebuildSlideshow(); }
void CPageHostDlg::FollowScenesInSlideshow() { m_path->FollowScenes(); }
void CPageHostDlg::InvalidateThumbnails() { m_path->InvalidateThumbnails(); }
void CPageHostDlg::UpdatePathButtons() { m_path->UpdateButtons(); }
std::string CPageHostDlg::HotspotCurrentScene() const {
    return m_hotspot->GetListPanel().GetSelectedScenePath();
}
void CPageHostDlg::HotspotSelectScene(const std::string& path) {
    m_hotspot->GetListPanel().SelectByPath(path);
}
void CPageHostDlg::HotspotSyncList() { m_hotspot->GetListPanel().SyncWithScenes(); }
void CPageHostDlg::PurgeLinkMapNodes() { m_hotspot->PurgeLinkMapNodes(); }
std::string CPageHostDlg::SceneListSelectedScene() const {
    return m_sceneList->GetSelectedScenePath();
}
void CPageHostDlg::RefillSceneList() { m_sceneList->RefillList(); }
void CPageHostDlg::UpdateSceneListControls() { m_sceneList->UpdateControls(); }
void CPageHostDlg::SceneListSelectScene(const std::string& path) {
    m_sceneList->SelectSceneByPath(path);
}
void CPageHostDlg::SavePublishOptions() { m_publish->SaveOptions(); }
void CPageHostDlg::LoadPublishOptions() { m_publish->LoadOptions(); }
void CPageHostDlg::ReleaseHtmlView() { m_html->ReleaseView(); }
// The hotspot and map pages must change scale together, and every call needs a later
// RescaleCanvases.
void CPageHostDlg::UnscaleCanvases() {
    m_hotspot->UnscaleFigures();
    m_map->UnscaleFigures();
}
void CPageHostDlg::RescaleCanvases() {
    m_hotspot->RescaleFigures();
    m_map->RescaleFigures();
}
