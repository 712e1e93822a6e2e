#pragma once
// The window on which a drawing is shown and edited, on the surface seam (platform/ui): the
// window half of a window element. It edits nothing itself: it captures the mouse during a left
// press, pulls the pointer back while it leaves to the right or below, forwards every event to
// its drawing editor, lets the canvas paint it and draws hover tips 500 ms after they were
// asked for. Enter and Escape never close it (it is no dialog).
//
// The window has a logical rectangle in its parent's client coordinates, which MoveTo,
// SetWidth, SetHeight and ScrollBy set and which may be far larger than the toolkit allows a
// window to be. Only its part inside the parent's client area exists as a surface and is
// painted, into a buffer of that part's size; events and the pointer are translated between
// that part and the window's own client coordinates (the logical rectangle's top-left is 0, 0).
//
// Until Create made a surface (and when none could be made) the window is a size only: nothing
// paints, focuses or warps. Borrows editor and canvas. UI thread only.

#include "editor/framework/CEditorWindow.h"
#include "model/CCanvasWndBase.h"
#include "platform/gfx/Bitmap.h"
#include "platform/ui/ModalServices.h"
#include "platform/ui/Surface.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CCanvas;
class CDrawingEditor;

class CCanvasWnd : public CEditorWindow,
                   public CCanvasWndBase,
                   private platform::ui::SurfaceClient {
public:
    static constexpr int kTipTimer = 1;
    static constexpr int kTipDelayMs = 500;
    static constexpr platform::gfx::Color kTipBackColor = 0xE1FFFF;

    // The canvas that paints the window, which a window element may ask for from its own
    // construction on; the logical rectangle is 0, 0, width x height.
    explicit CCanvasWnd(CCanvas* canvas = nullptr, int width = 0, int height = 0);
    ~CCanvasWnd() override;
    CCanvasWnd(const CCanvasWnd&) = delete;
    CCanvasWnd& operator=(const CCanvasWnd&) = delete;

    // Makes the surface as a child of the parent over the logical rectangle (its part inside
    // the parent's client area), hidden. False when the toolkit made none.
    bool Create(platform::ui::WindowHandle parent);
    void Show();
    void Hide();
    platform::ui::Surface* GetSurface() const { return m_surface.get(); }

    void SetEditor(CDrawingEditor* editor) { m_editor = editor; }
    CDrawingEditorBase* GetEditor() override;
    void SetCanvas(CCanvas* canvas) { m_canvas = canvas; }
    CCanvasBase* GetCanvas() override;
    // Called by UpdateParentScrollBars; the dialog holding the window fits its scroll bars.
    void SetParentScrollUpdate(std::function<void()> update) { m_parentScrollUpdate = update; }

    // The parent's client area, which cuts the surface; without one the surface is the whole
    // logical rectangle.
    void SetParentClientSize(platform::gfx::Size size);
    // Moves the logical rectangle in its parent by the offset, negative positions allowed, as
    // a dialog scrolls its children.
    void ScrollBy(int dx, int dy);
    platform::gfx::Rect GetLogicalRect() const { return m_rect; }
    // The part of the logical rectangle the surface covers, in parent coordinates.
    platform::gfx::Rect GetVisibleRect() const;

    // A command of the canvas's context menus (bring to front 32784, send to back 32785, lock
    // 32786, copy 32787, paste 32788 at the last right press, new 32857, delete 32858, cut
    // 32859) goes to the editor; false for another id.
    bool OnCommand(unsigned id);
    // A context menu at the logical point (x, y), placed on the surface (only the visible part
    // of the logical rectangle exists as a window); the chosen command goes to OnCommand.
    void ShowPopupMenu(platform::ui::ModalServices& modal, int x, int y,
                       const std::vector<platform::ui::MenuItem>& items);
    platform::gfx::Point GetLastRightPress() const { return m_lastRightPress; }
    bool IsPressing() const { return m_pressing; }

    // CEditorWindow.
    void Invalidate() override;
    void SetFocus() override;
    // A negative x or y becomes 0.
    void MoveTo(int x, int y, int width, int height) override;
    void ShowTip(const std::string& text, int x, int y) override;
    void HideTip() override;
    std::optional<platform::gfx::Point> GetCursorPos() const override;
    void SetCursor(unsigned cursorId) override;

    // CCanvasWndBase.
    int GetWidth() const override { return m_rect.Width(); }
    int GetHeight() const override { return m_rect.Height(); }
    void SetWidth(int width) override;
    void SetHeight(int height) override;
    void UpdateParentScrollBars() override;

private:
    // SurfaceClient.
    void OnPaint(platform::ui::Surface&) override;
    void OnLButtonDown(const platform::ui::MouseEvent& e) override;
    void OnLButtonUp(const platform::ui::MouseEvent& e) override;
    void OnLButtonDblClk(const platform::ui::MouseEvent& e) override;
    void OnRButtonDown(const platform::ui::MouseEvent& e) override;
    void OnMouseMove(const platform::ui::MouseEvent& e) override;
    void OnKeyUp(const platform::ui::KeyEvent& e) override;
    void OnTimer(int id) override;

    // Where the surface's client (0, 0) lies in the window's client coordinates.
    platform::gfx::Point VisibleOrigin() const;
    platform::gfx::Point ToClient(const platform::ui::MouseEvent& e) const;
    void ApplyRect();
    // Renders the visible part into the frame; false (box shown) when no buffer could be made.
    bool Render();
    void DrawTip();

    CDrawingEditor* m_editor = nullptr;
    CCanvas* m_canvas = nullptr;
    std::function<void()> m_parentScrollUpdate;
    std::unique_ptr<platform::ui::Surface> m_surface;
    platform::gfx::Rect m_rect;
    std::optional<platform::gfx::Size> m_parentClient;
    platform::gfx::Point m_lastRightPress;
    std::string m_tipText;
    platform::gfx::Point m_tipPoint;
    platform::gfx::Point m_pressPoint{-1, -1};
    bool m_pressing = false;
    // The frame as the canvas painted it last; a tip is drawn over a copy.
    platform::gfx::Bitmap m_frame;
    // The frame was rendered for a repaint the toolkit has not painted yet.
    bool m_frameFresh = false;
};

// Wires the three as every owner of a canvas does: the editor paints with the canvas and asks
// the window; the canvas paints the editor's drawing into the window; the window sends its
// events to the editor and paints with the canvas.
void ConnectCanvas(CDrawingEditor& editor, CCanvas& canvas, CCanvasWnd& window);
