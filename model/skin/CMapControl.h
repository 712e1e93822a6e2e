#pragma once
// The map area of the skin: where the published window shows the tour's map. A framed, filled
// rectangle with its name in the middle; it holds no picture (the map image is the project's).
// A skin holds at most one; it is never pasted.

#include "model/skin/CSkinControl.h"
#include "platform/gfx/Geometry.h"

#include <string>

class CPropItem;

class CMapControl : public CSkinControl {
public:
    static constexpr platform::gfx::Color kDefaultBackColor = 0xFFFFFF;
    static constexpr platform::gfx::Color kDefaultBorderColor = 0x000000;
    static constexpr int kNewWidth = 100;
    static constexpr int kNewHeight = 50;

    CMapControl() = default;
    ~CMapControl() override;

    bool Accept(CElementVisitor& visitor) override;
    std::string GetDisplayName() const override;
    void FillProperties() override;
    void ApplyProperties() override;
    std::unique_ptr<CFigure> CreateAt(int x, int y) const override;
    CSkinElementType ExportSkinElement(const std::string& documentPath) const override;
    // A frame in the border colour around the background colour, then the name, centred.
    void Draw(platform::gfx::DrawContext& dc) override;

    void SetBackColor(platform::gfx::Color color) { m_backColor = color; }
    void SetBorderColor(platform::gfx::Color color) { m_borderColor = color; }
    platform::gfx::Color GetBackColor() const { return m_backColor; }
    platform::gfx::Color GetBorderColor() const { return m_borderColor; }

private:
    platform::gfx::Color m_backColor = kDefaultBackColor;
    platform::gfx::Color m_borderColor = kDefaultBorderColor;

    CPropItem* m_leftRow = nullptr;
    CPropItem* m_topRow = nullptr;
    CPropItem* m_widthRow = nullptr;
    CPropItem* m_heightRow = nullptr;
    CPropItem* m_backColorRow = nullptr;
    CPropItem* m_borderColorRow = nullptr;
};
