// The check that builds nothing must take and refuse what the parse does, however the bytes
// are cut into pieces.

#include "platform/xml/Dom.h"
#include "platform/xml/Exceptions.h"
#include "platform/xml/WellFormed.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::xml::WellFormedCheck;

// The piece size must be above zero or the loop never advances; the last piece may be shorter.
// Empty bytes reach only Finish. An exception other than CXmlException is not a refusal and
// escapes to fail the test.
bool Checked(const std::string& bytes, std::size_t piece) {
    try {
        WellFormedCheck check;
        for (std::size_t at = 0; at < bytes.size(); at += piece)
            check.Feed(bytes.substr(at, piece));
        // An unclosed "<T>" can be refused only here, once no more bytes can follow.
        check.Finish();
        return true;
    } catch (const platform::xml::CXmlException&) {
        return false;
    }
}

bool Parsed(const std::string& bytes) {
    try {
        platform::xml::Document::Parse(bytes);
        return true;
    } catch (const platform::xml::CXmlException&) {
        return false;
    }
}

std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<a>";
    for (int i = 0; i < depth; ++i) text += "</a>";
    return text;
}

TEST(WellFormedCheck, AgreesWithTheParseInAnyPieces) {
    // The last two cases differ by one level of depth: the 4097-level text is balanced and yet
    // refused.
    const std::string cases[] = {
        "<?xml version='1.0' encoding='UTF-8'?>\n<T a='1'><B>x&amp;y</B><!-- c --><?p d?></T>\n",
        "\xEF\xBB\xBF<T/>",
        "<?xml version='1.0' encoding='ISO-8859-1'?><T>caf\xe9</T>",
        "<?xml version='1.0' encoding='UTF-16'?><T/>",
        "<T><![CDATA[<not a tag>]]></T>",
        "<T>",
        "<T></U>",
        "<T/><U/>",
        "<T a='1' a='2'/>",
        "<!DOCTYPE T [<!ENTITY e 'x'>]><T>&e;</T>",
        "<T>&undefined;</T>",
        "<T>\xff</T>",
        "",
        "   ",
        "text",
        Nested(4096),
        Nested(4097),
    };
    for (const std::string& bytes : cases) {
        const bool parsed = Parsed(bytes);
        // The size plus one feeds everything at once and stays above zero for the empty case.
        for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, bytes.size() + 1}) {
            EXPECT_EQ(Checked(bytes, piece), parsed)
                << "pieces of " << piece << " in: " << bytes.substr(0, 60);
        }
    }
    // The table holds both answers, so agreeing means something.
    EXPECT_TRUE(Parsed(cases[0]));
    EXPECT_FALSE(Parsed(Nested(4097)));
}

TEST(WellFormedCheck, NamesTheFaultAndTakesNothingAfterIt) {
    WellFormedCheck check;
    try {
        check.Feed("<T>\n<U></T>");
        FAIL() << "a mismatched tag went through";
    } catch (const platform::xml::CXmlException& error) {
        EXPECT_NE(std::string(error.what()).find("line 2"), std::string::npos) << error.what();
    }
    // These bytes would close U and T properly, so the throw shows that the earlier fault sticks.
    EXPECT_THROW(check.Feed("</U></T>"), platform::xml::CXmlException);
    EXPECT_THROW(check.Finish(), platform::xml::CXmlException);
}

TEST(WellFormedCheck, BuildsNoNodes) {
    const std::string bytes = "<T>" + std::string(1000, ' ') + Nested(500) + "<B>v</B></T>";
    // The counter carries over from earlier parses on this thread, so only its change means
    // anything.
    const std::uint64_t before = platform::xml::NodesMadeOnThisThread();
    EXPECT_TRUE(Checked(bytes, 64));
    EXPECT_EQ(platform::xml::NodesMadeOnThisThread(), before);
    platform::xml::Document::Parse(bytes);
    // T, the 500 nested elements and B make 502 nodes, more than the 500 asked for. This also
    // proves that the counter moves, without which the equality above would mean nothing.
    EXPECT_GT(platform::xml::NodesMadeOnThisThread(), before + 500);
}

}  // namespace
