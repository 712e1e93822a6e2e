// The XML reader on arbitrary bytes: a document parses or fails with CXmlException, and one that
// parses serializes or fails the same way; never a crash, an out-of-bounds read or a leak.

#include "platform/xml/Dom.h"
#include "platform/xml/Exceptions.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const platform::xml::Document document = platform::xml::Document::Parse(
            std::string_view(reinterpret_cast<const char*>(data), size));
        const std::string written = document.Serialize();
        (void)written;
    } catch (const platform::xml::CXmlException&) {}
    return 0;
}
