// One picture decoder on arbitrary bytes: it must give a picture or a DecodeError (or run out of
// memory), never crash, read out of bounds or leak. BV_FUZZ_DECODER names the decoder.

#include "platform/imaging/Codecs.h"

#include <cstddef>
#include <cstdint>
#include <new>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const platform::imaging::Image image =
            platform::imaging::detail::BV_FUZZ_DECODER(std::span(data, size));
        if (image.pixels.IsEmpty()) __builtin_trap();
        if (!image.alpha.IsEmpty() && (image.alpha.Width() != image.pixels.Width() ||
                                       image.alpha.Height() != image.pixels.Height())) {
            __builtin_trap();
        }
    } catch (const platform::imaging::DecodeError&) {
    } catch (const std::bad_alloc&) {}
    return 0;
}
