#include "platform/wx/WxDesktop.h"

#include <wx/process.h>
#include <wx/utils.h>

#include <utility>

namespace bvwx {

namespace {

// Hands the exit status of one xdg-open run to its callback. The toolkit calls OnTerminate
// once the child has ended; the object then deletes itself, as an asynchronous process with
// its own OnTerminate must.
class DesktopOpenProcess : public wxProcess {
public:
    explicit DesktopOpenProcess(std::function<void(bool)> done) : m_done(std::move(done)) {}

    void OnTerminate(int, int status) override {
        std::function<void(bool)> done = std::move(m_done);
        delete this;
        done(status == 0);
    }

private:
    std::function<void(bool)> m_done;
};

}  // namespace

void OpenWithDesktop(const std::string& nativePath, std::function<void(bool opened)> done) {
    // The path goes in as one argument of its own: blanks and quotes in it mean nothing.
    const wxString program = "xdg-open";
    const wxString path = wxString::FromUTF8(nativePath);
    const wchar_t* argv[] = {program.wc_str(), path.wc_str(), nullptr};
    auto* process = new DesktopOpenProcess(done);
    if (wxExecute(argv, wxEXEC_ASYNC, process) <= 0) {
        delete process;
        done(false);
    }
}

}  // namespace bvwx
