#pragma once
// The skin control that places a picture in the published viewer window and gives it an
// action: a jump to a panoramic scene (kind 0), to a flat-picture scene (kind 1) or a web
// address opened in a target frame (kind 2; TargetKind 0 to 3 for "_blank", "_parent", "_self",
// "_top"). Written as an ImageSet element. A skin holds any number; each is numbered by a
// class-wide serial counter that InitNew raises and the readers set back to 0 before they load.
//
// SizeMode 0 draws the picture 1:1 from the control's top-left corner, 1 gives the control the
// picture's natural size (while a picture is loaded, SetBounds keeps the size and the drawing
// ignores the stored one), 2 stretches it to the control.
//
// Setters only store; LoadPicture loads the picture from Image, and a path that cannot be read
// leaves the control without one (it then draws its outline and name).

#include "model/skin/TabledControl.h"
#include "resources/ResourceIds.h"

#include "document/skin/CImageControlType.h"

#include <string>

class CImageControl
    : public TabledControl<CImageControl, CImageControlType, SkinNumbering::Serial> {
public:
    static constexpr int kDefaultWidth = 50;
    static constexpr int kDefaultHeight = 50;
    static constexpr unsigned kPositionDescription = res::kStrImagePositionDescription;
    static constexpr unsigned kSizeDescription = res::kStrImageSizeDescription;
    // ImageSet: Position, Size (Height first), SizeMode, Image as stored, Action with the
    // scene path relative to the document file.
    static constexpr auto kAddToSkinElement = &CSkinElementType::AddImageSet;

    CImageControl();
    ~CImageControl() override;

    void LoadPicture() override;
    bool Accept(CElementVisitor& visitor) override;
    void InitNew() override;
    // Text 62557 followed directly by the serial number.
    std::string GetDisplayName() const override;
    // A control that had taken its picture's size keeps it (its size rows are not read); after
    // the other rows, the picture's size mode with a picture gives it the picture's size.
    void ApplyProperties() override;
    // Keeps the size (takes only the position) in SizeMode 1 with a picture and while locked;
    // never calls OnBoundsChanged.
    void SetBounds(int left, int top, int width, int height) override;
    void Draw(platform::gfx::DrawContext& dc) override;

    void SetSizeMode(int sizeMode) { m_sizeMode = sizeMode; }
    void SetImage(std::string path) { m_image = std::move(path); }
    void SetActionImagePath(std::string path) { m_actionImagePath = std::move(path); }
    void SetActionKind(int kind) { m_actionKind = kind; }
    void SetTargetKind(int kind) { m_targetKind = kind; }
    void SetHref(std::string href) { m_href = std::move(href); }

    int GetSizeMode() const { return m_sizeMode; }
    std::string GetImage() const { return m_image; }
    std::string GetActionImagePath() const { return m_actionImagePath; }
    int GetActionKind() const { return m_actionKind; }
    int GetTargetKind() const { return m_targetKind; }
    std::string GetHref() const { return m_href; }
    const COlePicture& GetPicture() const { return m_picture; }

    // Size mode and image, then the action under a header of its own, in row order.
    static const FieldTable& GetFields();

protected:
    // The size rows are read-only while the control is locked and while it keeps its picture's
    // size.
    skinrows::PlacementLocks Locks() const override;

private:
    bool KeepsSize() const;

    COlePicture m_picture;
    std::string m_image;
    int m_sizeMode = 1;
    int m_actionKind = 0;
    std::string m_actionImagePath;
    std::string m_href;
    int m_targetKind = 0;
};

extern template class TabledControl<CImageControl, CImageControlType, SkinNumbering::Serial>;
