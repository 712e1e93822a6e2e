#pragma once
// The drawing editors of the tour-path page's two panes and the path list's canvas. Choosing a
// name in the properties window's object list selects by name: the frame grid looks only in
// the selected path's row, the path list among its rows and then hands a miss to the grid.
// Both work for the page core they were given. UI thread only.

#include "editor/framework/CCanvas.h"
#include "editor/framework/CDrawingEditor.h"

class CPathPageCore;

class CFrameGridEditor : public CDrawingEditor {
public:
    CFrameGridEditor(const CPageContext& context, CPathPageCore& page)
        : CDrawingEditor(context),
          m_page(&page) {}
    ~CFrameGridEditor() override = default;

    // The first frame of the selected path's row with exactly that name becomes the only
    // selection and fills the properties window; a miss clears the selection and the path
    // fills it.
    void SelectByName(const std::string& name) override;

private:
    CPathPageCore* m_page;
};

class CPathListEditor : public CDrawingEditor {
public:
    CPathListEditor(const CPageContext& context, CPathPageCore& page)
        : CDrawingEditor(context),
          m_page(&page) {}
    ~CPathListEditor() override = default;

    // The first row with exactly that name becomes the selected path and fills the window; a
    // miss goes to the frame grid's editor. The buttons follow either way.
    void SelectByName(const std::string& name) override;

private:
    CPathPageCore* m_page;
};

// The rows show their own look: background and figures, no selection handles.
class CPathListCanvas : public CCanvas {
public:
    ~CPathListCanvas() override = default;
    void Draw(platform::gfx::DrawContext& dc) override;
};
