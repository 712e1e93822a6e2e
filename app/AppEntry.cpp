/*
 * Brings the wxWidgets application up and down. OnInit installs the modal services and image
 * handlers, opens the language library, and only then builds the main window, because the window's
 * title and icons are read from that library. A library that cannot be opened ends the start with
 * a message and no window. OnExit takes back the two process-wide pointers that OnInit set.
 */
#include "app/AppEntry.h"

#include "app/base/FileHelpers.h"
#include "app/base/MessageBoxes.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/WxModalServices.h"
#include "resources/ResourceIds.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/mstream.h>

#include <memory>

namespace {

// A missing picture or one that does not load as PNG gives an invalid wxIcon, which OnInit leaves
// out of the bundle.
wxIcon IconFromLibrary(const platform::resources::ResourceLibrary& library, unsigned id) {
    auto picture = library.FindIcon(id);
    if (!picture) return wxIcon();
    // The stream reads the picture's bytes in place, so the picture must live until LoadFile is
    // done.
    wxMemoryInputStream stream(picture->bytes.data(), picture->bytes.size());
    wxImage image;
    if (!image.LoadFile(stream, wxBITMAP_TYPE_PNG)) return wxIcon();
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(image));
    return icon;
}

// Start-up until the application shell takes over: the language library from the program
// folder, then a plain main window titled with the program's title.
class CStartupApp : public wxApp {
public:
    bool OnInit() override {
        m_services = std::make_unique<platform::ui::WxModalServices>();
        platform::ui::SetCurrentModalServices(m_services.get());
        wxInitAllImageHandlers();

        const std::string programFolder = platform::fs::ExecutableFolder();
        const std::string libraryPath =
            platform::fs::Join(programFolder, "language\\English.dll");
        std::shared_ptr<const platform::resources::ResourceLibrary> library;
        try {
            library = platform::resources::ResourceLibrary::Open(libraryPath);
        } catch (const platform::resources::ResourceError&) {
            ShowLanguageMissing();
            return false;
        }
        platform::resources::SetCurrentResourceLibrary(library);

        auto* frame = new wxFrame(nullptr, wxID_ANY,
                                  wxString::FromUTF8(library->LoadString(res::kStrTitle)));
        wxIconBundle icons;
        for (unsigned id : {res::kSmallIcon, res::kLargeIcon}) {
            wxIcon icon = IconFromLibrary(*library, id);
            if (icon.IsOk()) icons.AddIcon(icon);
        }
        if (!icons.IsEmpty()) frame->SetIcons(icons);
        SetTopWindow(frame);
        frame->Maximize();
        frame->Show();
        return true;
    }

    int OnExit() override {
        // Cleared while m_services still exists, so the current-services pointer does not outlive
        // the object it points to.
        platform::ui::SetCurrentModalServices(nullptr);
        platform::resources::SetCurrentResourceLibrary(nullptr);
        return wxApp::OnExit();
    }

private:
    std::unique_ptr<platform::ui::WxModalServices> m_services;
};

}  // namespace

int RunBrimvale(int argc, char** argv) {
    // The toolkit takes ownership of the object. It must be set before wxEntry, which then runs
    // this instance.
    wxApp::SetInstance(new CStartupApp());
    return wxEntry(argc, argv);
}
