#pragma once
// The sortable scene list panel (template 158) that the scene settings, hotspot and tour-path
// pages hold at their side: one row per scene with its kind's icon and name, two buttons that
// sort by kind and by name. Selecting a row tells the owning page (CSceneListOwner) which
// scene to show. The rules are CSortedSceneList's; this is their window.
//
// A panel whose window was never created (pages tested without templates) keeps its rows in
// memory, so the rules behave the same.

#include "editor/common/CSortedSceneList.h"
#include "editor/common/FrameExcess.h"

#include <wx/panel.h>

#include <memory>
#include <string>
#include <vector>

class wxListCtrl;
class wxListEvent;
class CBannerStatic;

class CSortedListPanel : public wxPanel, private CSceneListPort {
public:
    using OwnerMode = CSortedSceneList::OwnerMode;

    CSortedListPanel(const CProject& project, CSceneListOwner& owner, OwnerMode mode);

    // Creates the panel from its template as a child of the page over the rectangle. Throws
    // bvwx::MissingResource when the template or one of its controls is missing.
    void CreatePanel(wxWindow* parent, const wxRect& rect);
    // Places the panel: its list takes the height the rectangle has beyond the template's.
    void Place(const wxRect& rect);

    void MarkChanged() { m_rules.MarkChanged(); }
    bool IsMarked() const { return m_rules.IsMarked(); }
    void SyncWithScenes() { m_rules.SyncWithScenes(); }
    void Refill(CSortedSceneList::SortKey key) { m_rules.Refill(key); }
    void FillList() { m_rules.FillList(); }
    void Clear() { m_rules.Clear(); }
    void SelectByPath(const std::string& imagePath) { m_rules.SelectByPath(imagePath); }
    std::string GetSelectedScenePath() const { return m_rules.GetSelectedScenePath(); }
    // The listed scenes in the panel's order.
    std::vector<const CScene*> Scenes() const { return m_rules.Scenes(); }
    // The rows' texts as shown (tests of the real shell).
    std::vector<std::string> RowTexts() const { return m_rows; }

private:
    // CSceneListPort
    void DeleteAllRows() override;
    void AppendRow(const std::string& text, int kind) override;
    void SelectRow(int row) override;
    int GetSelectedRow() const override;
    int TextWidth(const std::string& text) const override;
    void SetColumnWidth(int width) override;

    void OnItemSelected(wxListEvent& event);

    CSortedSceneList m_rules;
    wxListCtrl* m_list = nullptr;
    CBannerStatic* m_banner = nullptr;
    wxRect m_listDesign;
    int m_designHeight = 0;
    // The rows without a window, and the selection the code made while it selects.
    std::vector<std::string> m_rows;
    int m_selected = -1;
    bool m_selecting = false;
};

// A page's panel: the page owns it until the panel is created over the page's placeholder,
// the toolkit (the page as its parent) from then on. A page that is never created (tests of
// its logic) still has a working panel.
class CSortedListPanelHolder {
public:
    CSortedListPanelHolder(const CProject& project, CSceneListOwner& owner,
                           CSortedListPanel::OwnerMode mode);
    CSortedListPanelHolder(const CSortedListPanelHolder&) = delete;
    CSortedListPanelHolder& operator=(const CSortedListPanelHolder&) = delete;

    CSortedListPanel& Get() const { return *m_panel; }
    // Creates the panel over the page's placeholder control, which it hides. Throws
    // bvwx::MissingResource when the page lacks the placeholder or the panel's template.
    void CreateOver(wxWindow& page, int placeholderId);
    // Lays the panel out: it grows downwards by the frame's excess height.
    void Layout(shell::FrameExcess excess);

private:
    std::unique_ptr<CSortedListPanel> m_owned;
    CSortedListPanel* m_panel;
    wxRect m_design;
};
