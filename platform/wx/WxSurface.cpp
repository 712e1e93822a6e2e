#include "platform/wx/WxSurface.h"

#include "platform/gfx/Bitmap.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/wx/WxGeometry.h"
#include "platform/wx/WxResources.h"

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/dcclient.h>
#include <wx/rawbmp.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <map>
#include <memory>

namespace platform::ui {

namespace {

Modifiers ModifiersOf(const wxKeyboardState& state) {
    return {state.ShiftDown(), state.ControlDown(), state.AltDown()};
}

MouseEvent MouseOf(const wxMouseEvent& event) {
    MouseEvent mouse;
    mouse.x = event.GetX();
    mouse.y = event.GetY();
    mouse.keyFlags = (event.LeftIsDown() ? kMkLButton : 0) |
                     (event.RightIsDown() ? kMkRButton : 0) |
                     (event.MiddleIsDown() ? kMkMButton : 0) | (event.ShiftDown() ? kMkShift : 0) |
                     (event.ControlDown() ? kMkControl : 0);
    mouse.modifiers = ModifiersOf(event);
    return mouse;
}

// The Windows virtual-key code of a toolkit key, for the keys our surfaces act on.
int VirtualKeyOf(const wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            return 0x0D;
        case WXK_ESCAPE:
            return 0x1B;
        case WXK_BACK:
            return 0x08;
        case WXK_TAB:
            return 0x09;
        case WXK_SPACE:
            return 0x20;
        case WXK_DELETE:
            return 0x2E;
        case WXK_LEFT:
            return 0x25;
        case WXK_UP:
            return 0x26;
        case WXK_RIGHT:
            return 0x27;
        case WXK_DOWN:
            return 0x28;
        case WXK_SHIFT:
            return 0x10;
        case WXK_CONTROL:
            return 0x11;
        default:
            break;
    }
    const int code = event.GetKeyCode();
    return code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code;
}

class WxSurfaceWindow;

// A surface's timer runs only while its window is on the screen: a viewer on a hidden page or
// the hidden thumbnail viewer would otherwise tick 50 times a second for nothing, and every
// tick makes the toolkit walk its windows for idle and update-UI events. A tick that finds the
// window gone from the screen stops the timer; the window's next paint (which comes when it is
// shown again) or its own Show starts it again.
class SurfaceTimer final : public wxTimer {
public:
    SurfaceTimer(wxWindow& window, SurfaceClient& client, int id, int ms)
        : m_window(window),
          m_client(client),
          m_id(id),
          m_period(std::max(ms, 1)) {}
    void Notify() override {
        if (!m_window.IsShownOnScreen()) {
            Stop();
            return;
        }
        m_client.OnTimer(m_id);
    }
    void Resume() {
        if (!IsRunning() && m_window.IsShownOnScreen()) Start(m_period);
    }

private:
    wxWindow& m_window;
    SurfaceClient& m_client;
    int m_id;
    int m_period;
};

// Arrows move and Delete removes what a surface shows selected.
bool IsSurfaceKey(int key) {
    switch (key) {
        case WXK_LEFT:
        case WXK_RIGHT:
        case WXK_UP:
        case WXK_DOWN:
        case WXK_NUMPAD_LEFT:
        case WXK_NUMPAD_RIGHT:
        case WXK_NUMPAD_UP:
        case WXK_NUMPAD_DOWN:
        case WXK_DELETE:
        case WXK_NUMPAD_DELETE:
            return true;
        default:
            return false;
    }
}

class WxSurfaceWindow final : public wxWindow {
public:
    WxSurfaceWindow(wxWindow* parent, const gfx::Rect& rect, SurfaceClient& client)
        : wxWindow(parent, wxID_ANY, wxPoint(rect.left, rect.top),
                   wxSize(std::max(rect.Width(), 0), std::max(rect.Height(), 0)),
                   wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
          m_client(client) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Hide();
        Bind(wxEVT_PAINT, &WxSurfaceWindow::OnPaint, this);
        Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
        Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) { m_client.OnLButtonDown(MouseOf(e)); });
        Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) { m_client.OnLButtonUp(MouseOf(e)); });
        Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& e) { m_client.OnLButtonDblClk(MouseOf(e)); });
        Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& e) { m_client.OnRButtonDown(MouseOf(e)); });
        Bind(wxEVT_RIGHT_UP, [this](wxMouseEvent& e) { m_client.OnRButtonUp(MouseOf(e)); });
        Bind(wxEVT_RIGHT_DCLICK, [this](wxMouseEvent& e) { m_client.OnRButtonDblClk(MouseOf(e)); });
        Bind(wxEVT_MOTION, [this](wxMouseEvent& e) { m_client.OnMouseMove(MouseOf(e)); });
        Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
            m_client.OnKeyDown({VirtualKeyOf(e), ModifiersOf(e)});
            // The surface keeps the keys it edits with; every other one goes on to the frame's
            // accelerators and menu mnemonics, which the toolkit tries only for a key the
            // focused window left unhandled.
            if (!IsSurfaceKey(e.GetKeyCode())) e.Skip();
        });
        Bind(wxEVT_KEY_UP, [this](wxKeyEvent& e) {
            m_client.OnKeyUp({VirtualKeyOf(e), ModifiersOf(e)});
        });
        Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
            m_client.OnFocusLost();
            e.Skip();
        });
        Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
            m_client.OnSize(e.GetSize().x, e.GetSize().y);
            e.Skip();
        });
        Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
    }

    ~WxSurfaceWindow() override {
        m_timers.clear();
        if (HasCapture()) ReleaseMouse();
    }

    // Fills the persistent bitmap: one pass over the rows, bottom-up BGR in, native pixels out.
    void Fill(const gfx::Bitmap& frame) {
        m_fillPending = false;
        if (frame.IsEmpty()) return;
        if (!m_bitmap.IsOk() || m_bitmap.GetWidth() != frame.Width() ||
            m_bitmap.GetHeight() != frame.Height()) {
            m_bitmap = wxBitmap(frame.Width(), frame.Height(), 24);
        }
        wxNativePixelData data(m_bitmap);
        if (!data) return;
        wxNativePixelData::Iterator row(data);
        for (int y = 0; y < frame.Height(); ++y) {
            const std::uint8_t* source = frame.Scanline(y);
            wxNativePixelData::Iterator pixel = row;
            for (int x = 0; x < frame.Width(); ++x, ++pixel, source += 3) {
                pixel.Blue() = source[0];
                pixel.Green() = source[1];
                pixel.Red() = source[2];
            }
            row.OffsetY(data, 1);
        }
    }

    // The frame presented last is made into the toolkit bitmap at the next paint.
    void FillLater() { m_fillPending = true; }

    void PaintNow() {
        if (!m_bitmap.IsOk() || !IsShownOnScreen()) return;
        wxClientDC dc(this);
        dc.DrawBitmap(m_bitmap, 0, 0, false);
    }

    void StartTimer(int id, int ms) {
        auto& timer = m_timers[id];
        timer = std::make_unique<SurfaceTimer>(*this, m_client, id, ms);
        timer->Resume();
    }
    void StopTimer(int id) { m_timers.erase(id); }
    bool IsTimerRunning(int id) const {
        const auto timer = m_timers.find(id);
        return timer != m_timers.end() && timer->second->IsRunning();
    }
    void ResumeTimers() {
        for (auto& [id, timer] : m_timers) timer->Resume();
    }
    bool Show(bool show = true) override {
        const bool changed = wxWindow::Show(show);
        if (show) ResumeTimers();
        return changed;
    }

    bool InPaint() const { return m_inPaint; }

