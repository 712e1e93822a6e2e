#pragma once
// The property grid's window: presents the plain grid's frames, turns left presses, moves and
// its timer into the grid's calls and keeps the in-place edit box (a CReadOnlyEdit, whose
// Delete clears the selected value) and combo box over the value cells. Leaving the edit box
// commits it, as choosing an entry does in the combo box. In either, Enter commits and is used
// up, so it never reaches a dialog's default button; Escape keeps the editor open and is used
// up, so it closes no page or dialog. A combo box wider than its value cell reaches left over
// the label, so that its arrow stays in view.
//
// A child window the toolkit deletes; the grid must outlive it. UI thread only.

#include "editor/properties/CPropertyGrid.h"
#include "editor/properties/CReadOnlyEdit.h"
#include "model/CComboBoxBase.h"
#include "platform/wx/WxBitmap.h"

#include <wx/timer.h>

#include <functional>
#include <string>

class wxComboBox;

class CPropertyGridWnd : public platform::gfx::BitmapWindow,
                         private CPropertyGridHost,
                         private CComboBoxBase {
public:
    // The description goes to the sink (the properties window's description box).
    CPropertyGridWnd(wxWindow* parent, CPropertyGrid& grid,
                     std::function<void(const std::string&)> describe);
    ~CPropertyGridWnd() override;

    // The in-place editors, made at the first call.
    CReadOnlyEdit& EditBox();
    // Paints the grid afresh into a new frame and shows it (removing a shown tip).
    void Repaint() { InvalidateGrid(); }
    wxComboBox& ComboBox();

private:
    // CPropertyGridHost.
    void ShowEditBox(const platform::gfx::Rect& rect, const std::string& text,
                     CPropItem::ReadOnly readOnly) override;
    std::string GetEditBoxText() const override;
    void HideEditBox() override;
    CComboBoxBase& GetComboBox() override { return *this; }
    void ShowComboBox(const platform::gfx::Rect& rect) override;
    std::optional<std::string> GetComboBoxSelection() const override;
    void HideComboBox() override;
    void InvalidateGrid() override;
    void ShowDescription(const std::string& text) override;
    void SetSplitterCursor(bool overSplitter) override;
    std::optional<platform::gfx::Bitmap> MakeFrame(platform::gfx::Size size) override;
    void PresentFrame(const platform::gfx::Bitmap& frame) override;
    void StartTipTimer(int id, int delayMs) override;
    void StopTipTimer(int id) override;

    // CComboBoxBase.
    void Clear() override;
    void Add(const std::string& text) override;
    void Select(int index) override;
    void SelectNone() override;

    // platform::gfx::BitmapWindow: a grid that changed while off the screen paints now.
    void BeforePaint() override;
    // The grid painted at the client size, or nothing when no frame could be made.
    std::optional<platform::gfx::Bitmap> PaintFrame();

    void OnLeftDown(wxMouseEvent& event);
    // Commits after the event that asked for it has finished, so a box is never hidden from
    // inside its own handler; nothing when that editor was committed or replaced meanwhile.
    void CommitLater();

    CPropertyGrid& m_grid;
    std::function<void(const std::string&)> m_describe;
    CReadOnlyEdit* m_edit = nullptr;
    wxTimer m_tipTimer;
    wxComboBox* m_combo = nullptr;
    // Counts the editors opened, so a late commit knows whether its editor is still open.
    int m_session = 0;
    // The grid changed while off the screen and is painted at the next paint.
    bool m_stale = false;
};
