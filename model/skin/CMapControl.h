#pragma once
// The map area of the skin: where the published window shows the tour's map. A framed, filled
// rectangle with its name in the middle; it holds no picture (the map image is the project's).
// A skin holds at most one; it is never pasted.

#include "model/skin/TabledControl.h"
#include "platform/gfx/Geometry.h"
#include "resources/ResourceIds.h"

#include "document/skin/CMapControlType.h"

#include <string>

class CMapControl : public TabledControl<CMapControl, CMapControlType> {
public:
    static constexpr platform::gfx::Color kDefaultBackColor = 0xFFFFFF;
    static constexpr platform::gfx::Color kDefaultBorderColor = 0x000000;
    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultHeight = 50;
    static constexpr unsigned kPositionDescription = res::kStrMapPositionDescription;
    static constexpr unsigned kSizeDescription = res::kStrMapSizeDescription;
    // Map: Position, Size (Height first), BorderColor, BackColor.
    static constexpr auto kAddToSkinElement = &CSkinElementType::AddMap;

    CMapControl();
    ~CMapControl() override;

    bool Accept(CElementVisitor& visitor) override;
    std::string GetDisplayName() const override;
    // A frame in the border colour around the background colour, then the name, centred.
    void Draw(platform::gfx::DrawContext& dc) override;

    void SetBackColor(platform::gfx::Color color) { m_backColor = color; }
    void SetBorderColor(platform::gfx::Color color) { m_borderColor = color; }
    platform::gfx::Color GetBackColor() const { return m_backColor; }
    platform::gfx::Color GetBorderColor() const { return m_borderColor; }

    // Background and border colours, in row order.
    static const FieldTable& GetFields();

private:
    // Set from the field table's initial values.
    platform::gfx::Color m_backColor = kDefaultBackColor;
    platform::gfx::Color m_borderColor = kDefaultBorderColor;
};

extern template class TabledControl<CMapControl, CMapControlType>;
