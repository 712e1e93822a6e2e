#pragma once
// The viewer area of the skin: where the published window shows the panorama. It has a
// background colour and an optional mask image laid over the panorama; choosing a mask that
// loads makes its size the area's size (also when locked). A skin holds at most one; it is
// never pasted.

#include "model/COlePicture.h"
#include "model/skin/TabledControl.h"
#include "platform/gfx/Geometry.h"
#include "resources/ResourceIds.h"

#include "document/skin/CViewerControlType.h"

#include <string>

class CViewerControl : public TabledControl<CViewerControl, CViewerControlType> {
public:
    static constexpr platform::gfx::Color kDefaultBackColor = 0xC8D0D4;
    static constexpr int kDefaultWidth = 200;
    static constexpr int kDefaultHeight = 100;
    static constexpr unsigned kPositionDescription = res::kStrViewerPositionDescription;
    static constexpr unsigned kSizeDescription = res::kStrViewerSizeDescription;
    // Viewer: Position, Size (Height first), BackColor, MaskImage as stored.
    static constexpr auto kAddToSkinElement = &CSkinElementType::AddViewer;

    // No mask, the default background; InitNew adds nothing.
    CViewerControl();
    ~CViewerControl() override;

    // Loads the mask picture from the mask image path.
    void LoadPicture() override;
    bool Accept(CElementVisitor& visitor) override;
    std::string GetDisplayName() const override;
    // The rows, then a newly chosen mask that loads gives the control its size.
    void ApplyProperties() override;
    // With a mask: the background colour, then the mask 1:1 from the top-left corner, cut off
    // at the edges. Without: a black frame around the background colour. Then the name,
    // centred.
    void Draw(platform::gfx::DrawContext& dc) override;

    void SetBackColor(platform::gfx::Color color) { m_backColor = color; }
    void SetMaskImage(std::string path) { m_maskImage = std::move(path); }
    platform::gfx::Color GetBackColor() const { return m_backColor; }
    std::string GetMaskImage() const { return m_maskImage; }
    const COlePicture& GetMaskPicture() const { return m_maskPicture; }

    // Background colour and mask image, in row order.
    static const FieldTable& GetFields();

private:
    COlePicture m_maskPicture;
    // Set from the field table's initial values.
    std::string m_maskImage;
    platform::gfx::Color m_backColor = kDefaultBackColor;
};

extern template class TabledControl<CViewerControl, CViewerControlType>;
