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
    explicit DesktopOpenProcess(std::function<void(int)> done) : m_done(std::move(done)) {}

    void OnTerminate(int, int status) override {
        std::function<void(int)> done = std::move(m_done);
        delete this;
        done(status);
    }

private:
    std::function<void(int)> m_done;
};

}  // namespace

void OpenWithDesktop(const std::string& nativePath, std::function<void(bool opened)> done) {
    OpenWithDesktopStatus(nativePath, [done = std::move(done)](int status) { done(status == 0); });
}

void OpenWithDesktopStatus(const std::string& nativePath, std::function<void(int status)> done) {
    // The path goes in as one argument of its own: blanks and quotes in it mean nothing.
    const wxString program = "xdg-open";
    const wxString path = wxString::FromUTF8(nativePath);
    const wchar_t* argv[] = {program.wc_str(), path.wc_str(), nullptr};
    auto* process = new DesktopOpenProcess(done);
    if (wxExecute(argv, wxEXEC_ASYNC, process) <= 0) {
        delete process;
        done(-1);
    }
}

}  // namespace bvwx
