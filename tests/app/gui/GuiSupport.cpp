#include "tests/app/gui/GuiSupport.h"

#include "app/CEditorApp.h"
#include "app/CMainFrame.h"
#include "app/CSplashWnd.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"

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

int StartShell(const std::string& folder, int& argc, char** argv) {
    wxApp::SetInstance(new CEditorApp(folder));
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
