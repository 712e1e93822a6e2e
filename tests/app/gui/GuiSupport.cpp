#include "tests/app/gui/GuiSupport.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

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

void Pump(int milliseconds) {
    wxStopWatch watch;
    do {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    } while (watch.Time() < milliseconds);
}

bool PumpUntil(const std::function<bool()>& condition, int limitMilliseconds) {
    wxStopWatch watch;
    while (!condition()) {
        if (watch.Time() >= limitMilliseconds) {
            return false;
        }
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    }
    return true;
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
