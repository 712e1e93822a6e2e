// Picture decoding and scaling. The 8000 x 4000 JPEG is made once at start in a temporary
// folder; our decode (file to 24-bit bottom-up bitmap) runs beside djpeg -bmp of the same file,
// so the two figures of one run can be compared.

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/imaging/Image.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <string>

extern char** environ;

namespace {

using platform::gfx::Bitmap;

// A photograph-like test picture: smooth gradients with fine deterministic noise.
Bitmap TestPicture(int width, int height) {
    Bitmap bmp(width, height);
    std::uint32_t seed = 12345;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = bmp.Scanline(y);
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int noise = static_cast<int>(seed >> 28) - 8;
            row[x * 3] = static_cast<std::uint8_t>(std::clamp((x * 255) / width + noise, 0, 255));
            row[x * 3 + 1] =
                static_cast<std::uint8_t>(std::clamp((y * 255) / height + noise, 0, 255));
            row[x * 3 + 2] =
                static_cast<std::uint8_t>(std::clamp(((x + y) / 16) % 256 + noise, 0, 255));
        }
    }
    return bmp;
}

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
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawnp(&pid, "djpeg", nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("djpeg cannot be started");
            return;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("djpeg failed");
            return;
        }
    }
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

}  // namespace

BENCHMARK_MAIN();
