// Parsing bytes that come in pieces, handing records out of the tree as they end, and writing
// a document in pieces with generated records in place of one element's children.

#include "platform/xml/Dom.h"
#include "platform/xml/Exceptions.h"
#include "platform/xml/ParseContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace platform::xml {
namespace {

// The bytes fed in pieces of the given size (0: all at once), then the document.
Document ParseInPieces(std::string_view bytes, std::size_t piece, ChildStream stream = {}) {
    ContentParser parser(std::move(stream));
    if (piece == 0) {
        parser.Feed(bytes);
    } else {
        for (std::size_t at = 0; at < bytes.size(); at += piece)
            parser.Feed(bytes.substr(at, piece));
    }
    return parser.Finish();
}

const std::size_t kPieceSizes[] = {0, 1, 2, 7, 64};

struct PiecesCase {
    const char* name;
    std::string bytes;
};

class XmlParseInPieces : public ::testing::TestWithParam<PiecesCase> {};

// However the bytes are cut (a declaration, a byte-order mark, a reference or a name split
// across pieces), the tree is the one of the whole bytes.
TEST_P(XmlParseInPieces, BuildsTheTreeOfTheWholeBytes) {
    const std::string& bytes = GetParam().bytes;
    const std::string whole = ParseContent(bytes).Serialize();
    for (const std::size_t piece : kPieceSizes) {
        SCOPED_TRACE(piece);
        EXPECT_EQ(ParseInPieces(bytes, piece).Serialize(), whole);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Documents, XmlParseInPieces,
    ::testing::Values(PiecesCase{"declaration",
                                 "<?xml version='1.0' encoding='UTF-8'?>\n<r>\n  <a>1</a>\n</r>\n"},
                      PiecesCase{"foreign_encoding_renamed",
                                 "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\xE9</r>"},
                      PiecesCase{"byte_order_mark",
                                 "\xEF\xBB\xBF<?xml version='1.0'?><r>&#233;&amp;</r>"},
                      PiecesCase{"no_declaration", "<r><a x='1'>t</a><!-- c --><?pi d?></r>"},
                      PiecesCase{"tiny_root", "<r/>"},
                      PiecesCase{"stylesheet_first", "<?xml-stylesheet href='s'?><r><a/></r>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XmlParseInPieces, FailsAsTheWholeParseDoes) {
    const std::string bytes = "<?xml version='1.0'?><r><a>1</a><b></r>";
    std::string whole;
    try {
        ParseContent(bytes);
    } catch (const CXmlException& e) {
        whole = e.what();
    }
    ASSERT_FALSE(whole.empty());
    for (const std::size_t piece : kPieceSizes) {
        SCOPED_TRACE(piece);
        try {
            ParseInPieces(bytes, piece);
            ADD_FAILURE() << "parsed";
        } catch (const CXmlException& e) {
            EXPECT_EQ(std::string(e.what()), whole);
        }
    }
}

// What a stream handed out, one line per element: its parent's name and the element written
// out under a document of its own.
struct Taken {
    std::vector<std::string> lines;
    ChildStream Stream(std::string parent, std::string child) {
        return {std::move(parent), std::move(child), [this](const Document&, const Node& element) {
                    Document alone;
                    Node copy = Node::CreateElement(element.Name());
                    for (std::size_t i = 0; i < element.AttributeCount(); ++i)
                        copy.SetAttribute(element.AttributeName(i),
                                          std::string(element.AttributeValue(i)));
                    while (element.ChildCount() != 0) copy.AppendChild(element.FirstChild());
                    alone.AsNode().AppendChild(copy);
                    lines.push_back(element.Parent().Name() + ": " + alone.Serialize());
                }};
    }
};

struct StreamCase {
    const char* name;
    const char* bytes;
    std::vector<std::string> taken;
    const char* left;  // the tree afterwards
};

class XmlChildStream : public ::testing::TestWithParam<StreamCase> {};

TEST_P(XmlChildStream, HandsOutTheMembersItNamesAndLeavesTheRest) {
    const StreamCase& c = GetParam();
    for (const std::size_t piece : kPieceSizes) {
        SCOPED_TRACE(piece);
        Taken taken;
        const Document left = ParseInPieces(c.bytes, piece, taken.Stream("Set", "Item"));
        EXPECT_EQ(taken.lines, c.taken);
        EXPECT_EQ(left.Serialize(), c.left);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Documents, XmlChildStream,
    ::testing::Values(
        // Only the first set's items, each whole, with the text and other elements between them
        // staying where they were.
        StreamCase{"first_set_only",
                   "<r><Item>0</Item><Set>\n  <Item a='1'><v>1</v><w/></Item>t<Other/>"
                   "<Item><Item>2</Item></Item>\n</Set><Set><Item>3</Item></Set></r>",
                   {"Set: <Item a=\"1\"><v>1</v><w/></Item>", "Set: <Item><Item>2</Item></Item>"},
                   "<r><Item>0</Item><Set>t<Other/></Set><Set><Item>3</Item></Set></r>"},
        // Members in a namespace of their own are not the binding's: they stay, and a set in one
        // is passed over for the next.
        StreamCase{"own_namespaces",
                   "<r><Set xmlns='urn:x'><Item>0</Item></Set><Set><Item xmlns='urn:y'>1</Item>"
                   "<Item xmlns=''>2</Item></Set></r>",
                   {"Set: <Item xmlns=\"\">2</Item>"},
                   "<r><Set xmlns=\"urn:x\"><Item>0</Item></Set><Set><Item xmlns=\"urn:y\">1"
                   "</Item></Set></r>"},
        // Under a default namespace nothing is handed out.
        StreamCase{"root_in_a_namespace",
                   "<r xmlns='urn:x'><Set><Item>1</Item></Set></r>",
                   {},
                   "<r xmlns=\"urn:x\"><Set><Item>1</Item></Set></r>"},
        StreamCase{"no_set", "<r><Item>1</Item></r>", {}, "<r><Item>1</Item></r>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XmlChildStream, AHandleKeepsAnElementHandedOutAliveOutsideTheTree) {
    std::vector<Node> kept;
    ChildStream stream{"Set", "Item",
                       [&](const Document&, const Node& element) { kept.push_back(element); }};
    Document left = ParseContent("<r>x</r>");
    {
        ContentParser parser(std::move(stream));
        parser.Feed("<r><Set><Item><v>one</v></Item><Item><v>two</v></Item></Set></r>");
        left = parser.Finish();
    }
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].TextContent(), "one");
    EXPECT_EQ(kept[1].TextContent(), "two");
    EXPECT_FALSE(kept[1].Parent());
    EXPECT_EQ(left.Serialize(), "<r><Set/></r>");
    // The tree goes first; what the handles hold stays readable.
    left = Document();
    EXPECT_EQ(kept[0].FirstChild().Name(), "v");
}

TEST(XmlChildStream, WhatTakeThrowsStopsTheParse) {
    struct Refused {};
    int calls = 0;
    ContentParser parser({"Set", "Item", [&](const Document&, const Node&) {
                              ++calls;
                              throw Refused{};
                          }});
    EXPECT_THROW(parser.Feed("<r><Set><Item/><Item/></Set></r>"), Refused);
    EXPECT_EQ(calls, 1);
    EXPECT_THROW(parser.Finish(), CXmlException);
    EXPECT_EQ(calls, 1);
}

// A record of the generated kind: an element under a name of its own (as a detached binding
// record has), an attribute, a value and an empty member.
Node Record(std::size_t index) {
    Node record = Node::CreateElement("tmp" + std::to_string(index));
    record.SetAttribute("n", std::to_string(index));
    Node value = Node::CreateElement("v");
    value.SetTextContent("value <" + std::to_string(index) + ">");
    record.AppendChild(value);
    record.AppendChild(Node::CreateElement("w"));
    return record;
}

// <r><a>1</a><set/><b><c/></b></r>, with the records as the set's children when count is given.
Document Frame(std::size_t records, Node* set) {
    Document document = Document::Parse("<?xml version='1.0'?><r><a>1</a><set/><b><c/></b></r>");
    *set = document.DocumentElement().ChildAt(1);
    for (std::size_t i = 0; i < records; ++i) {
        Node item = Node::CreateElement("item");
        Node record = Record(i);
        item.SetAttribute("n", std::to_string(i));
        while (record.ChildCount() != 0) item.AppendChild(record.FirstChild());
        set->AppendChild(item);
    }
    return document;
}

std::string InPieces(const Document& document, Layout layout, const GeneratedChildren* generated,
                     std::size_t* pieces = nullptr) {
    std::string bytes;
    document.SerializeTo(
        [&](std::string_view piece) {
            bytes += piece;
            if (pieces) ++*pieces;
        },
        layout, generated);
    return bytes;
}

TEST(XmlSerializeTo, WritesGeneratedChildrenAsTheTreeWouldHoldThem) {
    for (const Layout layout : {Layout::AsIs, Layout::Indented}) {
        for (const std::size_t count : {0, 1, 3}) {
            SCOPED_TRACE(std::to_string(count) + (layout == Layout::Indented ? " indented" : ""));
            Node set;
            const std::string expected = Frame(count, &set).Serialize(layout);
            const Document frame = Frame(0, &set);
            std::vector<std::size_t> made;
            const GeneratedChildren generated{set, "item", count, [&](std::size_t index) {
                                                  made.push_back(index);
                                                  return Record(index);
                                              }};
            EXPECT_EQ(InPieces(frame, layout, &generated), expected);
            std::vector<std::size_t> inOrder(count);
            for (std::size_t i = 0; i < count; ++i) inOrder[i] = i;
            EXPECT_EQ(made, inOrder);
            // The tree itself is as it was.
            EXPECT_EQ(frame.Serialize(layout), Frame(0, &set).Serialize(layout));
        }
    }
}

TEST(XmlSerializeTo, HandsALargeDocumentOverInSeveralPieces) {
    Node set;
    const Document frame = Frame(0, &set);
    const std::size_t count = 100000;
    const GeneratedChildren generated{set, "item", count, Record};
    std::size_t pieces = 0;
    const std::string bytes = InPieces(frame, Layout::Indented, &generated, &pieces);
    EXPECT_GT(pieces, 2u);
    EXPECT_EQ(bytes, Frame(count, &set).Serialize(Layout::Indented));
    // Without generated children the bytes are Serialize's.
    EXPECT_EQ(InPieces(frame, Layout::Indented, nullptr), frame.Serialize(Layout::Indented));
}

TEST(XmlSerializeTo, StopsAtTheFirstRecordItCannotWrite) {
    Node set;
    const Document frame = Frame(0, &set);
    std::size_t made = 0;
    const GeneratedChildren generated{set, "item", 5, [&](std::size_t index) {
                                          ++made;
                                          Node record = Record(index);
                                          if (index == 2) record.SetAttribute("bad", "\x01");
                                          return record;
                                      }};
    EXPECT_THROW(InPieces(frame, Layout::Indented, &generated), CXmlException);
    EXPECT_EQ(made, 3u);
}

}  // namespace
}  // namespace platform::xml
