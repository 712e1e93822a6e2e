// The handle base and the accessor family, on a small hand-written class shaped like the
// generated ones: members A (string), X (integer), B (string) and Child (an element member).

#include "platform/xml/CNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace platform::xml {
namespace {

// Each member only passes its element name and arguments to a helper of CNode, so the tests
// exercise the base through it. Child has the probe's own type, which lets records nest to any
// depth.
class CProbeType : public CNode {
public:
    // Leaves the handle on a new element in the calling thread's scratch document, where it counts
    // as detached. It can be filled at once and moves into a real document when it is added to a
    // parent.
    CProbeType() = default;
    CProbeType(const CNode& parent, Node node) : CNode(parent, std::move(node)) {}
    // Puts the handle on the document's root element. A document without one is accepted here and
    // raises only at the first access, as RootHandle checks.
    explicit CProbeType(Document document) : CNode(std::move(document)) {}

    int GetXCount() const { return CountChildElements("X"); }
    bool HasX() const { return HasChildElement("X"); }
    void AddX(CSchemaInt value) { AppendValueElement("X", value); }
    // The index counts X elements only and must name an existing one; the new element goes in
    // front of it. With one X, index 0 is valid and 1 is out of range, so adding at the end is
    // left to AddX.
    void InsertXAt(CSchemaInt value, int index) { InsertValueElementAt("X", value, index); }
    void ReplaceXAt(CSchemaInt value, int index) { ReplaceValueElementAt("X", value, index); }
    CSchemaInt GetXAt(int index) const { return GetValueAt<CSchemaInt>("X", index); }
    // The first X. With none at all it raises "Not found" instead of returning a default.
    CSchemaInt GetX() const { return GetXAt(0); }
    void RemoveXAt(int index) { RemoveChildElementAt("X", index); }
    // Removes every X and is content with none, whereas RemoveXAt raises when its index has no
    // match.
    void RemoveX() { RemoveChildElements("X"); }

    void AddA(CSchemaString value) { AppendValueElement("A", value); }
    void AddB(CSchemaString value) { AppendValueElement("B", value); }
    CSchemaString GetB() const { return GetValueAt<CSchemaString>("B", 0); }

    int GetChildCount() const { return CountChildElements("Child"); }
    // Takes a non-const reference because the call changes the handle: afterwards it designates
    // the new element under this one.
    void AddChild(CProbeType& value) { AppendObjectElement("Child", value); }
    void InsertChildAt(CProbeType& value, int index) {
        InsertObjectElementAt("Child", value, index);
    }
    void ReplaceChildAt(CProbeType& value, int index) {
        ReplaceObjectElementAt("Child", value, index);
    }
    // Returns a handle on the element itself, so changes made through it show up in the document.
    CProbeType GetChildAt(int index) const { return GetObjectAt<CProbeType>("Child", index); }
    CProbeType GetChild() const { return GetChildAt(0); }
    void RemoveChildAt(int index) { RemoveChildElementAt("Child", index); }
};

CProbeType Load(const char* text) { return CProbeType(Document::Parse(text)); }
// Writes the whole document the handle's element belongs to, whatever element the handle is on.
std::string Text(const CProbeType& probe) { return probe.GetDocument().Serialize(); }

// Only CXmlException is turned into text. An exception of another type passes through and fails
// the test.
std::string MessageOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const CXmlException& e) {
        return e.GetMessage();
    }
    return "no exception";
}

// The edge cases of the family, as one table: each starts from a small document, runs one
// call and checks the message it raises ("" for none) and the document afterwards.
struct FamilyCase {
    const char* name;
    const char* document;
    std::function<void(CProbeType&)> call;
    const char* message;
    // Compared with the document as serialized, so it is spelt the writer's way: attributes given
    // in single quotes come back in double quotes.
    const char* after;
};

class AccessorFamily : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(AccessorFamily, BehavesAsSpecified) {
    const FamilyCase& c = GetParam();
    CProbeType probe = Load(c.document);
    const std::string message = MessageOf([&] { c.call(probe); });
    // An empty message has a null character at its start, so *c.message is false and the case
    // expects the text MessageOf returns for a call that raised nothing.
    EXPECT_EQ(message, *c.message ? c.message : "no exception");
    EXPECT_EQ(Text(probe), c.after);
}

// ASSERT_TRUE needs a function returning void and leaves only that function. After a failed check
// the case's lambda therefore goes on with its next statement.
void Expect(bool condition) { ASSERT_TRUE(condition); }

