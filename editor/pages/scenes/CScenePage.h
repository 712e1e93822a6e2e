#pragma once
// The scene list page (template 290): the project's scenes in project order, one row each
// with file name, kind, scene name and image path, and the preview, file size, pixel size and
// kind of the selected one. Scenes come and go here: added (several pictures at once, of one of
// five kinds), deleted, moved and re-kinded. The rules are CScenePageRules'; this page turns
// the controls into its calls and shows the answers.

#include "editor/common/CEditorPage.h"
#include "editor/pages/scenes/CScenePageRules.h"
#include "resources/ResourceIds.h"

#include <string>
#include <vector>

class CPicturePane;
class wxListCtrl;
class wxListEvent;

class CScenePage : public CEditorPage, private CSceneRowsPort {
public:
    explicit CScenePage(const CPageContext& context);

    // The last selected row's scene; empty for none. The page host carries it to the other
    // scene pages.
    std::string GetSelectedScenePath() const { return m_rules.GetSelectedScenePath(); }
    // Selects only that scene's row (none for a path no scene has) and shows it.
    void SelectSceneByPath(const std::string& imagePath);
    // Rebuilds the rows from the project, keeping the selected positions.
    void RefillList();
    // Enables the controls by the number of scenes.
    void UpdateControls();

    // The commands of the page's buttons, add menu and kind buttons.
    void OnAddImage();
    void AddImages(int kind);
    void OnDeleteImages();
    void OnMoveUp();
    void OnMoveDown();
    void ChangeKind(int kind);
    // Shows the first selected scene's picture, sizes and kind; clears them without one.
    void ShowSelectedScene();

    // What the controls show (tests of the real shell).
    std::vector<std::string> ColumnTexts(int column) const;
    std::string FileSizeText() const;
    std::string DimensionsText() const;
    bool IsPreviewShowing() const;
    // The preview pane's window; null before the page was created.
    wxWindow* PreviewWindow() const;

    void LayoutPage(const wxRect& rect, shell::FrameExcess excess) override;

protected:
    void OnPageCreated() override;

private:
    // CSceneRowsPort over the list control, or over rows in memory before the page was created.
    int GetRowCount() const override;
    void DeleteAllRows() override;
    void InsertRow(int position, const CSceneRowsPort::RowTexts& texts) override;
    void DeleteRow(int row) override;
    std::vector<int> GetSelectedRows() const override;
    void SelectRow(int row) override;
    void DeselectAll() override;
    int TextWidth(const std::string& text) const override;
    void SetColumnWidth(int column, int width) override;
    void SetRedraw(bool on) override;
    void EnableMainWindow(bool enable) override;

    void OnItemChanged(wxListEvent& event);
    void ClearDetails();

    CScenePageRules m_rules;
    wxListCtrl* m_list = nullptr;
    CPicturePane* m_preview = nullptr;
    // The rows while the page has no list control.
    std::vector<CSceneRowsPort::RowTexts> m_rows;
    std::vector<bool> m_selected;
    // Design rectangles of what grows or moves with the frame.
    wxRect m_listDesign;
    std::vector<std::pair<wxWindow*, wxRect>> m_movedRight;
};
