#pragma once
// The compass indicator of the map: a map item that shows a picture of its own (the built-in
// compass unless the author chose one), names one panorama of the project and carries the two
// angles the author picks together in the view editor: the pan of the linked panorama
// (InitialAngle) and the compass's angle on the map (CompassInitialAngle). Border colour and
// brightness are not drawn; the publisher takes them from the project file.
//
// Its size always follows its picture: every SetBounds, a handle drag included, gives it the
// size of the last picture that loaded, 32 for a side without one. The project reader places a
// loaded compass with SetRect, so it keeps its stored size until then. Angles and brightness are
// clamped only when the properties are applied; values read from a file stay as stored. The
// colour, hint, visibility and state pictures of the hotspot base keep their initial values:
// the compass neither offers, draws nor writes them.

#include "model/COlePicture.h"
#include "model/hotspot/CMapHotspot.h"
#include "model/hotspot/NumberedKind.h"
#include "model/property/TabledFigure.h"

#include <memory>
#include <string>

class CCompassHotspotType;

class CCompass : public TabledFigure<CCompass, CCompassHotspotType, CMapHotspot>,
                 public NumberedKind<CCompass> {
public:
    static constexpr int kCreatedSize = 32;
    static constexpr int kDefaultBrightness = 80;
    static constexpr platform::gfx::Color kDefaultBorderColor = 0xFF0000;  // blue
    static constexpr int kAngleLimit = 180;
    static constexpr int kBrightnessLimit = 100;

    CCompass() = default;
    ~CCompass() override;

    // The built-in picture for the default-image text, else the file.
    void LoadPicture() override;
    // The next number; the image becomes the default-image text.
    void InitNew() override;
    std::string GetDisplayName() const override;
    // Its own tree in the map page's window (the base's fill), not the hotspots' common rows.
    // An apply reads every row back, shows the angle row's link and read-only state again,
    // then loads the picture and clamps the angle and the brightness.
    void ApplyProperties() override;
    std::unique_ptr<CFigure> CreateAt(int x, int y) const override;
    // Only left and top are taken; the size is the picture's. Neither the lock nor the
    // bounds-changed notification is consulted.
    void SetBounds(int left, int top, int width, int height) override;
    // The picture stretched over the bounds; nothing without one.
    void Draw(platform::gfx::DrawContext& dc) override;
    // A map-hotspot node holding the CompassHotspot.
    CMapHotspotElementType ExportMapHotspot(const std::string& file) const override;
    // Reads the placement and every field of a stored compass, paths resolved against the file;
    // values are taken as stored, never clamped.
    void LoadRecord(const CCompassHotspotType& node, const std::string& file);
    // Plain setters: they store, never clamp.
    void SetBorderColor(platform::gfx::Color color) { m_borderColor = color; }
    void SetBrightness(int brightness) { m_brightness = brightness; }
    void SetCompassImage(std::string path) { SetImagePath(std::move(path)); }
    void SetLinkedPanorama(std::string path) { m_linkedPanorama = std::move(path); }
    void SetInitialAngle(int degrees) { m_initialAngle = degrees; }
    void SetCompassInitialAngle(int degrees) { m_compassInitialAngle = degrees; }
    platform::gfx::Color GetBorderColor() const { return m_borderColor; }
    int GetBrightness() const { return m_brightness; }
    const std::string& GetCompassImage() const { return GetImagePath(); }
    const std::string& GetLinkedPanorama() const { return m_linkedPanorama; }
    int GetInitialAngle() const { return m_initialAngle; }
    int GetCompassInitialAngle() const { return m_compassInitialAngle; }

    // In row order: X and Y; the border colour, the brightness and the picture's path as it
    // stands (the default-image text names the built-in picture); in the link header the
    // linked panorama and the view angle, read-only until a panorama is linked. The record
    // after Position and Size: BorderColor, Brightness, CompassImage, LinkedPanorama,
    // InitialAngle, CompassInitialAngle, paths relative to the file.
    static const FieldTable& GetFields();

private:
    int m_brightness = kDefaultBrightness;
    int m_initialAngle = 0;
    int m_compassInitialAngle = 0;
    std::string m_linkedPanorama;
    platform::gfx::Color m_borderColor = kDefaultBorderColor;
    COlePicture m_compassPicture;
    // The holder answers 0 after a failed load, so the compass keeps the last size itself.
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
};

extern template class TabledFigure<CCompass, CCompassHotspotType, CMapHotspot>;
