// bvdriver convert IN OUT.jpg QUALITY: converts a picture file to a JPEG at the quality (0..100).
// Exit status 1 when the conversion reports failure, 2 for bad arguments.

#include "platform/fs/Path.h"
#include "tests/driver/Verb.h"
#include "viewer/ImageConversion.h"

#include <charconv>
#include <cstdio>
#include <string>

namespace {

int RunConvert(const bvdriver::Args& args) {
    int quality = 0;
    if (args.size() != 3) {
        std::fprintf(stderr, "bvdriver convert: IN OUT.jpg QUALITY\n");
        return 2;
    }
    const std::string& q = args[2];
    const auto parsed = std::from_chars(q.data(), q.data() + q.size(), quality);
    if (parsed.ec != std::errc() || parsed.ptr != q.data() + q.size() || quality < 0 ||
        quality > 100) {
        std::fprintf(stderr, "bvdriver convert: quality must be 0..100\n");
        return 2;
    }
    if (!ConvertImageFile(platform::fs::FromNative(args[0]), platform::fs::FromNative(args[1]),
                          quality)) {
        std::printf("conversion failed\n");
        return 1;
    }
    return 0;
}

}  // namespace

BV_DRIVER_VERB("convert", "IN OUT.jpg QUALITY", RunConvert);
