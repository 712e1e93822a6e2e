#include "project/CScene.h"

#include "model/COlePicture.h"
#include "platform/fs/FileSystem.h"

#include <atomic>

std::uint64_t CScene::NextSerial() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

void CScene::UpdateImageInfo(const COlePicture& picture) {
    ClearImageInfo();
    auto bytes = platform::fs::FileSize(m_imagePath);
    if (bytes) m_fileSize = static_cast<float>(static_cast<double>(*bytes) / 1024.0);
    if (picture.IsValid()) {
        m_imageWidth = picture.GetWidth();
        m_imageHeight = picture.GetHeight();
    }
    // A file that is not a picture stays known as size 0 and is not decoded again; a file that
    // was missing is looked at again by the next query, so an image copied in later is seen.
    m_imageInfoKnown = bytes.has_value() || picture.IsValid();
}

bool CScene::UpdateFileSize() {
    auto bytes = platform::fs::FileSize(m_imagePath);
    if (!bytes) return false;
    m_fileSize = static_cast<float>(static_cast<double>(*bytes) / 1024.0);
    return m_imageInfoKnown;
}

void CScene::ClearImageInfo() {
    m_fileSize = 0.0f;
    m_imageWidth = 0;
    m_imageHeight = 0;
    m_imageInfoKnown = false;
}
