// The yardstick of the program's start-up: a wx application that shows one maximised frame of
// the main frame's design size and nothing else, linked with every library the program links.
// What the program takes beyond it is the program's own start-up.

#include <wx/app.h>
#include <wx/frame.h>

// Not in an unnamed namespace: the accessor the application macro declares would then be an
// unused function of this file alone, which Clang refuses.
class ReferenceApp : public wxApp {
public:
    bool OnInit() override {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "reference", wxDefaultPosition,
                                  wxSize(800, 569), wxDEFAULT_FRAME_STYLE | wxMAXIMIZE);
        frame->Maximize(true);
        frame->Show();
        return true;
    }
};

wxIMPLEMENT_APP(ReferenceApp);
