#pragma once
// Holds one picture for drawing into a rectangle: an image loaded from a file or from a
// resource of the language library (JPEG, PNG, GIF, BMP, TIFF, JPEG 2000, by content), or a
// solid colour standing in for a picture (colour mode). Transparent parts of a picture (a GIF's
// transparent colour, PNG alpha) let what is below show through.
//
// A path equal to the localized default-image text (string 62699) means that no file was chosen:
// LoadFileOrResource then loads the element's built-in "GIF" resource, LoadFileOrColor enters
// colour mode.
//
// Every load leaves colour mode and releases the held picture first, so a load that fails leaves
// the holder without a picture; out of memory also shows the out-of-memory box. Not copyable.

#include "platform/gfx/DrawContext.h"
#include "platform/gfx/Geometry.h"
#include "platform/imaging/Image.h"

#include <optional>
#include <string_view>
#include <vector>

class COlePicture {
public:
    enum class Stretch { No, Yes };

    COlePicture() = default;
    COlePicture(const COlePicture&) = delete;
    COlePicture& operator=(const COlePicture&) = delete;
    virtual ~COlePicture() = default;

    // Reads the whole file and loads it; true when it holds a picture afterwards.
    bool LoadFromFile(std::string_view path);
    // Loads the resource of that id and type ("GIF" for the built-in pictures, any other name
    // for a binary resource) from the current language library.
    bool LoadFromResource(unsigned id, std::string_view type);
    // The built-in "GIF" resource when the path is the default-image text, else the file.
    bool LoadFileOrResource(std::string_view path, unsigned resourceId);
    // Colour mode with the colour when the path is the default-image text (a picture held
    // before stays held but is not drawn), else the file.
    bool LoadFileOrColor(std::string_view path, platform::gfx::Color color);
    // Loads picture bytes already in memory (the file and resource loads end here).
    bool LoadFromBytes(const std::vector<std::uint8_t>& bytes);

    // Draws into the rectangle: in colour mode fills it; in pan mode draws the picture at its
    // own size at the rectangle's top-left, scrolled so that its pixel (offsetX, offsetY) lands
    // there (not cut to the rectangle); stretched, fills the rectangle with the whole picture;
    // otherwise draws the picture's top-left part of the rectangle's size at 1:1, moved by the
    // offset. False, drawing nothing, without a picture (and not in colour mode).
    bool Draw(platform::gfx::DrawContext& dc, const platform::gfx::Rect& rect, int offsetX,
              int offsetY, Stretch stretch) const;
    // Draws the part of the picture that starts at its pixel (sourceX, sourceY), of the
    // rectangle's size, at the rectangle moved by (destX, destY). Colour mode fills the
    // rectangle; pan mode draws nothing but reports true.
    bool DrawPart(platform::gfx::DrawContext& dc, const platform::gfx::Rect& rect, int destX,
                  int destY, int sourceX, int sourceY) const;

    // True in colour mode or while a picture is held.
    bool IsValid() const { return m_colorMode || m_image.has_value(); }
    bool IsColorMode() const { return m_colorMode; }
    platform::gfx::Color GetColor() const { return m_color; }
    // Pixel size of the held picture; 0 without one.
    int GetWidth() const { return m_image ? m_image->pixels.Width() : 0; }
    int GetHeight() const { return m_image ? m_image->pixels.Height() : 0; }
    // The held picture, null without one (thumbnails and previews read its pixels).
    const platform::imaging::Image* GetImage() const { return m_image ? &*m_image : nullptr; }

    // Pan mode for the rest of the holder's life.
    void SetPanMode() { m_panMode = true; }
    bool IsPanMode() const { return m_panMode; }
    // Forgets the held picture.
    void Release() { m_image.reset(); }

private:
    bool IsDefaultImageText(std::string_view path) const;

    platform::gfx::Color m_color = 0;
    bool m_colorMode = false;
    bool m_panMode = false;
    std::optional<platform::imaging::Image> m_image;
};
