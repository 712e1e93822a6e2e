/*
 * Drives the XML tree from text to nodes and back, and compares what Serialize writes with an
 * exact expected string. The writer and parser tests cover declarations, line ends, escaping, the
 * indented layout and the input or characters that are refused, largely through tables of cases
 * that each run on a document of their own. The tests of the tree itself work through Node
 * handles, which share nodes instead of copying them. They check that moving, replacing or
 * removing a node keeps every handle meaningful, even when the document it came from is gone.
 */
#include "platform/xml/Dom.h"
#include "platform/xml/Exceptions.h"
#include "platform/xml/ParseContent.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace platform::xml {
namespace {

// Writes in the compact layout, which adds nothing of its own. Text that does not parse or cannot
// be written raises CXmlException.
std::string RoundTrip(std::string_view text) { return Document::Parse(text).Serialize(); }

TEST(XmlWriter, WritesOwnFilesBackByteForByte) {
    // Mixes single quotes in the declaration with double quotes in the root, and adds an empty
    // element, escaped characters and a line break within a value, all of which must come back as
    // they were.
    const std::string text =
        "<?xml version='1.0' encoding='UTF-8'?><VirtualTour xmlns:xsi=\"http://www.w3.org/2001/"
        "XMLSchema-instance\"><Software>Brim&amp;vale &lt;1&gt;</Software><Version/>"
        "<SceneDescription>a\nb</SceneDescription></VirtualTour>";
    EXPECT_EQ(RoundTrip(text), text);
}

TEST(XmlWriter, KeepsForeignDeclarationCommentsAndWhiteSpaceAroundTheRoot) {
    // White space outside the root carries no data in XML, but here the tree keeps it too, so a
    // file written by another program is not reformatted by saving it.
    const std::string text =
        "<?xml version=\"1.0\" standalone=\"yes\"?>\n<!-- recent projects -->\n"
        "<Config a=\"1\"><?app hint?><FileMRU>\n  <FilePath>x</FilePath>\n</FileMRU></Config>\n";
    EXPECT_EQ(RoundTrip(text), text);
}

TEST(XmlWriter, NamesUtf8InADeclarationThatSaidOtherwise) {
    // The byte E4 is one character in ISO-8859-1 and becomes the two bytes C3 A4 in UTF-8. As the
    // output is UTF-8, a declaration still naming the old encoding would make the next reader
    // misread those bytes.
    const Document doc = Document::Parse("<?xml version='1.0' encoding='ISO-8859-1'?><a>\xE4</a>");
    EXPECT_EQ(doc.Serialize(), "<?xml version='1.0' encoding='UTF-8'?><a>\xC3\xA4</a>");
}

// Declarations as written and as they must come back: only an encoding pseudo-attribute's
// value is ever rewritten, and what is written parses again.
struct DeclarationCase {
    const char* name;
    const char* text;
    // What the first writing must give; writing that once more must change nothing.
    const char* written;
};

class XmlDeclaration : public ::testing::TestWithParam<DeclarationCase> {};

TEST_P(XmlDeclaration, IsRewrittenSoItParsesAgain) {
    const DeclarationCase& c = GetParam();
    const std::string written = RoundTrip(c.text);
    EXPECT_EQ(written, c.written);
    std::string again;
    // Fatal, because without a second result the comparison after it would only add a confusing
    // failure.
    ASSERT_NO_THROW(again = RoundTrip(written)) << written;
    EXPECT_EQ(again, written);
}

// The first three cases put the word encoding inside the version's value, where it must not be
// mistaken for the pseudo-attribute. Quotes and the spacing around values survive, but the tab
// right after <?xml comes back as a space. The name utf-8 is left alone in its lower case, since
// it is already right, and a byte order mark is not written back.
INSTANTIATE_TEST_SUITE_P(
    Text, XmlDeclaration,
    ::testing::Values(
        DeclarationCase{"encoding_inside_the_version",
                        "<?xml version=\"1.0encoding\" encoding=\"UTF-8\"?><a/>",
                        "<?xml version=\"1.0encoding\" encoding=\"UTF-8\"?><a/>"},
        DeclarationCase{"encoding_inside_the_version_then_latin1",
                        "<?xml version='1.0encoding' encoding='ISO-8859-1'?><a>\xE4</a>",
                        "<?xml version='1.0encoding' encoding='UTF-8'?><a>\xC3\xA4</a>"},
        DeclarationCase{"encoding_as_the_version", "<?xml version=\"encoding\"?><a/>",
                        "<?xml version=\"encoding\"?><a/>"},
        DeclarationCase{"no_encoding", "<?xml version='1.0' standalone='no'?><a/>",
                        "<?xml version='1.0' standalone='no'?><a/>"},
        DeclarationCase{"spaces_around_equals",
                        "<?xml version = '1.0' encoding = \"US-ASCII\" standalone = 'yes' ?><a/>",
                        "<?xml version = '1.0' encoding = \"UTF-8\" standalone = 'yes' ?><a/>"},
        DeclarationCase{"line_breaks_and_tabs",
                        "<?xml\tversion=\"1.0\"\r\n\tencoding='iso-8859-1'\n?>\n<a/>",
                        "<?xml version=\"1.0\"\r\n\tencoding='UTF-8'\n?>\n<a/>"},
        DeclarationCase{"lower_case_utf8_kept", "<?xml version='1.0' encoding='utf-8'?><a/>",
                        "<?xml version='1.0' encoding='utf-8'?><a/>"},
        DeclarationCase{"byte_order_mark", "\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8'?><a/>",
                        "<?xml version='1.0' encoding='UTF-8'?><a/>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XmlWriter, EveryFixtureThatLoadsIsWrittenSoItLoadsAgain) {
    std::vector<std::string> loaded;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(bvtest::FixturesDir())) {
        // The iterator also yields the directories it walks through, which cannot be read as text.
        if (!entry.is_regular_file()) continue;
        const auto bytes = platform::fs::ReadTextFile(platform::fs::FromNative(entry.path()));
        ASSERT_TRUE(bytes.has_value()) << entry.path();
        std::string written;
        try {
            written = Document::Parse(*bytes).Serialize();
        } catch (const CXmlException&) {
            continue;  // not XML, or damaged on purpose
        }
        std::string again;
        ASSERT_NO_THROW(again = RoundTrip(written)) << entry.path();
        // Compared with the first output, not with the file's bytes: the first writing may already
        // change quotes, the encoding or the line ends.
        EXPECT_EQ(again, written) << entry.path();
        loaded.push_back(entry.path().filename().string());
    }
    // Guards against a loop that checked nothing. If no file had parsed, the loop alone would
    // still pass.
    EXPECT_NE(std::find(loaded.begin(), loaded.end(), "golden_project.vtp"), loaded.end())
        << "the fixtures were found";
}

// A raw CR reads back as a line feed, alone or before one; every CR is written as a
// reference, so a text holding CR LF reopens as itself and saves to the same bytes again.
struct CarriageReturnCase {
    const char* name;
    const char* text;
    const char* written;
};

class XmlCarriageReturn : public ::testing::TestWithParam<CarriageReturnCase> {};

TEST_P(XmlCarriageReturn, IsWrittenSoItReadsBackAsItselfAndSavesAlike) {
    // The tree is built by hand because parsing could not produce it: a parser turns a raw CR into
    // a line feed before the text reaches a node.
    Document doc;
    Node root = Node::CreateElement("d");
    root.SetTextContent(GetParam().text);
    doc.AsNode().AppendChild(root);
    const std::string first = doc.Serialize();
    EXPECT_EQ(first, GetParam().written);
    const Document reopened = Document::Parse(first);
    EXPECT_EQ(reopened.DocumentElement().TextContent(), GetParam().text);
    EXPECT_EQ(reopened.Serialize(), first);
}

// In the second case the four CRs become four references, and the single line feed stays as it is.
// The pair CR CR LF thus gives two references and a raw line feed, not one line break.
INSTANTIATE_TEST_SUITE_P(Texts, XmlCarriageReturn,
                         ::testing::Values(CarriageReturnCase{"CrLf", "a\r\nb", "<d>a&#13;\nb</d>"},
                                           CarriageReturnCase{"LoneAndDoubled", "a\rb\r\r\nc\r",
                                                              "<d>a&#13;b&#13;&#13;\nc&#13;</d>"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Documents parsed from compact text and written with the indented layout.
struct IndentCase {
    const char* name;
    const char* compact;
    // Begins with a line break when there is no declaration, since the root is put on a new line
    // in any case.
    const char* indented;
};

class XmlIndentedLayout : public ::testing::TestWithParam<IndentCase> {};

// The same document is written in both layouts, the indented one first. Had indenting added text
// nodes to the tree, they would show up in the compact output after it.
TEST_P(XmlIndentedLayout, AddsLineBreaksAroundElementsOnlyAndLeavesTheTree) {
    const IndentCase& c = GetParam();
    const Document doc = Document::Parse(c.compact);
    EXPECT_EQ(doc.Serialize(Layout::Indented), c.indented);
    // The layout is written, not inserted: the tree still writes as it was parsed.
    EXPECT_EQ(doc.Serialize(), c.compact);
}

// Each level is indented by two spaces, and the output ends with a line break. An element that
// holds only text stays on one line: a break inside it would become part of its value.
INSTANTIATE_TEST_SUITE_P(
    Text, XmlIndentedLayout,
    ::testing::Values(
        IndentCase{"empty_root", "<?xml version='1.0'?><r/>", "<?xml version='1.0'?>\n<r/>\n"},
        IndentCase{"nested_levels", "<r a=\"1\"><s><t>x</t><u/></s><v>y</v></r>",
                   "\n<r a=\"1\">\n  <s>\n    <t>x</t>\n    <u/>\n  </s>\n  <v>y</v>\n</r>\n"},
        // A value keeps its own white space and line breaks exactly.
        IndentCase{"text_values_untouched", "<r><d> a\nb </d><e/></r>",
                   "\n<r>\n  <d> a\nb </d>\n  <e/>\n</r>\n"},
        // Beside elements, every child starts a line: text, comments and instructions too.
        IndentCase{"mixed_content", "<r>t<!--c--><?p d?><e/></r>",
                   "\n<r>\n  t\n  <!--c-->\n  <?p d?>\n  <e/>\n</r>\n"},
        // Only the root element gets a line break of its own at the top level.
        IndentCase{"nodes_around_the_root", "<?xml version='1.0'?><!--a--><r><e/></r><!--z-->",
                   "<?xml version='1.0'?><!--a-->\n<r>\n  <e/>\n</r><!--z-->\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XmlWriter, EscapesAttributeValuesSoTheyReadBackUnchanged) {
    Document doc;
    Node root = Node::CreateElement("r");
    // A raw tab or line feed in an attribute is read back as a space under XML's attribute
    // normalization, so both have to be written as references. The quote is escaped because the
    // writer delimits values with double quotes.
    root.SetAttribute("v", "a\"b\tc\nd<&");
    doc.AsNode().AppendChild(root);
    const std::string text = doc.Serialize();
    EXPECT_EQ(text, "<r v=\"a&quot;b&#9;c&#10;d&lt;&amp;\"/>");
    EXPECT_EQ(Document::Parse(text).DocumentElement().GetAttribute("v"), "a\"b\tc\nd<&");
}

struct RefusedCase {
    const char* name;
    // A std::string, unlike the names beside it, because the nul case needs an explicit length: as
    // a C string it would end after its first letter.
    std::string text;
};

class XmlWriterRefuses : public ::testing::TestWithParam<RefusedCase> {};

// The tree takes the text without complaint and the error comes only from Serialize, so code that
// fills a document has to expect the exception when it saves.
TEST_P(XmlWriterRefuses, CharactersXmlCannotHold) {
    Document doc;
    Node root = Node::CreateElement("r");
    root.SetTextContent(GetParam().text);
    doc.AsNode().AppendChild(root);
    EXPECT_THROW(doc.Serialize(), CXmlException);
}

// EF BF BE is U+FFFE, which is well-formed UTF-8 but not a character XML allows. In the last case
// E9 opens a multi-byte sequence that never continues, so that text is not UTF-8 at all.
INSTANTIATE_TEST_SUITE_P(Text, XmlWriterRefuses,
                         ::testing::Values(RefusedCase{"control_char", "a\x01z"},
                                           RefusedCase{"nul", std::string("a\0z", 3)},
                                           RefusedCase{"escape", "\x1B[0m"},
                                           RefusedCase{"fffe", "\xEF\xBF\xBE"},
                                           RefusedCase{"invalid_utf8", "caf\xE9"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each would give output that reads back wrongly or not at all: a name cannot begin with a digit,
// a comment cannot contain two hyphens in a row, and ?> would end the instruction early. As with
// text, the nodes can be made and added, and the check is the writer's.
TEST(XmlWriter, RefusesBadNamesCommentsAndInstructions) {
    Document a;
    a.AsNode().AppendChild(Node::CreateElement("1st"));
    EXPECT_THROW(a.Serialize(), CXmlException);
    Document b;
    b.AsNode().AppendChild(Node::CreateComment("a--b"));
    EXPECT_THROW(b.Serialize(), CXmlException);
    Document c;
    c.AsNode().AppendChild(Node::CreateProcessingInstruction("p", "x?>y"));
    EXPECT_THROW(c.Serialize(), CXmlException);
}

struct ParseFailureCase {
    const char* name;
    const char* text;
    // A part of the message only, as the rest of it is not fixed by these tests.
    const char* reasonPart;
};

class XmlParserRefuses : public ::testing::TestWithParam<ParseFailureCase> {};

TEST_P(XmlParserRefuses, WithTheParsersReason) {
    try {
        Document::Parse(GetParam().text);
        FAIL() << "parsed";
    } catch (const CXmlException& e) {
        // Refused text carries no error code; the message is what tells one failure from another.
        EXPECT_EQ(e.GetCode(), 0);
        EXPECT_NE(e.GetMessage().find(GetParam().reasonPart), std::string::npos) << e.GetMessage();
    }
}

// A document type is refused as such, whether its entity is internal or names a file, so neither
// entity is ever expanded. The last case has no document type and fails on the unknown reference
// instead. Empty input is an error too, not an empty document.
INSTANTIATE_TEST_SUITE_P(
    Input, XmlParserRefuses,
    ::testing::Values(
        ParseFailureCase{"empty", "", "line 1"},
        ParseFailureCase{"unclosed", "<a><b></a>", "mismatched tag"},
        ParseFailureCase{"two_roots", "<a/><b/>", "junk after document element"},
        ParseFailureCase{"doctype", "<!DOCTYPE a [<!ENTITY x 'y'>]><a>&x;</a>", "document type"},
        ParseFailureCase{"external_entity",
                         "<!DOCTYPE a [<!ENTITY x SYSTEM 'file:///etc/passwd'>]><a>&x;</a>",
                         "document type"},
        ParseFailureCase{"undefined_entity", "<a>&x;</a>", "undefined entity"}),
    [](const auto& info) { return std::string(info.param.name); });

// The text is well formed, so the depth of 5000 is the only reason to refuse it. The test fixes no
// exact limit, only that it lies below this depth.
TEST(XmlParser, RefusesNestingDeeperThanTheLimit) {
    std::string deep;
    for (int i = 0; i < 5000; ++i) deep += "<a>";
    for (int i = 0; i < 5000; ++i) deep += "</a>";
    EXPECT_THROW(Document::Parse(deep), CXmlException);
}

// The text, the reference and the CDATA section reach the tree as one node. Readers need not join
// pieces, but the tree no longer tells which part was CDATA.
TEST(XmlParser, MergesTextAndCdataIntoOneTextNode) {
    const Node root = Document::Parse("<a>x&amp;<![CDATA[<y>]]>z</a>").DocumentElement();
    ASSERT_EQ(root.ChildCount(), 1u);
    EXPECT_EQ(root.ChildAt(0).Type(), NodeType::Text);
    EXPECT_EQ(root.TextContent(), "x&<y>z");
}

// What a parse for the readers leaves out: white space between the children of an element
// that has element children. Written back compact, the tree shows what it kept.
struct ContentCase {
    const char* name;
    const char* bytes;
    // The expected result in the compact layout, where any white space seen must come from the
    // tree itself.
    const char* kept;
};

class XmlContentParse : public ::testing::TestWithParam<ContentCase> {};

// The bytes serve as input and as the expected output of the plain parse, so a new case has to be
// spelt as the writer spells it, with attributes in double quotes, for example.
TEST_P(XmlContentParse, DropsOnlyTheLayoutBetweenElements) {
    const ContentCase& c = GetParam();
    EXPECT_EQ(ParseContent(c.bytes).Serialize(), c.kept);
    // The plain parse keeps every byte.
    EXPECT_EQ(Document::Parse(c.bytes).Serialize(), c.bytes);
}

// Outside the root, line breaks stay, as the first case shows. Text that is not blank is kept
// whole, with the spaces at its ends: " x " survives while the blank after <e/> goes. In the last
// case the first space is kept, because no element has been met when the comment arrives; the
// later ones are dropped.
INSTANTIATE_TEST_SUITE_P(
    Text, XmlContentParse,
    ::testing::Values(
        ContentCase{"indented_file",
                    "<?xml version='1.0'?>\n<r>\n  <s>\n    <t>x</t>\n  </s>\n</r>\n",
                    "<?xml version='1.0'?>\n<r><s><t>x</t></s></r>\n"},
        // A value's element holds no element: its text stays, white space or not.
        ContentCase{"values_keep_their_spaces", "<r>\n <v> </v>\n <w>\t\n</w></r>",
                    "<r><v> </v><w>\t\n</w></r>"},
        ContentCase{"text_beside_elements_that_is_not_space", "<r> x <e/> </r>", "<r> x <e/></r>"},
        // Space before a comment counts as layout only once an element stands in the parent.
        ContentCase{"space_around_comments", "<r> <!--c--> <e/> <!--d--> </r>",
                    "<r> <!--c--><e/><!--d--></r>"}),
    [](const auto& info) { return std::string(info.param.name); });

// A value element keeps its text in itself until its children are asked for; then the text is
// a child node like any other, with a handle of its own.
TEST(XmlDom, ValueElementsHandTheirTextOutAsAChildNode) {
    const Document doc = Document::Parse("<r><v>x</v></r>");
    const Node v = doc.DocumentElement().FirstChild();
    // The count includes the text even though no one has asked for it as a node yet.
    EXPECT_EQ(v.ChildCount(), 1u);
    EXPECT_EQ(v.TextContent(), "x");
    // An element has no value of its own. Its text is found through TextContent or in the text
    // node below it.
    EXPECT_EQ(v.Value(), "");
    const Node text = v.FirstChild();
    ASSERT_TRUE(text);
    EXPECT_EQ(text.Type(), NodeType::Text);
    EXPECT_EQ(text.Value(), "x");
    // The handle designates the element's real text, not a copy, so the change shows in the
    // document. That the handle is const does not protect the node behind it.
    text.SetValue("y");
    EXPECT_EQ(doc.Serialize(), "<r><v>y</v></r>");
    // Replaces the text node instead of changing it: the old handle keeps "y" and loses its
    // parent, and the element has a new child.
    v.SetTextContent("z");
    EXPECT_EQ(text.Value(), "y");
    EXPECT_FALSE(text.Parent());
    EXPECT_EQ(v.ChildCount(), 1u);
    // The text becomes the first child beside the new element. The element now has mixed content,
    // so the indented layout gives the text a line of its own.
    v.AppendChild(Node::CreateElement("c"));
    EXPECT_EQ(v.ChildCount(), 2u);
    EXPECT_EQ(doc.Serialize(), "<r><v>z<c/></v></r>");
    EXPECT_EQ(doc.Serialize(Layout::Indented), "\n<r>\n  <v>\n    z\n    <c/>\n  </v>\n</r>\n");
    // An empty text leaves no child at all, not an empty text node, which is why the element is
    // written as <v/>.
    v.SetTextContent("");
    EXPECT_EQ(v.ChildCount(), 0u);
    EXPECT_EQ(doc.Serialize(), "<r><v/></r>");
}

TEST(XmlDom, RemovedNodeLivesWhileAHandleHoldsIt) {
    Node kept;
    {
        const Document doc = Document::Parse("<a><b><c>t</c></b></a>");
        // Assigned to the handle outside the scope, which then becomes the only thing holding the
        // subtree once the document is gone.
        kept = doc.DocumentElement().FirstChild();
        doc.DocumentElement().RemoveChild(kept);
    }
    EXPECT_FALSE(kept.Parent());
    EXPECT_EQ(kept.FirstChild().Name(), "c");
    EXPECT_EQ(kept.TextContent(), "t");
}

// Appending a node that already has a parent moves it: the old document loses it and no copy is
// made. The handle stays on the same node and reports the new parent.
TEST(XmlDom, NodeMovesBetweenDocuments) {
    const Document from = Document::Parse("<a><b>1</b></a>");
    const Document to = Document::Parse("<z/>");
    const Node b = from.DocumentElement().FirstChild();
    to.DocumentElement().AppendChild(b);
    EXPECT_EQ(from.Serialize(), "<a/>");
    EXPECT_EQ(to.Serialize(), "<z><b>1</b></z>");
    EXPECT_TRUE(b.Parent() == to.DocumentElement());
}

TEST(XmlDom, MovedNodeOutlivesTheDocumentItCameFrom) {
    // The moved subtree's nodes, names and texts were made for the first document; they must
    // stay valid in the second once nothing else holds the first.
    const Document to = Document::Parse("<z/>");
    {
        const Document from = Document::Parse("<a><b k='v'>1<c>two</c></b><d/></a>");
        // The handle passed in is a temporary, so after this statement only the second document
        // holds the moved subtree. It carries an attribute, a text and a nested element, so each
        // kind of content is tried.
        to.DocumentElement().AppendChild(from.DocumentElement().FirstChild());
    }
    EXPECT_EQ(to.Serialize(), "<z><b k=\"v\">1<c>two</c></b></z>");
    const Node b = to.DocumentElement().FirstChild();
    EXPECT_TRUE(b.Parent() == to.DocumentElement());
    EXPECT_EQ(b.GetAttribute("k"), "v");
    EXPECT_EQ(b.TextContent(), "1two");
    // Changes after the move land in the new document.
    b.AppendChild(Node::CreateElement("e"));
    b.SetAttribute("k", "w");
    EXPECT_EQ(to.Serialize(), "<z><b k=\"w\">1<c>two</c><e/></b></z>");
}

TEST(XmlDom, ParentOutlivesTheDocumentThroughTheChildsHandle) {
    Node child;
    {
        const Document doc = Document::Parse("<a><b><c/></b></a>");
        // A handle keeps its own node and what lies below it, but not what lies above. Code that
        // needs the ancestors has to hold the document or a handle on one of them.
        child = doc.DocumentElement().FirstChild().FirstChild();
    }
    // Only the handle on c is left; its ancestors are gone and it says so.
    EXPECT_FALSE(child.Parent());
}

// Tries a grandparent under its grandchild, a node under itself, and a parent under its child. An
// empty reference node makes InsertBefore add at the end, and the same check applies there.
TEST(XmlDom, RefusesCyclesAndLeavesTheTreeAsItWas) {
    const Document doc = Document::Parse("<a><b><c/></b></a>");
    const Node a = doc.DocumentElement();
    const Node b = a.FirstChild();
    const Node c = b.FirstChild();
    EXPECT_THROW(c.AppendChild(a), CXmlException);
    EXPECT_THROW(b.AppendChild(b), CXmlException);
    EXPECT_THROW(c.InsertBefore(b, Node()), CXmlException);
    EXPECT_EQ(doc.Serialize(), "<a><b><c/></b></a>");
}

// The document node takes a single element, and text only if it is white space, which is how line
// breaks around the root are held. A second root or other text could not be parsed again.
TEST(XmlDom, DocumentHoldsOneRootAndNoText) {
    const Document doc = Document::Parse("<a/>");
    EXPECT_THROW(doc.AsNode().AppendChild(Node::CreateElement("b")), CXmlException);
    EXPECT_THROW(doc.AsNode().AppendChild(Node::CreateText("x")), CXmlException);
    doc.AsNode().AppendChild(Node::CreateText("\n"));
    EXPECT_EQ(doc.Serialize(), "<a/>\n");
}

TEST(XmlDom, InsertReplaceAndRemoveKeepSiblingOrder) {
    const Document doc = Document::Parse("<r><a/><b/><c/></r>");
    const Node r = doc.DocumentElement();
    r.InsertBefore(r.ChildAt(2), r.ChildAt(0));  // c moves to the front
    EXPECT_EQ(doc.Serialize(), "<r><c/><a/><b/></r>");
    // After the move the children are c, a, b, so index 1 is now a. The handle is kept to show
    // that the replaced node loses its parent but stays valid.
    const Node old = r.ChildAt(1);
    r.ReplaceChild(Node::CreateElement("x"), old);
    EXPECT_EQ(doc.Serialize(), "<r><c/><x/><b/></r>");
    EXPECT_FALSE(old.Parent());
    r.RemoveChild(r.ChildAt(0));
    EXPECT_EQ(doc.Serialize(), "<r><x/><b/></r>");
}

TEST(XmlDom, DefaultNamespaceIsInherited) {
    const Document doc = Document::Parse("<r xmlns='urn:x'><a><b xmlns=''/></a></r>");
    const Node a = doc.DocumentElement().FirstChild();
    EXPECT_EQ(a.DefaultNamespace(), "urn:x");
    // An empty xmlns cancels the inherited urn:x. The result is an empty string, so it does not by
    // itself tell a cancelled namespace from one that was never declared.
    EXPECT_EQ(a.FirstChild().DefaultNamespace(), "");
}

}  // namespace
}  // namespace platform::xml
