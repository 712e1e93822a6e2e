#include "tests/app/gui/GuiSupport.h"

#include "app/CEditorApp.h"
#include "app/CMainFrame.h"
#include "app/CProjectStartDlg.h"
#include "app/CSplashWnd.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/wx/WxResources.h"
#include "resources/ResourceIds.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/init.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>

namespace guitest {

void FailOnToolkitAsserts() {
    wxSetAssertHandler([](const wxString& file, int line, const wxString& func,
                          const wxString& cond, const wxString& msg) {
        ADD_FAILURE() << "toolkit assertion " << cond.utf8_str() << " (" << msg.utf8_str()
                      << ") in " << func.utf8_str() << " at " << file.utf8_str() << ":" << line;
    });
}

std::string CopyProgramFolder() {
    const std::string folder = platform::fs::MakeTempFolder("bvgui");
    const auto target = platform::fs::ToNative(folder);
    std::filesystem::copy(BV_PROGRAM_DIR, *target,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    return folder;
}

namespace {

struct PendingAnswer {
    StartAnswer answer = StartAnswer::NewProject;
    std::function<void(CProjectStartDlg&)> inspect;
    bool armed = false;
};
PendingAnswer s_pending;

CProjectStartDlg* ShownStartDialog() {
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* dialog = dynamic_cast<CProjectStartDlg*>(window); dialog && dialog->IsShown()) {
            return dialog;
        }
    }
    return nullptr;
}

// The dialog's own loop runs idle time: the answer is given from there, by a click.
void OnIdle(wxIdleEvent& event) {
    event.Skip();
    CProjectStartDlg* dialog = s_pending.armed ? ShownStartDialog() : nullptr;
    if (!dialog) {
        return;
    }
    s_pending.armed = false;
    if (s_pending.inspect) {
        s_pending.inspect(*dialog);
    }
    wxWindow& button = bvwx::Control(
        *dialog, s_pending.answer == StartAnswer::Exit ? res::kStartExitButton : wxID_OK);
    wxCommandEvent click(wxEVT_BUTTON, button.GetId());
    click.SetEventObject(&button);
    button.GetEventHandler()->ProcessEvent(click);
}

}  // namespace

void AnswerStartDialog(StartAnswer answer, std::function<void(CProjectStartDlg&)> inspect) {
    static bool bound = false;
    if (!bound) {
        wxTheApp->Bind(wxEVT_IDLE, &OnIdle);
        bound = true;
    }
    s_pending = {answer, std::move(inspect), true};
}

int StartShell(const std::string& folder, int& argc, char** argv) {
    wxApp::SetInstance(new CEditorApp(folder));
    AnswerStartDialog(StartAnswer::NewProject);
    if (!wxEntryStart(argc, argv)) {
        std::fputs("the toolkit does not start: no display?\n", stderr);
        return 2;
    }
    if (!wxTheApp->CallOnInit()) {
        std::fputs("the shell refused to start\n", stderr);
        wxEntryCleanup();
        return 3;
    }
    const bool ready = PumpUntil([] {
        const CMainFrame* frame = static_cast<CEditorApp*>(wxTheApp)->GetMainFrame();
        return frame && frame->IsShown() && !CSplashWnd::IsSplashShown();
    });
    if (!ready) {
        std::fputs("the frame did not come up, or the splash did not go\n", stderr);
        return 4;
    }
    return 0;
}

std::string FixturePath(const std::string& name) {
    return platform::fs::Join(platform::fs::FromNative(BV_FIXTURES_DIR), name);
}

int DistinctColours(int x, int y, int width, int height, const std::string& pngPath) {
    wxScreenDC screen;
    wxBitmap shot(width, height, 24);
    {
        wxMemoryDC memory(shot);
        memory.Blit(0, 0, width, height, &screen, x, y);
    }
    const wxImage image = shot.ConvertToImage();
    if (!pngPath.empty()) {
        wxInitAllImageHandlers();
        image.SaveFile(wxString::FromUTF8(pngPath), wxBITMAP_TYPE_PNG);
    }
    std::set<unsigned> colours;
    const unsigned char* data = image.GetData();
    for (int i = 0; i < width * height; ++i) {
        colours.insert(unsigned(data[3 * i]) << 16 | unsigned(data[3 * i + 1]) << 8 |
                       data[3 * i + 2]);
    }
    return static_cast<int>(colours.size());
}

}  // namespace guitest
