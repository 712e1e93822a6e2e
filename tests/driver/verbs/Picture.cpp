// bvdriver picture IN [--size WxH] --out OUT.ppm: loads IN with the picture loader, scaled to
// W x H when --size is given (0 or less for one side keeps the aspect, as the loader defines),
// and writes the 24-bit result as a top-down binary PPM. A picture that does not load fails
// with the loader's operation name ("CPicture.LoadFromFile").

#include "tests/driver/Options.h"
#include "tests/driver/Ppm.h"
#include "tests/driver/Verb.h"
#include "viewer/CPicture.h"

#include <memory>
#include <string>

namespace {

void RunPicture(const bvdriver::Args& args) {
    const bvdriver::Options options(args, {{"--size"}, {"--out"}});
    const std::string input = options.Positionals(1)[0];
    const std::string output = bvdriver::AbsolutePath(options.Get("--out"));
    const std::optional<std::string> size = options.Find("--size");
    const bvdriver::Size scaled =
        size ? bvdriver::ParseSize(*size, bvdriver::SizeRule::Any) : bvdriver::Size{};

    CPicture picture;
    if (!picture.LoadFromFile(bvdriver::AbsolutePath(input)))
        throw bvdriver::Failure("cannot read " + input);
    std::uint8_t* bits = nullptr;
    BitmapInfoHeader header;
    const std::unique_ptr<platform::gfx::Bitmap> bitmap =
        size ? picture.GetScaledBmpData(bits, header, scaled.width, scaled.height)
             : picture.TakeBmpData(bits, header);
    if (!bitmap) throw bvdriver::Failure("no picture");
    bvdriver::WritePpm(output, *bitmap);
}

}  // namespace

BV_DRIVER_VERB("picture", "IN [--size WxH] --out OUT.ppm", RunPicture);
