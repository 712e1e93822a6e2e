#pragma once
// The viewer area of the skin: where the published window shows the panorama. It has a
// background colour and an optional mask image laid over the panorama; choosing a mask that
// loads makes its size the area's size (also when locked). A skin holds at most one; it is
// never pasted.

#include "model/COlePicture.h"
#include "model/skin/CSkinControl.h"
#include "platform/gfx/Geometry.h"

#include <string>

class CPropItem;

class CViewerControl : public CSkinControl {
public:
    static constexpr platform::gfx::Color kDefaultBackColor = 0xC8D0D4;
    static constexpr int kNewWidth = 200;
    static constexpr int kNewHeight = 100;

    // No mask, the default background; InitNew adds nothing.
    CViewerControl() = default;
    ~CViewerControl() override;

    // Loads the mask picture from the mask image path.
    void LoadPicture() override;
    bool Accept(CElementVisitor& visitor) override;
    std::string GetDisplayName() const override;
    void FillProperties() override;
    void ApplyProperties() override;
    std::unique_ptr<CFigure> CreateAt(int x, int y) const override;
    CSkinElementType ExportSkinElement(const std::string& documentPath) const override;
    // With a mask: the background colour, then the mask 1:1 from the top-left corner, cut off
    // at the edges. Without: a black frame around the background colour. Then the name,
    // centred.
    void Draw(platform::gfx::DrawContext& dc) override;

    void SetBackColor(platform::gfx::Color color) { m_backColor = color; }
    void SetMaskImage(std::string path) { m_maskImage = std::move(path); }
    platform::gfx::Color GetBackColor() const { return m_backColor; }
    std::string GetMaskImage() const { return m_maskImage; }
    const COlePicture& GetMaskPicture() const { return m_maskPicture; }

private:
    COlePicture m_maskPicture;
    std::string m_maskImage;
    platform::gfx::Color m_backColor = kDefaultBackColor;

    CPropItem* m_leftRow = nullptr;
    CPropItem* m_topRow = nullptr;
    CPropItem* m_widthRow = nullptr;
    CPropItem* m_heightRow = nullptr;
    CPropItem* m_backColorRow = nullptr;
    CPropItem* m_maskImageRow = nullptr;
};
