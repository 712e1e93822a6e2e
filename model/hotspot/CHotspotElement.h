#pragma once
// The base of every hotspot of a project: the scene hotspots placed on a scene's panorama
// (CSceneHotspot), the map hotspots and compasses placed on the map picture (CMapHotspot,
// CCompass). It holds what they share: a colour, a picture drawn in place of the default mark,
// the picture paths of the normal, mouse-over and mouse-down states, a hint with its colour and
// the visibility in the published tour, which the project file keeps as the common hotspot
// record. Positions and sizes are pixels of the picture the hotspot lies on; left and top stay
// at 1 or more.
//
// Only the normal picture is ever loaded; the other two paths are stored and written. The
// picture paths are absolute while a project is open, or empty. UI thread only.

#include "model/COlePicture.h"
#include "model/figure/CElement.h"
#include "model/property/ShownRows.h"
#include "model/property/TabledFigure.h"
#include "platform/gfx/Geometry.h"

#include "document/tour/CHotspotType.h"
#include "document/tour/CMapHotspotElementType.h"
#include "document/tour/CSceneHotspotElementType.h"

#include <memory>
#include <string>

class CPropertyWndBase;

class CHotspotElement : public TabledFigure<CHotspotElement, CHotspotType, CElement> {
public:
    static constexpr platform::gfx::Color kDefaultColor = 0x0000FF;      // red
    static constexpr platform::gfx::Color kDefaultHintColor = 0xE1FFFF;  // light yellow
    // Every hotspot kind is created this size.
    static constexpr int kCreatedSize = 22;

    // A new hotspot of the kind at (x, y), of the created size; what each kind's CreateAt gives.
    template <class Kind>
    static std::unique_ptr<CFigure> CreateKindAt(int x, int y) {
        auto hotspot = std::make_unique<Kind>();
        hotspot->SetBounds(x, y, kCreatedSize, kCreatedSize);
        return hotspot;
    }

    ~CHotspotElement() override;

    // Loads the normal picture from the image path; a path that does not load leaves none.
    void LoadPicture() override;
    // A value of 0 or less becomes 1.
    void SetLeft(int left) override;
    void SetTop(int top) override;

    // The node the project writer appends for a map item, paths relative to the folder of the
    // file being written; empty (no children) unless a map kind or the compass overrides it.
    virtual CMapHotspotElementType ExportMapHotspot(const std::string& file) const;
    // The same for a scene hotspot; empty unless a scene kind overrides it.
    virtual CSceneHotspotElementType ExportSceneHotspot(const std::string& file) const;
    // The text that names the hotspot's target, shown with its mark in the viewers.
    virtual std::string GetTargetText() const = 0;

    // Appends the common record to a fresh node, in the order files carry it (Position, Size
    // with Height first, Color, Hint, HintColor, Image, MOImage, MDImage, Visible), which is not
    // the schema order; readers find the children by name.
    void Save(CHotspotType& node, const std::string& file) const;
    // Reads the common record, resolving its paths against the file. Every child is required:
    // a missing one throws platform::xml::CXmlException, and what was read before it keeps its
    // new value. Neither loads the picture nor numbers the hotspot; the reader does both.
    void Load(const CHotspotType& node, const std::string& file);

    // Plain setters and getters; the setters only store.
    platform::gfx::Color GetColor() const { return m_color; }
    void SetColor(platform::gfx::Color color) { m_color = color; }
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    const std::string& GetHint() const { return m_hint; }
    void SetHint(std::string hint) { m_hint = std::move(hint); }
    platform::gfx::Color GetHintColor() const { return m_hintColor; }
    void SetHintColor(platform::gfx::Color color) { m_hintColor = color; }
    // The normal state's picture (the image kinds' GetImage and SetImage name their target).
    const std::string& GetImagePath() const { return m_image; }
    void SetImagePath(std::string path) { m_image = std::move(path); }
    const std::string& GetMOImage() const { return m_moImage; }
    void SetMOImage(std::string path) { m_moImage = std::move(path); }
    const std::string& GetMDImage() const { return m_mdImage; }
    void SetMDImage(std::string path) { m_mdImage = std::move(path); }

    // The common rows, in row order: X, Y, width and height; the colour (scene hotspots), the
    // three state pictures, the hint and its colour; the visibility (scene hotspots) in the
    // target header. The record after Position and Size: Color, Hint, HintColor, Image,
    // MOImage, MDImage, Visible, paths relative to the file.
    static const FieldTable& GetFields();

protected:
    // Where the hotspot lies: a scene's hotspot shows its colour and visibility rows, a map's
    // does not (it keeps both as created or loaded, and writes them).
    enum class Surface { Scene, Map };

    explicit CHotspotElement(Surface surface) : m_surface(surface) {}

    // The placement and appearance rows of every hotspot, with the colour row on scene hotspots
    // only, and a scene hotspot's Visible row in the target header, into the tree; the kinds
    // add their target rows after them. No row is read-only, whatever the lock.
    void AddCommonRows(fields::TreeBuilder& tree);
    // Reads the common rows back: position and size, the colour when its row was filled, the
    // pictures, the hint and its colour, the visibility; then a changed image path that loads
    // resizes the hotspot to the picture, and the rows show the new size.
    void ApplyCommonRows(CPropertyWndBase& window);
    // The rows of the kind's own table (its target).
    fields::ShownRows& KindRows() { return m_kindRows; }

    // The picture when it holds one, else nothing; true when it drew.
    bool DrawOwnPicture(platform::gfx::DrawContext& dc) const;

private:
    Surface m_surface;
    platform::gfx::Color m_color = kDefaultColor;
    COlePicture m_picture;
    bool m_visible = true;
    std::string m_hint;
    platform::gfx::Color m_hintColor = kDefaultHintColor;
    std::string m_image;
    std::string m_moImage;
    std::string m_mdImage;
    fields::ShownRows m_kindRows;
};

extern template class TabledFigure<CHotspotElement, CHotspotType, CElement>;
