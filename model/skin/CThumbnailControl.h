#pragma once
// Places the published viewer's strip of scene thumbnails and keeps its layout and colours: one
// line with a horizontal scroll bar or rows with a vertical one, the size of one thumbnail, the
// strip's background and border colours, a thumbnail's frame colours (selected, under the mouse,
// pressed) and the caption colour. On the skin page it draws a preview: placeholder thumbnails
// (built-in picture 241) with a placeholder caption laid out as the viewer lays real ones out,
// and the scroll bar in the colours and bar picture of the skin's window control (the element
// services' GetWindowControl). A skin holds at most one, so it is never pasted.
//
// The preview is composed off-screen and copied with one block transfer. Only the part inside
// the target's clip is composed, so a huge stored size costs what is seen. A width or height of
// 0 or less draws nothing. When the off-screen bitmap cannot be made, Draw shows the
// out-of-memory box and draws nothing, and shows no box again until a Draw of this control has
// succeeded. A stored thumbnail size below 1 is kept and exported, and drawn as 1.
//
// Setters only store; LoadPicture rebuilds the selection pen and brush from SelectColor. UI
// thread only.

#include "model/COlePicture.h"
#include "model/skin/TabledControl.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DrawContext.h"
#include "resources/ResourceIds.h"

#include "document/skin/CThumbnailControlType.h"

#include <optional>
#include <string>

class CThumbnailControl : public TabledControl<CThumbnailControl, CThumbnailControlType> {
public:
    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultHeight = 80;
    static constexpr unsigned kPositionDescription = res::kStrThumbnailPositionDescription;
    static constexpr unsigned kSizeDescription = res::kStrThumbnailSizeDescription;
    // Thumbnail: Position, Size (Height first), BackColor, MOSelectColor, MDSelectColor,
    // SelectColor, LineMode, SceneNameVisible, BorderColor, ElementWidth, ElementHeight,
    // SceneNameColor.
    static constexpr auto kAddToSkinElement = &CSkinElementType::AddThumbnail;

    // Loads the placeholder thumbnail from the current language library.
    CThumbnailControl();
    ~CThumbnailControl() override;

    void LoadPicture() override;
    bool Accept(CElementVisitor& visitor) override;
    // Text 62789.
    std::string GetDisplayName() const override;
    // Stores the rows and then limits the thumbnail size: at least 20 x 20, at most 300 wide and
    // the strip's height less 16 high in line mode, at most the strip's width wide and 300 high
    // in grid mode; a maximum below the minimum wins.
    void ApplyProperties() override;
    void Draw(platform::gfx::DrawContext& dc) override;

    void SetBackColor(platform::gfx::Color color) { m_backColor = color; }
    void SetMOSelectColor(platform::gfx::Color color) { m_moSelectColor = color; }
    void SetMDSelectColor(platform::gfx::Color color) { m_mdSelectColor = color; }
    void SetSelectColor(platform::gfx::Color color) { m_selectColor = color; }
    void SetLineMode(bool lineMode) { m_lineMode = lineMode; }
    void SetSceneNameVisible(bool visible) { m_sceneNameVisible = visible; }
    void SetBorderColor(platform::gfx::Color color) { m_borderColor = color; }
    void SetElementWidth(int width) { m_elementWidth = width; }
    void SetElementHeight(int height) { m_elementHeight = height; }
    void SetSceneNameColor(platform::gfx::Color color) { m_sceneNameColor = color; }

    platform::gfx::Color GetBackColor() const { return m_backColor; }
    platform::gfx::Color GetMOSelectColor() const { return m_moSelectColor; }
    platform::gfx::Color GetMDSelectColor() const { return m_mdSelectColor; }
    platform::gfx::Color GetSelectColor() const { return m_selectColor; }
    bool GetLineMode() const { return m_lineMode; }
    bool GetSceneNameVisible() const { return m_sceneNameVisible; }
    platform::gfx::Color GetBorderColor() const { return m_borderColor; }
    int GetElementWidth() const { return m_elementWidth; }
    int GetElementHeight() const { return m_elementHeight; }
    platform::gfx::Color GetSceneNameColor() const { return m_sceneNameColor; }

    // The background, selection, mouse-over and mouse-down colours, the thumbnail's width and
    // height, the border, then under Behaviour the mode, whether captions show and their
    // colour, in row order.
    static const FieldTable& GetFields();

protected:
    // The off-screen bitmap of the visible part; none when there is no memory for it. Tests
    // override it to stand for an exhausted memory.
    virtual std::optional<platform::gfx::Bitmap> MakeComposition(int width, int height) const;

private:
    // Draws the preview of a W x H strip in coordinates relative to its top-left corner, where
    // only the part inside visible lands in the composition.
    void Compose(platform::gfx::DrawContext& dc, const platform::gfx::Rect& visible) const;

    COlePicture m_defaultThumbnail;
    platform::gfx::Brush m_selectionBrush;
    platform::gfx::Pen m_selectionPen;
    // Set from the field table's initial values.
    platform::gfx::Color m_selectColor = 0xFF0000;
    bool m_lineMode = true;
    bool m_sceneNameVisible = true;
    platform::gfx::Color m_sceneNameColor = 0xFFFFFF;
    int m_elementWidth = 80;
    int m_elementHeight = 50;
    platform::gfx::Color m_backColor = 0x000000;
    platform::gfx::Color m_moSelectColor = 0x0000FF;
    platform::gfx::Color m_mdSelectColor = 0x0000FF;
    platform::gfx::Color m_borderColor = 0x000000;
    bool m_outOfMemoryShown = false;
};

extern template class TabledControl<CThumbnailControl, CThumbnailControlType>;
