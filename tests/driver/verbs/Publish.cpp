// bvdriver publish PROJECT.vtp OUT/tour.html
//
// Publishes the project file into a local folder as the publish button does. With the program
// folder's English library and the application's element services, the project is opened as
// File > Open opens it (the recent list left alone), its publish settings get a local output
// (ActiveOutput 0) to the page, the open project is written to a temporary project file, and a
// publish manager over the driver's program folder runs the job on that file, which its worker
// reads back. No window shows: every box takes its first button (Yes, OK) and is recorded, not
// printed; the output folder and page go to a shell that opens nothing. The verb waits for the
// job's final report and its worker.
//
// Exit 0 when the final report is 100. Otherwise one line "bvdriver publish: CODE<TAB>TEXT",
// CODE the engine's error code (0 if none) and TEXT that of the last box with the error icon,
// else the final report's text, and exit 1. The output path is checked before the project is
// copied for the job, so a refused one (a page name with a control character among them) gives
// that line with code 0 and the output box's text. A project that does not load (or cannot be
// written to the temporary file and read back): the box the program shows ("EM054: ..."), exit 1.
//
// For the tests of jobs that meet: with BVDRIVER_WHILE_PUBLISHING="PERCENT COMMAND" in the
// environment, the job's first report of PERCENT runs COMMAND through sh and waits for it before
// the job goes on, so that COMMAND acts while the job is surely at that point of its run (at 25
// the viewer files and the skin pictures are written, the output folder held). The variable is
// taken out of the environment first: COMMAND's own jobs run without it.

#include "core/Listeners.h"
#include "core/MessageBoxes.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/shell/Shell.h"
#include "platform/ui/ModalServices.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/xml/Exceptions.h"
#include "project/CProject.h"
#include "project/CProjectDocument.h"
#include "projectio/ProjectFiles.h"
#include "publish/CPublishManager.h"
#include "publish/CPublishSnapshot.h"
#include "publish/OutputPathCheck.h"
#include "tests/driver/Documents.h"
#include "tests/driver/Options.h"
#include "tests/driver/Verb.h"

#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace {

namespace ui = platform::ui;

// Answers every box with its first button and keeps the text of the last one with the error
// icon. The publish worker shows its boxes from its own thread.
class RecordingBoxes final : public ui::HeadlessModalServices {
public:
    int ShowMessageBox(ui::WindowHandle, std::string_view text, std::string_view,
                       unsigned flags) override {
        const std::lock_guard lock(m_mutex);
        if ((flags & ui::kMbIconMask) == ui::kMbIconError) m_lastError = std::string(text);
        return ui::FirstButtonOf(flags);
    }
    std::optional<std::string> LastError() const {
        const std::lock_guard lock(m_mutex);
        return m_lastError;
    }

private:
    mutable std::mutex m_mutex;
    std::optional<std::string> m_lastError;
};

