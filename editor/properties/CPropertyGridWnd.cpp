#include "editor/properties/CPropertyGridWnd.h"

#include "editor/properties/CReadOnlyEdit.h"
#include "platform/wx/WxGeometry.h"
#include "platform/wx/WxResources.h"

#include <wx/combobox.h>

#include <algorithm>
#include <new>

CPropertyGridWnd::CPropertyGridWnd(wxWindow* parent, CPropertyGrid& grid,
                                   std::function<void(const std::string&)> describe)
    : platform::gfx::BitmapWindow(parent, wxID_ANY),
      m_grid(grid),
      m_describe(std::move(describe)) {
    Bind(wxEVT_LEFT_DOWN, &CPropertyGridWnd::OnLeftDown, this);
    Bind(wxEVT_MOTION,
         [this](wxMouseEvent& event) { m_grid.OnMouseMove(event.GetX(), event.GetY()); });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) {
        if (HasCapture()) ReleaseMouse();
        m_grid.OnLButtonUp();
    });
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { m_grid.OnLButtonUp(); });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        InvalidateGrid();
    });
    m_tipTimer.SetOwner(this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { m_grid.OnTimer(CPropertyGrid::kTipTimer); });
    m_grid.SetHost(this);
    InvalidateGrid();
}

CPropertyGridWnd::~CPropertyGridWnd() {
    m_tipTimer.Stop();
    m_grid.SetHost(nullptr);
}

// The in-place editors are made the first time a row needs one: every page's grid exists from
// the start, and most never edit in place before the user comes to them.
CReadOnlyEdit& CPropertyGridWnd::EditBox() {
    if (m_edit) return *m_edit;
    m_edit = new CReadOnlyEdit(
        this, wxID_ANY, [this] { return m_grid.ClearSelectedValue(); },
        wxTE_PROCESS_ENTER | wxBORDER_NONE);
    m_edit->Hide();
    m_edit->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { CommitLater(); });
    // Enter and Escape stay in the box: the dialog or page holding the grid never sees them.
    m_edit->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE) return;
        if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) {
            CommitLater();
            return;
        }
        event.Skip();
    });
    m_edit->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        if (m_edit->IsShown()) CommitLater();
    });
    return *m_edit;
}

wxComboBox& CPropertyGridWnd::ComboBox() {
    if (m_combo) return *m_combo;
    m_combo = new wxComboBox(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                             nullptr, wxCB_READONLY);
    m_combo->Hide();
    m_combo->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { CommitLater(); });
    // The same for the combo box: Enter commits the entry it shows, Escape keeps it open.
    m_combo->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE) return;
        if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) {
            CommitLater();
            return;
        }
        event.Skip();
    });
    return *m_combo;
}

void CPropertyGridWnd::InvalidateGrid() {
    // Painted at once into a new frame; the toolkit's paint presents the frame shown last. A
    // frame that cannot be made leaves the last one. A grid off the screen (a hidden page, or
    // every page before the main frame first shows) paints at its next paint instead: the
    // pages lay out and fill their grids many times before anyone sees them.
    if (!IsShownOnScreen()) {
        m_stale = true;
        return;
    }
    m_stale = false;
    if (std::optional<platform::gfx::Bitmap> frame = PaintFrame()) SetBitmap(std::move(*frame));
}

std::optional<platform::gfx::Bitmap> CPropertyGridWnd::PaintFrame() {
    const wxSize size = GetClientSize();
    return m_grid.Paint({std::max(0, size.GetWidth()), std::max(0, size.GetHeight())});
}

void CPropertyGridWnd::BeforePaint() {
    if (!m_stale) return;
    m_stale = false;
    if (std::optional<platform::gfx::Bitmap> frame = PaintFrame()) ReplaceBitmap(std::move(*frame));
}

