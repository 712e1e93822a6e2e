/*
 * Doubles each ampersand before setting the label.
 */
#include "platform/wx/WxUserText.h"

#include <wx/control.h>
#include <wx/string.h>

namespace bvwx {

void SetUserText(wxControl& control, std::string_view text) {
    // The view may lack a terminating null, hence the size.
    control.SetLabel(wxControl::EscapeMnemonics(wxString::FromUTF8(text.data(), text.size())));
}

}  // namespace bvwx
