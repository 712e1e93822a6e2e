#pragma once
// The scene image step's pool: threads that compute scenes' published bytes (a BMP's JPEG, a
// scrambled file, a thumbnail) in memory ahead of the publish worker. They only read source
// files and compute; the worker takes the bytes in scene order and does everything the run
// shows or keeps (names, writes, tables, reports, questions, cancel) as it would alone.
//
// Each pool thread holds at most one decoded picture at a time, and the pool works at most
// twice its size of scenes ahead of the one the worker has released last, so with the worker
// decoding one of its own no more than pool size + 1 decoded pictures exist at once.

#include "platform/gfx/Geometry.h"
#include "publish/CImageScrambler.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// How many decoded pictures the scene image step holds now, at most and in all; the step's
// pictures are counted from decoding to destruction. Thread-safe.
class CDecodedImageCount {
public:
    void Add();
    void Remove();
    int Alive() const { return m_alive.load(); }
    int Peak() const { return m_peak.load(); }
    int Total() const { return m_total.load(); }
    void Clear();

private:
    std::atomic<int> m_alive{0};
    std::atomic<int> m_peak{0};
    std::atomic<int> m_total{0};
};

namespace publish {

using Bytes = std::vector<std::uint8_t>;

// What the scene image step publishes for a file that is not copied as it is: a BMP as its
// JPEG at the quality, scrambled when a scrambler is given; another file's bytes scrambled.
// nullopt when the file cannot be read or (a BMP) decoded.
std::optional<Bytes> ComputeFileBytes(const std::string& absolutePath, bool convertBmp,
                                      int jpegQuality, const CImageScrambler* scrambler,
                                      CDecodedImageCount& count);
// Shrinks a picture size to what every picture is bounded by (kMaxSide a side, kMaxDecodedBytes
// of 24-bit pixels), keeping its proportions; a size within the bounds stays.
void BoundPictureSize(platform::gfx::Size& size);
// The scene's thumbnail: its picture fitted into the box keeping its proportions (each side at
// least 1, the size bounded as every picture's), scaled by area average, as a JPEG at 75; a JPEG
// is decoded at the largest of the decoder's reductions that still covers the thumbnail. nullopt
// when the file cannot be read or decoded.
std::optional<Bytes> ComputeThumbnail(const std::string& absolutePath, int boxWidth, int boxHeight,
                                      CDecodedImageCount& count);
// A BMP scene's both parts from one decode: ComputeFileBytes's JPEG, and the thumbnail scaled
// from the same pixels when the file really is a BMP (else ComputeThumbnail makes it, so that
// it is the same as the worker's own). nullopt when the file cannot be read or decoded.
std::optional<std::pair<Bytes, std::optional<Bytes>>> ComputeBmpAndThumbnail(
    const std::string& absolutePath, int jpegQuality, const CImageScrambler* scrambler,
    int boxWidth, int boxHeight, CDecodedImageCount& count);

}  // namespace publish

class CScenePool {
public:
    // What one scene needs; a job with neither part (a plain copy without thumbnail, or a path
    // an earlier scene already has) is not computed.
    struct Job {
        std::string absolutePath;
        bool fileBytes = false;  // ComputeFileBytes
        bool convertBmp = false;
        int jpegQuality = 0;
        bool thumbnail = false;  // ComputeThumbnail, unless the file part failed
    };
    // A part not computed is nullopt at the outer level; the worker computes it itself.
    struct Result {
        std::optional<std::optional<publish::Bytes>> file;
        std::optional<std::optional<publish::Bytes>> thumbnail;
    };

    // Starts up to the given number of threads (none for 0, or when none can be started: then
    // nothing is computed ahead). The scrambler and the count are borrowed.
    CScenePool(std::vector<Job> jobs, int threads, int thumbnailWidth, int thumbnailHeight,
               const CImageScrambler* scrambler, CDecodedImageCount& count);
    // Stops handing out jobs and joins the threads once their current job is done.
    ~CScenePool();
    CScenePool(const CScenePool&) = delete;
    CScenePool& operator=(const CScenePool&) = delete;

    // Waits for the scene's result, which stays the pool's until Release; rethrows what
    // computing it threw (std::bad_alloc).
    Result& Get(int scene);
    // The worker is done with every scene up to this one: their bytes are freed and the pool
    // may go further ahead.
    void Release(int scene);

private:
    struct Slot {
        Result result;
        std::exception_ptr error;
        bool done = false;
    };
    void Run();
    void Compute(const Job& job, Result& result) const;

    std::vector<Job> m_jobs;
    const int m_thumbnailWidth;
    const int m_thumbnailHeight;
    const CImageScrambler* m_scrambler;
    CDecodedImageCount& m_count;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Slot> m_slots;
    std::size_t m_next = 0;      // the next job handed out
    std::size_t m_released = 0;  // the scenes before it are the worker's past
    std::size_t m_ahead = 0;
    bool m_stop = false;
    std::vector<std::thread> m_threads;
};
