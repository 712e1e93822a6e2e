// bvdriver picture IN [--size WxH] --out OUT.ppm: loads IN with the picture loader, scaled to
// W x H when --size is given (0 for one side keeps the aspect), and writes the 24-bit result as
// a top-down binary PPM. A failure prints the exception's text and exits with status 1.

#include "core/Exception.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "tests/driver/Verb.h"
#include "viewer/CPicture.h"

#include <charconv>
#include <cstdio>
#include <string>

namespace {

bool ParseSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    auto w = std::from_chars(begin, begin + x, width);
    auto h = std::from_chars(begin + x + 1, end, height);
    return w.ec == std::errc() && w.ptr == begin + x && h.ec == std::errc() && h.ptr == end;
}

int RunPicture(const bvdriver::Args& args) {
    std::string input, output;
    int width = 0, height = 0;
    bool scaled = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--size" && i + 1 < args.size()) {
            if (!ParseSize(args[++i], width, height)) {
                std::fprintf(stderr, "bvdriver picture: bad size %s\n", args[i].c_str());
                return 2;
            }
            scaled = true;
        } else if (args[i] == "--out" && i + 1 < args.size()) {
            output = args[++i];
        } else if (input.empty()) {
            input = args[i];
        } else {
            std::fprintf(stderr, "bvdriver picture: unexpected %s\n", args[i].c_str());
            return 2;
        }
    }
    if (input.empty() || output.empty()) {
        std::fprintf(stderr, "bvdriver picture: IN and --out are needed\n");
        return 2;
    }
    CPicture picture;
    std::unique_ptr<platform::gfx::Bitmap> bitmap;
    try {
        if (!picture.LoadFromFile(platform::fs::FromNative(input))) {
            std::printf("cannot read %s\n", input.c_str());
            return 1;
        }
        std::uint8_t* bits = nullptr;
        BitmapInfoHeader header;
        bitmap = scaled ? picture.GetScaledBmpData(bits, header, width, height)
                        : picture.GetBmpData(bits, header);
    } catch (const Exception& e) {
        std::printf("%s\n", e.GetMessageText());
        return 1;
    }
    if (!bitmap) {
        std::printf("no picture\n");
        return 1;
    }
    const std::string head = "P6\n" + std::to_string(bitmap->Width()) + " " +
                             std::to_string(bitmap->Height()) + "\n255\n";
    std::vector<std::uint8_t> bytes(head.begin(), head.end());
    const std::vector<std::uint8_t> rgb = bitmap->ToTopDownRgb();
    bytes.insert(bytes.end(), rgb.begin(), rgb.end());
    try {
        platform::fs::WriteFileAtomic(platform::fs::FromNative(output), bytes.data(), bytes.size());
    } catch (const platform::fs::IoError& e) {
        std::printf("%s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace

BV_DRIVER_VERB("picture", "IN [--size WxH] --out OUT.ppm", RunPicture);
