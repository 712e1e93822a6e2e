// bvdriver xml-resave IN OUT: loads IN with the document wrapper and saves the loaded document
// to OUT, as the program rewrites config.xml. A file our writer produced comes back
// byte-identical (text holding a raw CR excepted: XML reading turns it into LF).

#include "document/tour/CVirtualTourDoc.h"
#include "document/tour/CVirtualTourType.h"
#include "platform/fs/Path.h"
#include "tests/driver/Verb.h"

#include <cstdio>

namespace {

int RunXmlResave(const bvdriver::Args& args) {
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: bvdriver xml-resave IN OUT\n");
        return 2;
    }
    CVirtualTourDoc doc;
    CVirtualTourType root(doc.Load(platform::fs::FromNative(args[0])));
    doc.Save(platform::fs::FromNative(args[1]), root);
    return 0;
}

}  // namespace

BV_DRIVER_VERB("xml-resave", "IN OUT", RunXmlResave);
