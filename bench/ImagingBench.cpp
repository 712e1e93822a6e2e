// Picture decoding and scaling. The 8000 x 4000 JPEG is made once at start in a temporary
// folder. Our decode (file to 24-bit bottom-up bitmap) and the picture loader's load and export
// are measured beside djpeg -bmp of the same file: the loader's load and export for a caller done
// with the picture takes turns with djpeg within one benchmark and reports the ratio of the two,
// since the figures of separate benchmarks on a busy machine are not comparable. The loader's
// benchmarks also report their peak memory (peak_MiB, the growth of the resident set of a child
// process doing one load and export) beside the decoded size (decoded_MiB); djpeg's peak_MiB is
// its whole peak resident set.

#include "bench/TestPicture.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/imaging/Image.h"
#include "viewer/CPicture.h"

#include <benchmark/benchmark.h>

#include <chrono>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

extern char** environ;

namespace {

using platform::gfx::Bitmap;

using benchpictures::TestPicture;

struct BigJpeg {
    std::string folder;
    std::string path;  // Windows form
    std::string nativePath;
    BigJpeg() {
        folder = platform::fs::MakeTempFolder("bv_imaging_bench");
        path = platform::fs::Join(folder, "big.jpg");
        platform::imaging::WriteJpegFile(path, TestPicture(8000, 4000), 90);
        nativePath = platform::fs::ToNative(path)->string();
    }
    ~BigJpeg() { platform::fs::RemoveTree(folder); }
};

const BigJpeg& Jpeg() {
    static BigJpeg jpeg;
    return jpeg;
}

constexpr double kMiB = 1024.0 * 1024.0;

// The peak resident set of a child that runs the work once, in MiB; 0 when it failed.
double ChildPeakMiB(const std::function<bool()>& work) {
    const pid_t pid = fork();
    if (pid == 0) _exit(work() ? 0 : 1);
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return 0;
    }
    return static_cast<double>(usage.ru_maxrss) * 1024.0 / kMiB;
}

// What a load and export of the picture holds at its peak, beyond what the process held.
void ReportPeak(benchmark::State& state, const std::function<bool()>& loadAndExport) {
    const double idle = ChildPeakMiB([] { return true; });
    const double busy = ChildPeakMiB(loadAndExport);
    if (busy == 0) {
        state.SkipWithError("the load and export failed");
        return;
    }
    state.counters["peak_MiB"] = busy - idle;
    state.counters["decoded_MiB"] = Bitmap::StrideFor(8000) * 4000.0 / kMiB;
}

// Load and export for a caller done with the picture, as the scene loaders do.
bool LoadAndTake(const std::string& path) {
    CPicture picture;
    std::uint8_t* bits = nullptr;
    BitmapInfoHeader header;
    if (!picture.LoadFromFile(path)) return false;
    const std::unique_ptr<Bitmap> bitmap = picture.TakeBmpData(bits, header);
    benchmark::DoNotOptimize(bits);
    return bitmap != nullptr;
}

// Load and export keeping the picture, which copies it once.
bool LoadAndCopy(const std::string& path) {
    CPicture picture;
    std::uint8_t* bits = nullptr;
    BitmapInfoHeader header;
    if (!picture.LoadFromFile(path)) return false;
    const std::unique_ptr<Bitmap> bitmap = picture.GetBmpData(bits, header);
    benchmark::DoNotOptimize(bits);
    return bitmap != nullptr;
}

double Seconds(const timespec& t) { return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9; }
double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; }

