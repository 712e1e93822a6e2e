// bvdriver xml-resave IN OUT: loads IN with the document wrapper and saves the loaded document
// to OUT, as the program rewrites config.xml. A file our writer produced comes back
// byte-identical (text holding a raw CR excepted: XML reading turns it into LF). A file that
// does not load fails with the reader's message.

#include "document/tour/CVirtualTourDoc.h"
#include "document/tour/CVirtualTourType.h"
#include "tests/driver/Options.h"
#include "tests/driver/Verb.h"

namespace {

void RunXmlResave(const bvdriver::Args& args) {
    const bvdriver::Options options(args, {});
    const std::vector<std::string>& paths = options.Positionals(2);
    CVirtualTourDoc doc;
    CVirtualTourType root(doc.Load(bvdriver::AbsolutePath(paths[0])));
    doc.Save(bvdriver::AbsolutePath(paths[1]), root);
}

}  // namespace

BV_DRIVER_VERB("xml-resave", "IN OUT", RunXmlResave);
