/*
 * A read-only text box that, when Delete is released, has its callback reset the value and shows
 * the text the callback returns.
 */
#include "editor/properties/CReadOnlyEdit.h"

#include "editor/properties/ReadOnlyEditRule.h"
#include "platform/wx/WxResources.h"
#include "resources/ResourceIds.h"

CReadOnlyEdit::CReadOnlyEdit(wxWindow* parent, int id, std::function<std::string()> clearValue,
                             long style)
    : wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY | style),
      m_clearValue(std::move(clearValue)) {
    Bind(wxEVT_KEY_UP, &CReadOnlyEdit::OnKeyUp, this);
}

void CReadOnlyEdit::OnKeyUp(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_DELETE && m_clearValue &&
        shell::DeleteClearsValue(!IsEditable(), bvwx::Utf8(GetValue()),
                                 bvwx::Utf8(bvwx::String(res::kStrEmptyValue)),
                                 bvwx::Utf8(bvwx::String(res::kStrDefaultImage)))) {
        // ChangeValue sends no text event, so the reset is not reported as typing.
        ChangeValue(wxString::FromUTF8(m_clearValue()));
    }
    // Skipped in either case, so other handlers still get the key.
    event.Skip();
}
