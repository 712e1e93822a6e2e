// The yardstick of the program's start-up: a wx application that shows one maximised frame of
// the main frame's design size and nothing else, linked with every library the program links.
// What the program takes beyond it is the program's own start-up.

#include <wx/app.h>
#include <wx/frame.h>

namespace {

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

}  // namespace

wxIMPLEMENT_APP(ReferenceApp);
