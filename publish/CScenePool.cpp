/*
 * Computes scenes' published images in memory, on threads that run ahead of the caller. The free
 * functions each read a source file, decode it where needed and encode a JPEG; Compute chooses
 * among them for a job. Run takes jobs in index order, computes without the lock and stores the
 * outcome in the slot of the same index, where Get waits for it. Release empties slots and moves
 * m_released forward, which gives the threads room for further jobs. One condition variable serves
 * both waits, for a result and for room.
 */
#include "publish/CScenePool.h"

#include "platform/fs/FileSystem.h"
#include "platform/imaging/Image.h"
#include "publish/config/ValueForms.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <utility>

void CDecodedImageCount::Add() {
    const int alive = m_alive.fetch_add(1) + 1;
    // fetch_add returned the value before the addition, hence the + 1 above. A failed exchange
    // reloads peak: with alive 3 and peak 2, another thread storing 4 first makes peak 4 and ends
    // the loop.
    m_total.fetch_add(1);
    int peak = m_peak.load();
    while (peak < alive && !m_peak.compare_exchange_weak(peak, alive)) {}
}

void CDecodedImageCount::Remove() { m_alive.fetch_sub(1); }

// Pictures still alive will call Remove later, so m_alive is kept and the peak restarts from it
// instead of from 0.
void CDecodedImageCount::Clear() {
    m_peak.store(m_alive.load());
    m_total.store(0);
}

namespace publish {

namespace {

constexpr int kThumbnailJpegQuality = 75;

// A decoded picture, counted while it lives.
class CCountedImage {
public:
    CCountedImage(platform::imaging::ReducedImage picture, CDecodedImageCount& count)
        : m_picture(std::move(picture)),
          m_count(count) {
        // The decoding constructor delegates here, so a decode that throws never reaches Add. No
        // destructor runs for it either, and Add and Remove stay paired.
        m_count.Add();
    }
    CCountedImage(std::span<const std::uint8_t> bytes, platform::imaging::Format hint,
                  CDecodedImageCount& count)
        : CCountedImage(Whole(platform::imaging::Decode(bytes, hint)), count) {}
    ~CCountedImage() { m_count.Remove(); }
    // A copy would call Remove without an Add of its own.
    CCountedImage(const CCountedImage&) = delete;
    CCountedImage& operator=(const CCountedImage&) = delete;
    const platform::imaging::ReducedImage& Picture() const { return m_picture; }
    const platform::gfx::Bitmap& Pixels() const { return m_picture.image.pixels; }
    platform::imaging::Format Format() const { return m_picture.image.format; }

private:
    static platform::imaging::ReducedImage Whole(platform::imaging::Image image) {
        platform::imaging::ReducedImage whole;
        // Read before the move below, which may leave image without its pixels.
        whole.fullSize = image.pixels.GetSize();
        whole.image = std::move(image);
        return whole;
    }

