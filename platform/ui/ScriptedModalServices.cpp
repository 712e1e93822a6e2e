/*
 * Plays the user's part for modal requests: a test queues answers and declares windows, the code
 * under test asks, and the test then reads back what was asked. Each kind of request takes the
 * oldest answer from its own queue, so answers must be queued before the request that needs them.
 * One mutex guards the queues, the records and the window state. Posted tasks wait until the test
 * calls RunPosted.
 */
#include "platform/ui/ScriptedModalServices.h"

#include <utility>

namespace platform::ui {

namespace {

// The caller must hold m_mutex, here and in PopChoice, since neither helper locks.
int PopOr(std::deque<int>& queue, int fallback) {
    if (queue.empty()) return fallback;
    int value = queue.front();
    queue.pop_front();
    return value;
}

// An empty queue and a queued cancellation both give nullopt, but the cancellation is used up, so
// the next dialog gets the answer behind it.
template <typename Queue>
auto PopChoice(Queue& queue) -> std::optional<decltype(queue.front().value)> {
    if (queue.empty() || !queue.front().chosen) {
        if (!queue.empty()) queue.pop_front();
        return std::nullopt;
    }
    auto value = std::move(queue.front().value);
    queue.pop_front();
    return value;
}

}  // namespace

// The constructing thread becomes the UI thread for FocusWindow, so build this on the thread that
// is to see the focus.
ScriptedModalServices::ScriptedModalServices() : m_uiThread(std::this_thread::get_id()) {}

void ScriptedModalServices::QueueAnswer(int answer) {
    std::lock_guard lock(m_mutex);
    m_answers.push_back(answer);
}

void ScriptedModalServices::QueueFileDialogAnswer(std::optional<std::vector<std::string>> answer) {
    std::lock_guard lock(m_mutex);
    // A cancelled dialog is stored with chosen false and an empty value, which PopChoice never
    // hands out.
    m_fileAnswers.push_back(
        {answer.has_value(), answer ? std::move(*answer) : std::vector<std::string>()});
}

void ScriptedModalServices::QueueColorAnswer(std::optional<std::uint32_t> answer) {
    std::lock_guard lock(m_mutex);
    m_colorAnswers.push_back({answer.has_value(), answer.value_or(0)});
}

void ScriptedModalServices::QueueFontAnswer(std::optional<FontChoice> answer) {
    std::lock_guard lock(m_mutex);
    m_fontAnswers.push_back({answer.has_value(), answer ? std::move(*answer) : FontChoice()});
}

void ScriptedModalServices::QueuePopupAnswer(int id) {
    std::lock_guard lock(m_mutex);
    m_popupAnswers.push_back(id);
}

void ScriptedModalServices::CreateWindow(WindowHandle window) {
    std::lock_guard lock(m_mutex);
    m_windows.insert(window);
}

void ScriptedModalServices::DestroyWindow(WindowHandle window) {
    std::lock_guard lock(m_mutex);
    m_windows.erase(window);
    // Forgetting the focus and main window here keeps FocusWindow and MainWindow from returning a
    // handle that IsWindow would deny.
    if (m_focus == window) m_focus = nullptr;
    if (m_main == window) m_main = nullptr;
}

void ScriptedModalServices::SetFocusWindow(WindowHandle window) {
    std::lock_guard lock(m_mutex);
    m_focus = window;
}

void ScriptedModalServices::SetMainWindow(WindowHandle window) {
    std::lock_guard lock(m_mutex);
    m_main = window;
}

std::vector<RecordedBox> ScriptedModalServices::Boxes() const {
    // The record is copied under the lock, so the caller can walk its copy while other threads add
    // boxes.
    std::lock_guard lock(m_mutex);
    return m_boxes;
}

std::vector<FileDialogRequest> ScriptedModalServices::FileDialogs() const {
    std::lock_guard lock(m_mutex);
    return m_fileDialogs;
}

std::vector<FontChoice> ScriptedModalServices::FontDialogs() const {
    std::lock_guard lock(m_mutex);
    return m_fontDialogs;
}

int ScriptedModalServices::RunPosted() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(m_mutex);
        // Taking the whole list and releasing the lock before running anything lets a task post
        // again or show a box; the mutex is not recursive, so a task run under it would deadlock.
        // Tasks posted meanwhile land in the emptied m_posted and wait for the next RunPosted.
        tasks.swap(m_posted);
    }
    for (auto& task : tasks) task();
    return static_cast<int>(tasks.size());
}

int ScriptedModalServices::ShowMessageBox(WindowHandle owner, std::string_view text,
                                          std::string_view caption, unsigned flags) {
    std::lock_guard lock(m_mutex);
    // The views are copied into strings because the record outlives the call. Recording and taking
    // the answer under one lock keeps the order of boxes and answers the same when several threads
    // ask.
    m_boxes.push_back(RecordedBox{owner, std::string(text), std::string(caption), flags,
                                  std::this_thread::get_id()});
    return PopOr(m_answers, kIdOk);
}

bool ScriptedModalServices::IsWindow(WindowHandle window) {
    std::lock_guard lock(m_mutex);
    return window != nullptr && m_windows.count(window) > 0;
}

WindowHandle ScriptedModalServices::FocusWindow() {
    std::lock_guard lock(m_mutex);
    return std::this_thread::get_id() == m_uiThread ? m_focus : nullptr;
}

WindowHandle ScriptedModalServices::MainWindow() {
    std::lock_guard lock(m_mutex);
    return m_main;
}

std::optional<std::vector<std::string>> ScriptedModalServices::ShowFileDialog(
    const FileDialogRequest& request) {
    std::lock_guard lock(m_mutex);
    m_fileDialogs.push_back(request);
    return PopChoice(m_fileAnswers);
}

std::optional<std::uint32_t> ScriptedModalServices::ShowColorDialog(WindowHandle, std::uint32_t) {
    std::lock_guard lock(m_mutex);
    // Only the answer matters here: unlike file and font dialogs, colour requests and popup menus
    // leave no record.
    return PopChoice(m_colorAnswers);
}

std::optional<FontChoice> ScriptedModalServices::ShowFontDialog(WindowHandle,
                                                                const FontChoice& initial) {
    std::lock_guard lock(m_mutex);
    m_fontDialogs.push_back(initial);
    return PopChoice(m_fontAnswers);
}

int ScriptedModalServices::ShowPopupMenu(WindowHandle, int, int, const std::vector<MenuItem>&) {
    std::lock_guard lock(m_mutex);
    // With nothing queued the menu counts as dismissed.
    return PopOr(m_popupAnswers, 0);
}

void ScriptedModalServices::PostToUiThread(std::function<void()> task) {
    std::lock_guard lock(m_mutex);
    m_posted.push_back(std::move(task));
}

ScopedModalServices::ScopedModalServices(ModalServices& services)
    : m_previous(InstalledModalServices()) {
    SetCurrentModalServices(&services);
}

// Scopes may nest if they end in reverse order, as each puts back the pointer it found, which may
// be null.
ScopedModalServices::~ScopedModalServices() { SetCurrentModalServices(m_previous); }

}  // namespace platform::ui
