#pragma once
// The read-only value box of the property grid: Delete resets the selected value unless the
// box already shows the empty-value or the default-image text.

#include <wx/textctrl.h>

#include <functional>
#include <string>

class CReadOnlyEdit : public wxTextCtrl {
public:
    // clearValue resets the grid's selected value and answers the text the box shows then.
    // style is added to the read-only style the box starts with.
    CReadOnlyEdit(wxWindow* parent, int id, std::function<std::string()> clearValue,
                  long style = 0);

private:
    void OnKeyUp(wxKeyEvent& event);

    std::function<std::string()> m_clearValue;
};
