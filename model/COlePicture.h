#pragma once
// Holds one picture loaded from a file (JPEG, PNG, GIF or BMP) and answers its pixel size.
// Constructed without a picture. Loading a file that cannot be read or is not a picture leaves
// the holder without one; a load always releases the earlier picture first.

#include <string_view>

class COlePicture {
public:
    COlePicture() = default;
    COlePicture(const COlePicture&) = delete;
    COlePicture& operator=(const COlePicture&) = delete;
    virtual ~COlePicture() = default;

    // Reads the whole file and loads it; true when it holds a picture afterwards.
    bool LoadFromFile(std::string_view path);
    bool IsValid() const { return m_valid; }
    // Pixel size; 0 without a picture.
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

private:
    bool m_valid = false;
    int m_width = 0;
    int m_height = 0;
};
