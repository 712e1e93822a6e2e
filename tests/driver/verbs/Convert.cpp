// bvdriver convert IN OUT.jpg QUALITY: converts a picture file to a JPEG at the quality (0..100)
// as the publisher does. Fails when the conversion reports failure (the target is then left
// alone).

#include "tests/driver/Options.h"
#include "tests/driver/Verb.h"
#include "viewer/ImageConversion.h"

namespace {

void RunConvert(const bvdriver::Args& args) {
    const bvdriver::Options options(args, {});
    const std::vector<std::string>& given = options.Positionals(3);
    const int quality = bvdriver::ParseInt(given[2], 0, 100);
    if (!ConvertImageFile(bvdriver::AbsolutePath(given[0]), bvdriver::AbsolutePath(given[1]),
                          quality)) {
        throw bvdriver::Failure("conversion failed");
    }
}

}  // namespace

BV_DRIVER_VERB("convert", "IN OUT.jpg QUALITY", RunConvert);