// Which error is raised depends first on whether there is any match. With no X at all it is "Not
// found", even for index -1 or for an insert at 0; "Index out of range" needs at least one X and
// an index below 0 or not below the count.
INSTANTIATE_TEST_SUITE_P(
    Edges, AccessorFamily,
    ::testing::Values(
        FamilyCase{"count_skips_other_names", "<r><A/><X>1</X><B/><X>2</X></r>",
                   [](CProbeType& p) {
                       Expect(p.GetXCount() == 2);
                       // B stands between the two, so index 1 shows that positions are counted
                       // among the X elements, not among all children.
                       Expect(p.GetXAt(1) == 2);
                   },
                   "", "<r><A/><X>1</X><B/><X>2</X></r>"},
        FamilyCase{"case_and_blank_and_namespace_do_not_match",
                   "<r><x>1</x><X xmlns='urn:n'>2</X><n:X xmlns:n='urn:n'>3</n:X></r>",
                   [](CProbeType& p) { Expect(p.GetXCount() == 0 && !p.HasX()); }, "",
                   "<r><x>1</x><X xmlns=\"urn:n\">2</X><n:X xmlns:n=\"urn:n\">3</n:X></r>"},
        FamilyCase{"get_past_end", "<r><X>1</X><X>2</X></r>", [](CProbeType& p) { p.GetXAt(2); },
                   "Index out of range", "<r><X>1</X><X>2</X></r>"},
        FamilyCase{"get_negative", "<r><X>1</X></r>", [](CProbeType& p) { p.GetXAt(-1); },
                   "Index out of range", "<r><X>1</X></r>"},
        FamilyCase{"get_none", "<r><A/></r>", [](CProbeType& p) { p.GetX(); }, "Not found",
                   "<r><A/></r>"},
        FamilyCase{"get_negative_none", "<r/>", [](CProbeType& p) { p.GetXAt(-1); }, "Not found",
                   "<r/>"},
        FamilyCase{"remove_past_end", "<r><X>1</X><X>2</X></r>",
                   [](CProbeType& p) { p.RemoveXAt(2); }, "Index out of range",
                   "<r><X>1</X><X>2</X></r>"},
        FamilyCase{"remove_all_without_any", "<r><A/></r>", [](CProbeType& p) { p.RemoveX(); }, "",
                   "<r><A/></r>"},
        FamilyCase{"remove_all", "<r><X>1</X><A/><X>2</X></r>", [](CProbeType& p) { p.RemoveX(); },
                   "", "<r><A/></r>"},
        FamilyCase{"insert_into_empty", "<r><A/></r>", [](CProbeType& p) { p.InsertXAt(5, 0); },
                   "Not found", "<r><A/></r>"},
        FamilyCase{"insert_at_count", "<r><X>1</X></r>", [](CProbeType& p) { p.InsertXAt(5, 1); },
                   "Index out of range", "<r><X>1</X></r>"},
        FamilyCase{"insert_before_first_match", "<r><A/><X>1</X></r>",
                   [](CProbeType& p) { p.InsertXAt(5, 0); }, "", "<r><A/><X>5</X><X>1</X></r>"},
        FamilyCase{"replace_keeps_position", "<r><A/><X>1</X><B/></r>",
                   [](CProbeType& p) { p.ReplaceXAt(-4, 0); }, "", "<r><A/><X>-4</X><B/></r>"},
        FamilyCase{"add_appends_in_call_order", "<r/>",
                   [](CProbeType& p) {
                       // B goes in before A to show that elements stay in the order of the calls
                       // and are not sorted by name or type.
                       p.AddB("b");
                       p.AddA("a");
                       p.AddX(1);
                       p.AddX(2);
                   },
                   "", "<r><B>b</B><A>a</A><X>1</X><X>2</X></r>"},
        FamilyCase{"empty_string_is_empty_element", "<r/>",
                   [](CProbeType& p) {
                       p.AddB("");
                       Expect(p.GetB().GetValue().empty());
                   },
                   "", "<r><B/></r>"},
        FamilyCase{"value_reads_all_descendant_text", "<r><B>a<!--c-->b<i>c</i></B></r>",
                   [](CProbeType& p) { Expect(p.GetB().GetValue() == "abc"); }, "",
                   "<r><B>a<!--c-->b<i>c</i></B></r>"},
        FamilyCase{"member_under_default_namespace_says_no_namespace", "<r xmlns='urn:d'/>",
                   [](CProbeType& p) {
                       // A member belongs to no namespace, but the root declares urn:d as the
                       // default. Without the xmlns="" on the new element, X would read back as
                       // part of urn:d and GetX would no longer match it.
                       p.AddX(3);
                       Expect(p.GetX() == 3);
                   },
                   "", "<r xmlns=\"urn:d\"><X xmlns=\"\">3</X></r>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ObjectMembers, AddMovesContentAndRepointsTheHandle) {
    CProbeType root = Load("<r/>");
    CProbeType child;
    // The child is still on its own here, so this value is written to the scratch document and has
    // to be carried over by AddChild.
    child.AddX(1);
    EXPECT_TRUE(child.IsDetached());
    root.AddChild(child);
    EXPECT_FALSE(child.IsDetached());
    child.AddX(2);  // filled after adding: lands in the document
    EXPECT_EQ(Text(root), "<r><Child><X>1</X><X>2</X></Child></r>");
    EXPECT_TRUE(child.GetDocument() == root.GetDocument());
}

// Records built inside one another and added in turn: every handle still designates its
// element in the document, whether the handles below were gone when a record was added or
// still held.
TEST(ObjectMembers, NestedRecordsKeepTheirHandlesThroughEveryAdd) {
    CProbeType root = Load("<r/>");
    CProbeType outer;
    {
        CProbeType inner;
        inner.AddX(1);
        inner.AddA("a");
        outer.AddChild(inner);
        // Added after inner joined outer, which is itself still detached: the handle must already
        // point at the Child inside outer.
        inner.AddX(2);
    }
    CProbeType held;
    {
        CProbeType second;
        second.AddB("b");
        outer.AddChild(second);
        // Taken from outer by index, since the handle it was built with ends with this scope. It
        // has to follow when outer's content moves into the root below.
        held = outer.GetChildAt(1);
    }
    root.AddChild(outer);
    outer.AddX(5);
    held.AddX(6);
    EXPECT_EQ(Text(root),
              "<r><Child><Child><X>1</X><A>a</A><X>2</X></Child><Child><B>b</B><X>6</X></Child>"
              "<X>5</X></Child></r>");
    // The records' own documents are gone; what they held lives on in the root's.
    outer = CProbeType();
    held = CProbeType();
    EXPECT_EQ(root.GetChild().GetChildAt(0).GetX(), 1);
    EXPECT_EQ(root.GetChild().GetChildAt(1).GetB().GetValue(), "b");
}

// The first add leaves the handle on the first Child. The second add moves the content of whatever
// the handle designates, so it drains that element into a new one at the end.
TEST(ObjectMembers, AddingTheSameHandleTwiceLeavesTheFirstChildEmpty) {
    CProbeType root = Load("<r/>");
    CProbeType child;
    child.AddX(1);
    root.AddChild(child);
    root.AddChild(child);
    EXPECT_EQ(Text(root), "<r><Child/><Child><X>1</X></Child></r>");
}

// Attributes move along with the children: a='1' ends up on the new element. The old element is
// not removed, only emptied, so the count of Child elements grows by one.
TEST(ObjectMembers, AddingAnAttachedElementEmptiesItInPlace) {
    CProbeType root = Load("<r><Child a='1'><X>7</X></Child></r>");
    CProbeType existing = root.GetChild();
    root.AddChild(existing);
    EXPECT_EQ(Text(root), "<r><Child/><Child a=\"1\"><X>7</X></Child></r>");
}

// Copying a handle copies no XML. Both designate one element, so an addition or removal through
// either is seen through the other.
TEST(ObjectMembers, CopiesShareTheElement) {
    CProbeType root = Load("<r><Child/></r>");
    CProbeType first = root.GetChild();
    CProbeType second = first;
    first.AddX(4);
    EXPECT_EQ(second.GetXCount(), 1);
    second.RemoveXAt(0);
    EXPECT_FALSE(first.HasX());
}

// The index is checked before any content is moved. Were it the other way round, the failed call
// would leave the child empty or pointing into the document.
TEST(ObjectMembers, FailedInsertOrReplaceChangesNothing) {
    CProbeType root = Load("<r><A/></r>");
    CProbeType child;
    child.AddX(9);
    EXPECT_EQ(MessageOf([&] { root.InsertChildAt(child, 0); }), "Not found");
    EXPECT_EQ(MessageOf([&] { root.ReplaceChildAt(child, 0); }), "Not found");
    EXPECT_EQ(Text(root), "<r><A/></r>");
    EXPECT_TRUE(child.IsDetached());
    EXPECT_EQ(child.GetX(), 9);
}

// Source and target are the same element here, so its content has to be taken over before the old
// element is dropped. The handle then designates the replacement, as the X added afterwards shows.
TEST(ObjectMembers, ReplaceByTheReplacedElementsOwnHandleKeepsContent) {
    CProbeType root = Load("<r><A/><Child><X>1</X></Child><B/></r>");
    CProbeType existing = root.GetChild();
    root.ReplaceChildAt(existing, 0);
    EXPECT_EQ(Text(root), "<r><A/><Child><X>1</X></Child><B/></r>");
    existing.AddX(2);
    EXPECT_EQ(Text(root), "<r><A/><Child><X>1</X><X>2</X></Child><B/></r>");
}

TEST(ObjectMembers, AddingAnElementToItselfOrItsDescendantIsRefused) {
    CProbeType root = Load("<r><Child><Child/></Child></r>");
    CProbeType outer = root.GetChild();
    CProbeType inner = outer.GetChild();
    // A second handle on the same element: the refusal has to compare the elements, not the handle
    // objects.
    CProbeType same = outer;
    const char* refused = "An element cannot be added to itself or to one of its descendants";
    EXPECT_EQ(MessageOf([&] { outer.AddChild(same); }), refused);
    EXPECT_EQ(MessageOf([&] { inner.AddChild(outer); }), refused);
    EXPECT_EQ(MessageOf([&] { inner.InsertChildAt(root, 0); }), refused);
    EXPECT_EQ(Text(root), "<r><Child><Child/></Child></r>");
    // The refused calls have not moved the handle either; it still designates the first Child.
    EXPECT_TRUE(outer.GetNode() == root.GetChild().GetNode());
}

// Removal takes the element out of the tree but does not destroy it while a handle holds it, so it
// can be read and added again.
TEST(ObjectMembers, RemovedChildStaysUsableThroughItsHandle) {
    CProbeType root = Load("<r><Child><X>3</X></Child></r>");
    CProbeType child = root.GetChild();
    root.RemoveChildAt(0);
    EXPECT_EQ(Text(root), "<r/>");
    EXPECT_EQ(child.GetX(), 3);
    root.AddChild(child);
    EXPECT_EQ(Text(root), "<r><Child><X>3</X></Child></r>");
}

TEST(RootHandle, WithoutRootElementRaisesThePointerError) {
    // The braces matter: with parentheses this line could be read as the declaration of a
    // function.
    CProbeType root{Document()};
    try {
        root.GetXCount();
        FAIL() << "no error";
    } catch (const CComError& e) {
        EXPECT_EQ(e.Error(), CComError::kPointer);
    }
}

std::string ElementName(const CNode& handle) { return handle.GetNode().Name(); }

TEST(ScratchDocument, NamesDetachedElementsPerThreadFromZero) {
    std::vector<std::string> names;
    // The names are counted per thread, so only a fresh thread is sure to start at tmp0, whatever
    // the tests before have created. The join comes before names is read.
    std::thread([&] {
        CProbeType a, b, c;
        names = {ElementName(a), ElementName(b), ElementName(c)};
        EXPECT_TRUE(a.GetDocument() == c.GetDocument());
    }).join();
    EXPECT_EQ(names, (std::vector<std::string>{"tmp0", "tmp1", "tmp2"}));
}

TEST(ScratchDocument, CounterGoesOnAfterTheDocumentWasReleased) {
    std::vector<std::string> names;
    std::thread([&] {
        {
            // The only handle of this thread ends with the scope, so nothing here holds the
            // scratch document any more. The next name is still tmp1, not tmp0 again.
            CProbeType a;
            names.push_back(ElementName(a));
        }
        CProbeType b;
        names.push_back(ElementName(b));
    }).join();
    EXPECT_EQ(names, (std::vector<std::string>{"tmp0", "tmp1"}));
}

TEST(ScratchDocument, ThreadsDoNotShareIt) {
    CProbeType here;
    Document there;
    std::thread([&] {
        CProbeType other;
        // Copied out so that this document outlives its thread. Both are then alive when compared,
        // and the result cannot rest on one having taken the other's place in memory.
        there = other.GetDocument();
    }).join();
    EXPECT_FALSE(here.GetDocument() == there);
}

}  // namespace
}  // namespace platform::xml