std::optional<platform::gfx::Bitmap> CPropertyGridWnd::MakeFrame(platform::gfx::Size size) {
    try {
        return platform::gfx::Bitmap(size.width, size.height, 0xFFFFFF);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

void CPropertyGridWnd::PresentFrame(const platform::gfx::Bitmap& frame) { SetBitmap(frame); }

void CPropertyGridWnd::StartTipTimer(int, int delayMs) { m_tipTimer.Start(delayMs); }

void CPropertyGridWnd::StopTipTimer(int) { m_tipTimer.Stop(); }

void CPropertyGridWnd::OnLeftDown(wxMouseEvent& event) {
    SetFocus();
    m_grid.OnLButtonDown(event.GetX(), event.GetY());
    // Moves keep reaching the grid while the button is down, for a column drag; a press that
    // opened an editor or a dialog takes no capture.
    if (m_grid.IsLabelPressed() && !HasCapture()) CaptureMouse();
}

void CPropertyGridWnd::CommitLater() {
    CallAfter([this, session = m_session] {
        // By now a click elsewhere may have selected another figure: the text goes to the
        // figure whose rows these are.
        if (session == m_session && m_grid.GetEditingRow() >= 0)
            m_grid.CommitInPlaceEditTo(m_grid.GetRowsFigure());
    });
}

void CPropertyGridWnd::ShowEditBox(const platform::gfx::Rect& rect, const std::string& text,
                                   CPropItem::ReadOnly readOnly) {
    ++m_session;
    CReadOnlyEdit& edit = EditBox();
    edit.SetEditable(readOnly == CPropItem::ReadOnly::No);
    edit.ChangeValue(wxString::FromUTF8(text));
    edit.SetSize(platform::gfx::ToWxRect(rect));
    edit.Enable();
    edit.Show();
    edit.SetFocus();
    edit.SelectAll();
}

std::string CPropertyGridWnd::GetEditBoxText() const {
    return m_edit ? bvwx::Utf8(m_edit->GetValue()) : std::string();
}

void CPropertyGridWnd::HideEditBox() {
    if (!m_edit) return;
    m_edit->Hide();
    m_edit->SetEditable(true);
}

void CPropertyGridWnd::ShowComboBox(const platform::gfx::Rect& rect) {
    ++m_session;
    wxRect place = platform::gfx::ToWxRect(rect);
    place.height = wxDefaultCoord;
    // A value cell narrower than the box would cut off its arrow at the grid's edge: the box
    // keeps its own width and reaches left over the label instead, its right end where the
    // cell's is.
    wxComboBox& combo = ComboBox();
    combo.InvalidateBestSize();
    const int width = std::max(place.width, combo.GetBestSize().GetWidth());
    place.x = std::max(0, place.GetRight() + 1 - width);
    place.width = width;
    combo.SetSize(place);
    combo.Enable();
    combo.Show();
    combo.SetFocus();
}

std::optional<std::string> CPropertyGridWnd::GetComboBoxSelection() const {
    if (!m_combo) return std::nullopt;
    const int selected = m_combo->GetSelection();
    if (selected == wxNOT_FOUND) return std::nullopt;
    return bvwx::Utf8(m_combo->GetString(static_cast<unsigned>(selected)));
}

void CPropertyGridWnd::HideComboBox() {
    if (m_combo) m_combo->Hide();
}

void CPropertyGridWnd::ShowDescription(const std::string& text) {
    if (m_describe) m_describe(text);
}

void CPropertyGridWnd::SetSplitterCursor(bool overSplitter) {
    SetCursor(overSplitter ? wxCursor(wxCURSOR_SIZEWE) : wxNullCursor);
}

void CPropertyGridWnd::Clear() { ComboBox().Clear(); }

void CPropertyGridWnd::Add(const std::string& text) { ComboBox().Append(wxString::FromUTF8(text)); }

void CPropertyGridWnd::Select(int index) { ComboBox().SetSelection(index); }

void CPropertyGridWnd::SelectNone() { ComboBox().SetSelection(wxNOT_FOUND); }
