#pragma once
// What the listbox preview, the pop-up window preview and the progress-bar rectangle read of
// the skin page: the size, title and vertical scroll bar of the skin's window control, and the
// skin canvas. The shell installs one over its skin page for the whole process, as it installs
// the element services; tests install their own. UI thread only; installing is thread-safe.
//
// FIXME: answer these from the element services' window control and skin canvas once the
// window control is in, and drop this seam.

#include "platform/gfx/Geometry.h"

#include <string>

class CCanvasBase;

class CSkinWindowBase {
public:
    virtual ~CSkinWindowBase() = default;

    // The skin window's size in pixels, as stored: it may be 0 or less.
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    virtual std::string GetTitle() const = 0;
    // The colour and bar picture path of the window's vertical scroll bar; the path may be the
    // default-image text.
    virtual platform::gfx::Color GetVScrollbarColor() const = 0;
    virtual std::string GetVScrollbarImage() const = 0;
    // The canvas that paints the skin page, whose Snapshot previews the whole skin.
    virtual CCanvasBase& GetSkinCanvas() = 0;
};

// The installed skin window. Asking before one is installed is a programmer error.
CSkinWindowBase& CurrentSkinWindow();
// Installs the skin window (not owned; it must outlive its use); null removes it.
void SetCurrentSkinWindow(CSkinWindowBase* window);
// The installed skin window, null when none is.
CSkinWindowBase* InstalledSkinWindow();

// Installs a skin window for its lifetime and restores the one installed before.
class ScopedSkinWindow {
public:
    explicit ScopedSkinWindow(CSkinWindowBase& window) : m_previous(InstalledSkinWindow()) {
        SetCurrentSkinWindow(&window);
    }
    ~ScopedSkinWindow() { SetCurrentSkinWindow(m_previous); }
    ScopedSkinWindow(const ScopedSkinWindow&) = delete;
    ScopedSkinWindow& operator=(const ScopedSkinWindow&) = delete;

private:
    CSkinWindowBase* m_previous;
};
