#pragma once
// The viewer's own copies of the project's scene records, from which it makes a CViewerScene
// whenever it has to show a scene. Record kinds 3 and 4 are kept as 1 and 0, so 0 is spherical,
// 1 cylindrical and 2 flat.

#include "viewer/CDibImage.h"
#include "viewer/CPicture.h"

#include <memory>
#include <string>
#include <vector>

class CPathKeyframe;
class CViewerScene;
class CViewerSceneInfo;

class CViewerSceneLoader {
public:
    CViewerSceneLoader();
    ~CViewerSceneLoader();
    CViewerSceneLoader(const CViewerSceneLoader&) = delete;
    CViewerSceneLoader& operator=(const CViewerSceneLoader&) = delete;

    // Replaces the held records by copies of these (null entries are skipped).
    void SetScenes(const std::vector<const CViewerSceneInfo*>& scenes);
    int GetCount() const { return static_cast<int>(m_records.size()); }
    // The record, or null when the index is outside 0..count-1.
    const CViewerSceneInfo* GetAt(int index) const;
    // Appends a record the loader then owns.
    void Add(std::unique_ptr<CViewerSceneInfo> record);

    // A new scene for the record (null for none): kind with 3 -> 1 and 4 -> 0, transition
    // effect = loading mode + 20, the nine values as floats, copies of the hotspots. The image
    // is not loaded.
    static std::unique_ptr<CViewerScene> MakeScene(const CViewerSceneInfo* record);
    // Out of line, as the scene type is only declared here.
    std::unique_ptr<CViewerScene> MakeSceneAt(int index) const;
    // The scene of the first record whose image path equals the keyframe's scene path exactly;
    // null when there is none.
    std::unique_ptr<CViewerScene> FindScene(const CPathKeyframe& keyframe) const;

    // Decodes an image file. Throws what CPicture throws (FIOException for a missing file,
    // DecodeException for one that is not a picture, OutOfMemoryException); a picture without
    // pixels is reported as FIOException.
    std::unique_ptr<CDibImage> LoadImageFile(const std::string& path);

private:
    CPicture m_picture;
    std::vector<std::unique_ptr<CViewerSceneInfo>> m_records;
};
