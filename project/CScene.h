#pragma once
// One panorama of the project: its image, names, view values and hotspot figures, and what is
// known of its image file. Identified in the project by its image path. A new scene holds the
// usual values of a spherical scene: kind 0, pan -180..180 from 0, tilt -90..90 from 0, field of
// view 30..150 from 100, speed 20, loading mode 0, viewer option 0.

#include "model/CFigureList.h"

#include <cstdint>
#include <string>

class COlePicture;

class CScene {
public:
    // Panorama kinds: 0 and 4 spherical, 1 and 3 cylindrical, 2 a flat picture.
    static constexpr int kFlatKind = 2;

    CScene() : m_serial(NextSerial()) {}
    CScene(const CScene&) = delete;
    CScene& operator=(const CScene&) = delete;

    // A number no other scene of this run has: lists that outlive a scene tell a new scene at
    // a freed address from the one that was there.
    std::uint64_t GetSerial() const { return m_serial; }

    int GetKind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }
    bool IsFlat() const { return m_kind == kFlatKind; }
    // Absolute path of the image while the project is open; the scene's key.
    const std::string& GetImagePath() const { return m_imagePath; }
    void SetImagePath(std::string path) { m_imagePath = std::move(path); }
    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& GetSound() const { return m_sound; }
    void SetSound(std::string sound) { m_sound = std::move(sound); }
    const std::string& GetDescription() const { return m_description; }
    void SetDescription(std::string description) { m_description = std::move(description); }

    // View values in degrees.
    float GetMinPan() const { return m_minPan; }
    float GetInitialPan() const { return m_initialPan; }
    float GetMaxPan() const { return m_maxPan; }
    float GetMinTilt() const { return m_minTilt; }
    float GetInitialTilt() const { return m_initialTilt; }
    float GetMaxTilt() const { return m_maxTilt; }
    float GetMinFov() const { return m_minFov; }
    float GetInitialFov() const { return m_initialFov; }
    float GetMaxFov() const { return m_maxFov; }
    void SetMinPan(float v) { m_minPan = v; }
    void SetInitialPan(float v) { m_initialPan = v; }
    void SetMaxPan(float v) { m_maxPan = v; }
    void SetMinTilt(float v) { m_minTilt = v; }
    void SetInitialTilt(float v) { m_initialTilt = v; }
    void SetMaxTilt(float v) { m_maxTilt = v; }
    void SetMinFov(float v) { m_minFov = v; }
    void SetInitialFov(float v) { m_initialFov = v; }
    void SetMaxFov(float v) { m_maxFov = v; }

    int GetLoadingMode() const { return m_loadingMode; }
    void SetLoadingMode(int mode) { m_loadingMode = mode; }
    // 0 or 1; any other value is taken as 1.
    int GetViewerOption() const { return m_viewerOption; }
    void SetViewerOption(int option) { m_viewerOption = option != 0 ? 1 : 0; }
    int GetSpeed() const { return m_speed; }
    void SetSpeed(int speed) { m_speed = speed; }

    // The scene's hotspot figures, owned by the scene.
    CFigureList& GetHotspots() { return m_hotspots; }
    const CFigureList& GetHotspots() const { return m_hotspots; }

    // What is known of the image file: size in kilobytes (bytes / 1024) and pixel size.
    float GetFileSize() const { return m_fileSize; }
    int GetImageWidth() const { return m_imageWidth; }
    int GetImageHeight() const { return m_imageHeight; }
    bool IsImageInfoKnown() const { return m_imageInfoKnown; }

    // Takes file size and pixel size anew from a picture loaded from the scene's image. The
    // information counts as known afterwards when the image file exists, even when the picture
    // is not valid (size 0 then); while the file is missing it stays unknown.
    void UpdateImageInfo(const COlePicture& picture);
    // Refreshes only the file size; when the file cannot be opened nothing changes and the
    // answer is false. Otherwise answers whether the image information is known.
    bool UpdateFileSize();
    // File size 0, pixel size 0, not known.
    void ClearImageInfo();

private:
    static std::uint64_t NextSerial();

    std::uint64_t m_serial;
    int m_kind = 0;
    std::string m_imagePath;
    std::string m_name;
    std::string m_sound;
    std::string m_description;
    float m_minPan = -180.0f;
    float m_initialPan = 0.0f;
    float m_maxPan = 180.0f;
    float m_minTilt = -90.0f;
    float m_initialTilt = 0.0f;
    float m_maxTilt = 90.0f;
    float m_minFov = 30.0f;
    float m_initialFov = 100.0f;
    float m_maxFov = 150.0f;
    int m_loadingMode = 0;
    CFigureList m_hotspots;
    float m_fileSize = 0.0f;
    int m_imageWidth = 0;
    int m_imageHeight = 0;
    std::uint8_t m_viewerOption = 0;
    int m_speed = 20;
    bool m_imageInfoKnown = false;
};