// The job's final report (100 or -1), which may come from the worker or, for a job refused
// before it starts, at once; the command to run inside the first report of a percentage.
class FinalReport final : public CProgressListener {
public:
    void RunWithin(int percent, std::string command) {
        m_hookPercent = percent;
        m_hook = std::move(command);
    }
    void OnProgress(int percent, std::string text) override {
        if (!m_hook.empty() && percent == m_hookPercent) {
            const std::string command = std::exchange(m_hook, std::string());
            // What the command does is its test's to check; its status is not the job's.
            [[maybe_unused]] const int status = std::system(command.c_str());
        }
        if (percent != 100 && percent != -1) return;
        const std::lock_guard lock(m_mutex);
        m_final.emplace(percent, std::move(text));
        m_arrived.notify_all();
    }
    std::pair<int, std::string> Wait() {
        std::unique_lock lock(m_mutex);
        m_arrived.wait(lock, [this] { return m_final.has_value(); });
        return *m_final;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::optional<std::pair<int, std::string>> m_final;
    int m_hookPercent = 0;
    std::string m_hook;  // touched by the worker alone once the job runs
};

// The command of BVDRIVER_WHILE_PUBLISHING, taken out of the environment.
std::optional<std::pair<int, std::string>> TakeWhilePublishing() {
    const char* value = std::getenv("BVDRIVER_WHILE_PUBLISHING");
    if (value == nullptr) return std::nullopt;
    const std::string text = value;
    ::unsetenv("BVDRIVER_WHILE_PUBLISHING");
    const std::size_t space = text.find(' ');
    if (space == std::string::npos || space == 0) {
        throw bvdriver::UsageError("BVDRIVER_WHILE_PUBLISHING is not PERCENT COMMAND");
    }
    return std::pair(bvdriver::ParseInt(std::string_view(text).substr(0, space), 0, 100),
                     text.substr(space + 1));
}

// The program's project error triple for the exception being handled.
const ErrorCode& ProjectErrorOfCaught() {
    try {
        throw;
    } catch (const platform::xml::CXmlException&) {
        return kEm054;
    } catch (const platform::xml::CComError&) {
        return kEm055;
    } catch (...) {
        return kEm056;
    }
}

// The box the program shows for the exception being handled, as the verb's failure.
[[noreturn]] void FailWithProjectError() {
    const ErrorCode& error = ProjectErrorOfCaught();
    throw bvdriver::Failure(
        FormatErrorCode(error.code, platform::resources::LoadString(error.textId)));
}

void RunPublish(const bvdriver::Args& args) {
    const bvdriver::Options options(args, {});
    const std::vector<std::string>& paths = options.Positionals(2);
    const std::string projectPath = bvdriver::AbsolutePath(paths[0]);
    const std::string pagePath = bvdriver::AbsolutePath(paths[1]);

    bvdriver::UseProgramLibrary();
    RecordingBoxes boxes;
    const ui::ScopedModalServices scopedBoxes(boxes);

    bvdriver::OpenProject open;
    CProjectDocument& document = open.document;
    bvdriver::FreshDocument fresh;
    try {
        projectio::OpenProjectFile(projectPath, document, fresh.document,
                                   projectio::RecentList::Leave);
    } catch (...) {
        FailWithProjectError();
    }
    CPublishSettings& publish = open.project.GetPublishSettings();
    publish.activeOutput = CPublishSettings::kOutputLocal;
    publish.local.outputPath = pagePath;

    // The output path first, as the publish button checks it: a page name the project copy
    // cannot hold (a control character) is the output path's refusal, not the project's.
    if (!publish::CheckJobPagePath(pagePath, projectPath,
                                   publish::PageFormatOf(publish.activeFormat),
                                   bvdriver::ProgramFolder())) {
        throw bvdriver::Failure("0\t" +
                                boxes.LastError().value_or(CPublishManager::kInterruptedText));
    }

    std::optional<CPublishSnapshot> snapshot;
    try {
        snapshot.emplace(document);
    } catch (...) {
        FailWithProjectError();
    }
    platform::shell::RecordingShell shell;
    FinalReport final;
    if (auto hook = TakeWhilePublishing()) final.RunWithin(hook->first, std::move(hook->second));
    CPublishManager manager(bvdriver::ProgramFolder(), shell);
    manager.SetSnapshot(*snapshot);
    manager.SetProgressListener(&final);
    manager.Publish();
    const auto [percent, text] = final.Wait();
    manager.WaitForJob();
    if (const std::exception_ptr failure = manager.ReadFailure()) {
        try {
            std::rethrow_exception(failure);
        } catch (...) {
            FailWithProjectError();
        }
    }
    if (percent == 100) return;
    throw bvdriver::Failure(std::to_string(manager.GetEngine().State().errorCode) + "\t" +
                            boxes.LastError().value_or(text));
}

}  // namespace

BV_DRIVER_VERB("publish", "PROJECT.vtp OUT/tour.html", RunPublish);
