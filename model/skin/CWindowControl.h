#pragma once
// The skin's window: the window of the published viewer and the first skin element of every
// skin. It holds the title, the look of the two scroll bars and the loading screen (waiting
// image, waiting colour and progress bar); its width and height are those of its canvas window,
// and its background colour and picture are those of the canvas that paints that window. There
// is one, held by whoever holds the skin's design surface; it is the drawing editor's surface
// element, never in a figure list, never created by a tool and never pasted.
//
// Sizes are stored as given (SetWidth and SetHeight take any value, so a stored file loads and
// saves unchanged); only the property rows raise a typed size below 10 to 10. Setters only
// store: LoadPicture reloads the background picture.

#include "model/skin/CWindowElement.h"
#include "model/skin/TabledControl.h"
#include "platform/gfx/Geometry.h"
#include "resources/ResourceIds.h"

#include "document/skin/CWindowControlType.h"

#include <string>

class CCanvasBase;

class CWindowControl : public TabledControl<CWindowControl, CWindowControlType, SkinNumbering::None,
                                            CWindowElement> {
public:
    static constexpr platform::gfx::Color kDefaultScrollbarColor = 0xC8D0D4;
    static constexpr platform::gfx::Color kDefaultWaitingColor = 0xA56E3A;
    // The default progress bar of a 400 x 300 window, which a loaded bar is compared with.
    static constexpr int kDefaultBarLeft = 80;
    static constexpr int kDefaultBarTop = 270;
    static constexpr int kDefaultBarWidth = 240;
    static constexpr int kDefaultBarHeight = 20;
    // The smallest size the width and height rows apply.
    static constexpr int kMinimumTypedSize = 10;
    // The placement header holds only the size, read-only while the control is locked.
    static constexpr unsigned kSizeDescription = res::kStrWindowSizeDescription;
    // Window: Title, Width, Height, BackColor, BackImage, HScrollbar, VScrollbar (each
    // BackColor, BarImage, MOImage, MDImage), WaitingImagePath, ProgressBarPosition,
    // ProgressBarSize (Width first), WaitingImageColor; paths as stored.
    static constexpr auto kAddToSkinElement = &CSkinElementType::AddWindow;

    // The window must have a canvas and outlive the control. Empty texts and colours 0 until
    // InitNew; the progress bar is not placed.
    explicit CWindowControl(CCanvasWndBase& window);
    ~CWindowControl() override;

    // The canvas reloads its background picture from its path.
    void LoadPicture() override;
    bool Accept(CElementVisitor& visitor) override;
    // The defaults: waiting colour, the default progress bar of the current size, the
    // default-image text for the waiting image and the six scroll-bar images, title 62554,
    // scroll-bar colours 0xC8D0D4 and the canvas's background reset. The placed flag stays.
    void InitNew() override;
    std::string GetDisplayName() const override;
    // An unplaced progress bar first takes the default of the window's size; the drawing
    // editor repaints after.
    void FillProperties() override;
    // The size rows (raised to the smallest typed size) unless locked, the other rows, then a
    // newly chosen background picture that loads gives an unlocked window its size; a changed
    // progress bar counts as placed.
    void ApplyProperties() override;
    int GetWidth() const override;
    int GetHeight() const override;
    // Resize the window with its left and top edges kept, then let its parent fit its scroll
    // bars.
    void SetWidth(int width) override;
    void SetHeight(int height) override;

    // The canvas's background; SetBackImage does not reload the picture.
    void SetBackColor(platform::gfx::Color color);
    void SetBackImage(const std::string& path);
    platform::gfx::Color GetBackColor() const;
    std::string GetBackImage() const;

    void SetTitle(std::string title) { m_title = std::move(title); }
    void SetHScrollbarColor(platform::gfx::Color color) { m_hScrollbarColor = color; }
    void SetHScrollbarImage(std::string path) { m_hScrollbarImage = std::move(path); }
    void SetHScrollbarMOImage(std::string path) { m_hScrollbarMOImage = std::move(path); }
    void SetHScrollbarMDImage(std::string path) { m_hScrollbarMDImage = std::move(path); }
    void SetVScrollbarColor(platform::gfx::Color color) { m_vScrollbarColor = color; }
    void SetVScrollbarImage(std::string path) { m_vScrollbarImage = std::move(path); }
    void SetVScrollbarMOImage(std::string path) { m_vScrollbarMOImage = std::move(path); }
    void SetVScrollbarMDImage(std::string path) { m_vScrollbarMDImage = std::move(path); }
    void SetWaitingImage(std::string path) { m_loading.waitingImage = std::move(path); }
    void SetWaitingColor(platform::gfx::Color color) { m_loading.waitingColor = color; }
    void SetProgressBarX(int x) { m_loading.barLeft = x; }
    void SetProgressBarY(int y) { m_loading.barTop = y; }
    void SetProgressBarWidth(int width) { m_loading.barWidth = width; }
    void SetProgressBarHeight(int height) { m_loading.barHeight = height; }
    void SetLoadingScreen(fields::LoadingScreen screen) { m_loading = std::move(screen); }

    std::string GetTitle() const { return m_title; }
    platform::gfx::Color GetHScrollbarColor() const { return m_hScrollbarColor; }
    std::string GetHScrollbarImage() const { return m_hScrollbarImage; }
    std::string GetHScrollbarMOImage() const { return m_hScrollbarMOImage; }
    std::string GetHScrollbarMDImage() const { return m_hScrollbarMDImage; }
    platform::gfx::Color GetVScrollbarColor() const { return m_vScrollbarColor; }
    std::string GetVScrollbarImage() const { return m_vScrollbarImage; }
    std::string GetVScrollbarMOImage() const { return m_vScrollbarMOImage; }
    std::string GetVScrollbarMDImage() const { return m_vScrollbarMDImage; }
    std::string GetWaitingImage() const { return m_loading.waitingImage; }
    platform::gfx::Color GetWaitingColor() const { return m_loading.waitingColor; }
    int GetProgressBarX() const { return m_loading.barLeft; }
    int GetProgressBarY() const { return m_loading.barTop; }
    int GetProgressBarWidth() const { return m_loading.barWidth; }
    int GetProgressBarHeight() const { return m_loading.barHeight; }
    const fields::LoadingScreen& GetLoadingScreen() const { return m_loading; }

    // Placed unless the bar is the default of a 400 x 300 window (80, 270, 240, 20), whatever
    // the window's size now; the project reader calls it after loading the window.
    void UpdateProgressBarFlag();
    // True once the user placed the progress bar; while false the bar follows the default
    // layout of the current window size at each fill.
    bool IsProgressBarPlaced() const { return m_progressBarPlaced; }

    // The default progress bar of a window of that size: left W x 0.2, top H x 0.9, width
    // W x 0.6 (each truncated toward zero), height 20.
    static platform::gfx::Rect DefaultProgressBar(int windowWidth, int windowHeight);

    // Takes the other control's window values: size (through SetWidth and SetHeight), the
    // background colour and picture path (the picture reloaded), title, scroll-bar and loading
    // values and the progress bar with its placed flag. This control keeps its own canvas
    // window and lock; a loaded skin moves into the live one this way.
    void TakeWindowValues(const CWindowControl& other);

    // The title, the size (its rows are the placement's), the background colour and picture,
    // the two scroll bars in sub-groups, then under its own header the loading screen, in row
    // order.
    static const FieldTable& GetFields();

private:
    CCanvasWndBase& Window() const;
    CCanvasBase& Canvas() const;
    void SetDefaultProgressBar();
    void ResizeWindow(int width, int height);

    bool m_progressBarPlaced = false;
    std::string m_title;
    platform::gfx::Color m_hScrollbarColor = 0;
    std::string m_hScrollbarImage;
    std::string m_hScrollbarMOImage;
    std::string m_hScrollbarMDImage;
    platform::gfx::Color m_vScrollbarColor = 0;
    std::string m_vScrollbarImage;
    std::string m_vScrollbarMOImage;
    std::string m_vScrollbarMDImage;
    fields::LoadingScreen m_loading;
};

extern template class TabledControl<CWindowControl, CWindowControlType, SkinNumbering::None,
                                    CWindowElement>;