    platform::imaging::ReducedImage m_picture;
    CDecodedImageCount& m_count;
};

// The picture fitted into the box keeping its proportions, each side at least 1.
platform::gfx::Size ThumbnailSize(platform::gfx::Size picture, int boxWidth, int boxHeight) {
    const float boxRatio = static_cast<float>(boxWidth) / static_cast<float>(boxHeight);
    const float imageRatio = static_cast<float>(picture.width) / static_cast<float>(picture.height);
    platform::gfx::Size size{boxWidth, boxHeight};
    // For a 120 x 90 box (1.33), an 800 x 400 picture (2.0) keeps the width and gets height 120 /
    // 2 = 60; a 400 x 800 one (0.5) keeps the height and gets width 90 * 0.5 = 45.
    if (boxRatio <= imageRatio) {
        size.height = SaturateToInt(static_cast<float>(boxWidth) / imageRatio);
    } else {
        size.width = SaturateToInt(static_cast<float>(boxHeight) * imageRatio);
    }
    // A 10000 x 10 picture in a 120 x 90 box would come out only 0.12 high.
    size.width = std::max(size.width, 1);
    size.height = std::max(size.height, 1);
    BoundPictureSize(size);
    return size;
}

// The thumbnail of a decoded picture, whole or reduced.
Bytes EncodeThumbnail(const platform::imaging::ReducedImage& picture, int boxWidth, int boxHeight) {
    // The size comes from fullSize, not from the pixels at hand, so a reduced decode gives a
    // thumbnail of the same size as a whole one.
    return platform::imaging::EncodeJpeg(
        platform::imaging::ScaleAreaAverage(picture,
                                            ThumbnailSize(picture.fullSize, boxWidth, boxHeight)),
        kThumbnailJpegQuality);
}

void Scramble(const CImageScrambler* scrambler, Bytes& bytes) {
    if (scrambler == nullptr) return;
    Bytes scrambled(bytes.size());
    scrambler->Scramble(bytes, scrambled);
    bytes.swap(scrambled);
}

}  // namespace

std::optional<Bytes> ComputeFileBytes(const std::string& absolutePath, bool convertBmp,
                                      int jpegQuality, const CImageScrambler* scrambler,
                                      CDecodedImageCount& count) {
    std::optional<Bytes> bytes = platform::fs::ReadFile(absolutePath);
    if (!bytes) return std::nullopt;
    if (convertBmp) {
        try {
            // The picture lives only inside the try block, so it is gone before the scrambling
            // allocates its second buffer. Other exceptions than DecodeError pass through to the
            // caller; on a pool thread Run catches them.
            const CCountedImage image(*bytes, platform::imaging::Format::Bmp, count);
            bytes = platform::imaging::EncodeJpeg(image.Pixels(), jpegQuality);
        } catch (const platform::imaging::DecodeError&) {
            return std::nullopt;
        }
    }
    Scramble(scrambler, *bytes);
    return bytes;
}

void BoundPictureSize(platform::gfx::Size& size) {
    using platform::imaging::kMaxDecodedBytes;
    using platform::imaging::kMaxSide;
    // Shrunk as a whole, keeping the proportions: a side above kMaxSide first, then the area.
    double factor = 1.0;
    // The max with 1 avoids a division by zero for an empty side.
    factor = std::min(factor, static_cast<double>(kMaxSide) / std::max(size.width, 1));
    factor = std::min(factor, static_cast<double>(kMaxSide) / std::max(size.height, 1));
    const double bytes = 3.0 * size.width * factor * size.height * factor;
    if (bytes > static_cast<double>(kMaxDecodedBytes)) {
        // The area goes with the square of the factor, so at four times the limit each side is
        // halved.
        factor *= std::sqrt(static_cast<double>(kMaxDecodedBytes) / bytes);
    }
    if (factor >= 1.0) return;
    // The cast rounds down, so rounding does not push a side back over its limit.
    size.width = std::max(static_cast<int>(size.width * factor), 1);
    size.height = std::max(static_cast<int>(size.height * factor), 1);
}

std::optional<Bytes> ComputeThumbnail(const std::string& absolutePath, int boxWidth, int boxHeight,
                                      CDecodedImageCount& count) {
    const auto bytes = platform::fs::ReadFile(absolutePath);
    if (!bytes) return std::nullopt;
    try {
        // Only the thumbnail needs pixels here, so a JPEG is decoded no larger than it needs.
        const CCountedImage image(
            platform::imaging::DecodeReduced(*bytes,
                                             [&](platform::gfx::Size picture) {
                                                 // The same function as in EncodeThumbnail, so the
                                                 // decoder is asked for the size the scaling then
                                                 // produces.
                                                 return ThumbnailSize(picture, boxWidth, boxHeight);
                                             }),
            count);
        return EncodeThumbnail(image.Picture(), boxWidth, boxHeight);
    } catch (const platform::imaging::DecodeError&) {
        return std::nullopt;
    }
}

std::optional<std::pair<Bytes, std::optional<Bytes>>> ComputeBmpAndThumbnail(
    const std::string& absolutePath, int jpegQuality, const CImageScrambler* scrambler,
    int boxWidth, int boxHeight, CDecodedImageCount& count) {
    const std::optional<Bytes> bytes = platform::fs::ReadFile(absolutePath);
    if (!bytes) return std::nullopt;
    try {
        const CCountedImage image(*bytes, platform::imaging::Format::Bmp, count);
        std::pair<Bytes, std::optional<Bytes>> out;
        out.first = platform::imaging::EncodeJpeg(image.Pixels(), jpegQuality);
        Scramble(scrambler, out.first);
        // This is the format the decoder found, not the hint passed in. For another format the
        // second part stays nullopt while the first is filled, and Compute then makes the
        // thumbnail separately.
        if (image.Format() == platform::imaging::Format::Bmp) {
            out.second = EncodeThumbnail(image.Picture(), boxWidth, boxHeight);
        }
        return out;
    } catch (const platform::imaging::DecodeError&) {
        return std::nullopt;
    }
}

}  // namespace publish