private:
    void OnPaint(wxPaintEvent&) {
        ResumeTimers();
        wxPaintDC dc(this);
        m_inPaint = true;
        m_client.OnPaint(*m_surface);
        m_inPaint = false;
        if (m_fillPending) Fill(m_surface->CurrentFrame());
        if (m_bitmap.IsOk()) dc.DrawBitmap(m_bitmap, 0, 0, false);
    }

public:
    Surface* m_surface = nullptr;

private:
    SurfaceClient& m_client;
    wxBitmap m_bitmap;
    bool m_inPaint = false;
    bool m_fillPending = false;
    std::map<int, std::unique_ptr<SurfaceTimer>> m_timers;
};

class WxSurface final : public Surface {
public:
    explicit WxSurface(WxSurfaceWindow* window) : m_window(window) { m_window->m_surface = this; }
    ~WxSurface() override {
        if (m_window) m_window->Destroy();
    }

    void Present(const gfx::Bitmap& bitmap, PresentMode mode) override {
        m_frame = bitmap;
        // Off the screen the toolkit bitmap is made at the next paint, from the frame presented
        // last: hidden pages and a frame not yet shown present many frames nobody sees.
        if (!m_window->InPaint() && !m_window->IsShownOnScreen()) {
            m_window->FillLater();
            return;
        }
        m_window->Fill(bitmap);
        if (m_window->InPaint()) return;
        if (mode == PresentMode::Now) {
            m_window->PaintNow();
        } else {
            m_window->Refresh(false);
        }
    }
    const gfx::Bitmap& CurrentFrame() const override { return m_frame; }
    void SetRect(const gfx::Rect& rect) override { m_window->SetSize(gfx::ToWxRect(rect)); }
    gfx::Rect GetRect() const override { return gfx::FromWxRect(m_window->GetRect()); }
    void Move(int x, int y) override { m_window->Move(x, y); }
    void Show() override { m_window->Show(); }
    void Hide() override { m_window->Hide(); }
    bool IsShown() const override { return m_window->IsShown(); }
    bool IsOnScreen() const override { return m_window->IsShownOnScreen(); }
    WindowHandle GetHandle() const override { return m_window; }
    WindowHandle GetTopLevelHandle() const override { return wxGetTopLevelParent(m_window); }
    void CaptureMouse() override {
        if (!m_window->HasCapture()) m_window->CaptureMouse();
    }
    void ReleaseMouse() override {
        if (m_window->HasCapture()) m_window->ReleaseMouse();
    }
    bool HasCapture() const override { return m_window->HasCapture(); }
    void SetFocus() override { m_window->SetFocus(); }
    bool HasFocus() const override { return m_window->HasFocus(); }
    void SetCursor(unsigned cursorId) override { m_window->SetCursor(CursorOf(cursorId)); }
    bool WarpPointer(int x, int y) override {
        // Wayland refuses to move the pointer; X11 does it.
        m_window->WarpPointer(x, y);
        return m_window->ScreenToClient(wxGetMousePosition()) == wxPoint(x, y);
    }
    gfx::Point GetPointerPosition() const override {
        const wxPoint p = m_window->ScreenToClient(wxGetMousePosition());
        return {p.x, p.y};
    }
    void StartTimer(int id, int ms) override { m_window->StartTimer(id, ms); }
    void StopTimer(int id) override { m_window->StopTimer(id); }
    bool IsTimerRunning(int id) const override { return m_window->IsTimerRunning(id); }

private:
    // The cursors made from the current library's pictures are kept: a page sets its cursor
    // at every pointer move, and each would decode its picture again. Another library (a
    // language change) starts them afresh.
    wxCursor CursorOf(unsigned cursorId) {
        if (cursorId == kArrowCursor) return wxCursor(wxCURSOR_ARROW);
        const auto library = resources::CurrentResourceLibrary();
        if (library != m_cursorLibrary.lock()) {
            m_cursors.clear();
            m_cursorLibrary = library;
        }
        if (const auto found = m_cursors.find(cursorId); found != m_cursors.end()) {
            return found->second;
        }
        return m_cursors[cursorId] = bvwx::Cursor(cursorId);
    }

    WxSurfaceWindow* m_window;
    gfx::Bitmap m_frame;
    std::weak_ptr<const resources::ResourceLibrary> m_cursorLibrary;
    std::map<unsigned, wxCursor> m_cursors;
};

}  // namespace

std::unique_ptr<Surface> WxSurfaceServices::CreateSurface(WindowHandle parent,
                                                          const gfx::Rect& rect,
                                                          SurfaceClient& client) {
    auto* window = new WxSurfaceWindow(static_cast<wxWindow*>(parent), rect, client);
    return std::make_unique<WxSurface>(window);
}

}  // namespace platform::ui