// djpeg -bmp of the file to /dev/null; its wall and processor seconds, or false.
bool RunDjpeg(const std::string& nativePath, double& wall, double& cpu) {
    std::string program = "djpeg", format = "-bmp", outFlag = "-outfile", out = "/dev/null";
    char* argv[] = {program.data(),
                    format.data(),
                    outFlag.data(),
                    out.data(),
                    const_cast<char*>(nativePath.c_str()),
                    nullptr};
    timespec start{}, end{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "djpeg", nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    clock_gettime(CLOCK_MONOTONIC, &end);
    wall = Seconds(end) - Seconds(start);
    cpu = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The picture loader's load and export and djpeg -bmp in turns, so that both meet the same load
// of a shared machine: the time reported is the loader's; ratio is its wall time over djpeg's
// and cpu_ratio the same for processor time.
void BM_PictureLoadAndTakeBesideDjpeg8000x4000(benchmark::State& state) {
    const BigJpeg& jpeg = Jpeg();
    double ours = 0, theirs = 0, oursCpu = 0, theirsCpu = 0;
    for (auto _ : state) {
        timespec start{}, end{}, cpuStart{}, cpuEnd{};
        clock_gettime(CLOCK_MONOTONIC, &start);
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuStart);
        if (!LoadAndTake(jpeg.path)) {
            state.SkipWithError("the load and export failed");
            return;
        }
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuEnd);
        clock_gettime(CLOCK_MONOTONIC, &end);
        const double wall = Seconds(end) - Seconds(start);
        state.SetIterationTime(wall);
        ours += wall;
        oursCpu += Seconds(cpuEnd) - Seconds(cpuStart);
        double djpegWall = 0, djpegCpu = 0;
        if (!RunDjpeg(jpeg.nativePath, djpegWall, djpegCpu)) {
            state.SkipWithError("djpeg failed");
            return;
        }
        theirs += djpegWall;
        theirsCpu += djpegCpu;
    }
    state.counters["djpeg_ms"] = theirs * 1000.0 / static_cast<double>(state.iterations());
    state.counters["ratio"] = ours / theirs;
    state.counters["cpu_ratio"] = oursCpu / theirsCpu;
    ReportPeak(state, [&jpeg] { return LoadAndTake(jpeg.path); });
}
BENCHMARK(BM_PictureLoadAndTakeBesideDjpeg8000x4000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(6.0);

void BM_PictureLoadAndGetBmpData8000x4000(benchmark::State& state) {
    const std::string& path = Jpeg().path;
    for (auto _ : state) {
        if (!LoadAndCopy(path)) {
            state.SkipWithError("the load and export failed");
            return;
        }
    }
    ReportPeak(state, [&path] { return LoadAndCopy(path); });
}
BENCHMARK(BM_PictureLoadAndGetBmpData8000x4000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

void BM_DecodeJpeg8000x4000(benchmark::State& state) {
    const std::string& path = Jpeg().path;
    for (auto _ : state) {
        const auto bytes = platform::fs::ReadFile(path);
        platform::imaging::Image image = platform::imaging::Decode(*bytes);
        benchmark::DoNotOptimize(image.pixels.Bits());
    }
}
BENCHMARK(BM_DecodeJpeg8000x4000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_DjpegBmp8000x4000(benchmark::State& state) {
    const std::string& path = Jpeg().nativePath;
    std::string program = "djpeg", format = "-bmp", outFlag = "-outfile", out = "/dev/null";
    char* argv[] = {
        program.data(), format.data(), outFlag.data(), out.data(), const_cast<char*>(path.c_str()),
        nullptr};
    long peakKiB = 0;
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawnp(&pid, "djpeg", nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("djpeg cannot be started");
            return;
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("djpeg failed");
            return;
        }
        peakKiB = std::max(peakKiB, usage.ru_maxrss);
    }
    state.counters["peak_MiB"] = static_cast<double>(peakKiB) * 1024.0 / kMiB;
}
BENCHMARK(BM_DjpegBmp8000x4000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_Scale4096x2048To800x600(benchmark::State& state) {
    const Bitmap source = TestPicture(4096, 2048);
    for (auto _ : state) {
        Bitmap out = platform::imaging::Scale(source, {800, 600});
        benchmark::DoNotOptimize(out.Bits());
    }
}
BENCHMARK(BM_Scale4096x2048To800x600)->Unit(benchmark::kMillisecond);

// A thumbnail from a whole panorama: the area average (the goal is well under 5 ms) beside the
// widened bilinear filter, each with the ratio of the two in the same run in the counter.
void BM_ThumbnailScale4096x2048To100x50(benchmark::State& state) {
    const Bitmap source = TestPicture(4096, 2048);
    double area = 0;
    double bilinear = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Bitmap fast = platform::imaging::ScaleAreaAverage(source, {100, 50});
        benchmark::DoNotOptimize(fast.Bits());
        const auto middle = std::chrono::steady_clock::now();
        Bitmap plain = platform::imaging::Scale(source, {100, 50});
        benchmark::DoNotOptimize(plain.Bits());
        const auto end = std::chrono::steady_clock::now();
        area += std::chrono::duration<double>(middle - start).count();
        bilinear += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["area_ms"] = area / n * 1e3;
    state.counters["scale_ms"] = bilinear / n * 1e3;
    state.counters["ratio"] = bilinear > 0 ? area / bilinear : 0;
}
BENCHMARK(BM_ThumbnailScale4096x2048To100x50)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