CScenePool::CScenePool(std::vector<Job> jobs, int threads, int thumbnailWidth, int thumbnailHeight,
                       const CImageScrambler* scrambler, CDecodedImageCount& count)
    : m_jobs(std::move(jobs)),
      m_thumbnailWidth(thumbnailWidth),
      m_thumbnailHeight(thumbnailHeight),
      m_scrambler(scrambler),
      m_count(count),
      m_slots(m_jobs.size()) {
    const int wanted = std::max(threads, 0);
    // Set before the first thread starts, since Run reads it. It follows the number asked for,
    // even if fewer threads can be started.
    m_ahead = 2 * static_cast<std::size_t>(wanted);
    // Reserved first so that growing the vector cannot throw while threads run: a failed
    // constructor does not run the destructor that joins them, and destroying a joinable
    // std::thread terminates the program.
    m_threads.reserve(static_cast<std::size_t>(wanted));
    for (int i = 0; i < wanted; ++i) {
        try {
            m_threads.emplace_back([this] { Run(); });
        } catch (const std::system_error&) {
            break;  // the threads already started do the work
        }
    }
}

CScenePool::~CScenePool() {
    {
        // Set under the lock, so a thread that has just tested its condition and is about to sleep
        // cannot miss the change. The lock is dropped before the join because the threads need it
        // to finish.
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    for (std::thread& thread : m_threads) thread.join();
}

CScenePool::Result& CScenePool::Get(int scene) {
    Slot& slot = m_slots.at(static_cast<std::size_t>(scene));
    // Without threads no slot would ever become done and the wait would not end. The empty result
    // tells the caller to compute.
    if (m_threads.empty()) return slot.result;
    std::unique_lock lock(m_mutex);
    // The scene must be one the threads may reach: with 2 threads m_ahead is 4, so before any
    // Release jobs 0 to 3 run and Get(4) would block.
    m_changed.wait(lock, [&] { return slot.done; });
    // The exchange clears the error, so it is thrown once; a later Get returns whatever part was
    // stored.
    if (slot.error) std::rethrow_exception(std::exchange(slot.error, nullptr));
    return slot.result;
}

void CScenePool::Release(int scene) {
    {
        const std::lock_guard lock(m_mutex);
        // Release(4) gives end 5; a scene past the last is cut to the number of slots.
        const std::size_t end = std::min(static_cast<std::size_t>(scene) + 1, m_slots.size());
        for (std::size_t i = m_released; i < end; ++i) m_slots[i].result = Result{};
        // Never moves back, so releasing an earlier scene again changes nothing.
        m_released = std::max(m_released, end);
    }
    m_changed.notify_all();
}

void CScenePool::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] {
            // With m_released 0 and m_ahead 4, indexes 0 to 3 are handed out and index 4 waits for
            // Release(0). The test for the end of the jobs lets idle threads leave without waiting
            // for a release.
            return m_stop || m_next >= m_jobs.size() || m_next < m_released + m_ahead;
        });
        if (m_stop || m_next >= m_jobs.size()) return;
        const std::size_t index = m_next++;
        // Computing unlocked lets the other threads and Get go on. m_jobs does not change after
        // construction, and m_next gave this index to this thread alone.
        lock.unlock();
        Result result;
        std::exception_ptr error;
        try {
            Compute(m_jobs[index], result);
        } catch (...) {
            // An exception leaving a thread's function would terminate the program, so it is kept
            // for Get to rethrow.
            error = std::current_exception();
        }
        lock.lock();
        Slot& slot = m_slots[index];
        // A scene the worker already passed (it stopped waiting for nothing) keeps nothing.
        if (index >= m_released) {
            slot.result = std::move(result);
            slot.error = error;
        }
        // Set after a failure or a dropped result too, or Get would wait forever.
        slot.done = true;
        m_changed.notify_all();
    }
}

void CScenePool::Compute(const Job& job, Result& result) const {
    if (job.fileBytes && job.convertBmp && job.thumbnail) {
        auto both = publish::ComputeBmpAndThumbnail(job.absolutePath, job.jpegQuality, m_scrambler,
                                                    m_thumbnailWidth, m_thumbnailHeight, m_count);
        if (!both) {
            result.file.emplace();  // computed: unreadable
            return;
        }
        result.file.emplace(std::move(both->first));
        if (both->second) {
            result.thumbnail.emplace(std::move(*both->second));
            return;
        }
    }
    // When the combined call above made the JPEG but no thumbnail, the file part is already set
    // and only the thumbnail is left to do.
    if (job.fileBytes && !result.file) {
        result.file = publish::ComputeFileBytes(job.absolutePath, job.convertBmp, job.jpegQuality,
                                                m_scrambler, m_count);
        // The outer optional is set by now; an empty inner one means the file failed, and the
        // thumbnail is not tried.
        if (!*result.file) return;
    }
    if (job.thumbnail) {
        result.thumbnail = publish::ComputeThumbnail(job.absolutePath, m_thumbnailWidth,
                                                     m_thumbnailHeight, m_count);
    }
}
