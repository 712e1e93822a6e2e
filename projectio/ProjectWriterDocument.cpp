#include "projectio/ProjectWriterDocument.h"

#include "document/tour/CVirtualTourDoc.h"
#include "platform/xml/Dom.h"

#include <vector>

namespace projectio {

namespace {

using platform::xml::Node;
using platform::xml::NodeType;

bool HoldsElements(const Node& element) {
    for (std::size_t i = 0; i < element.ChildCount(); ++i) {
        if (element.ChildAt(i).Type() == NodeType::Element) return true;
    }
    return false;
}

// Puts each child element on a line of its own, one level deeper than the element. Elements
// that hold only text (or nothing) are left alone, so that every value reads back exactly.
void Indent(const Node& element, const std::string& indent) {
    if (!HoldsElements(element)) return;
    const std::string inner = indent + "  ";
    std::vector<Node> children;
    children.reserve(element.ChildCount());
    for (std::size_t i = 0; i < element.ChildCount(); ++i) children.push_back(element.ChildAt(i));
    for (const Node& child : children) {
        element.InsertBefore(Node::CreateText("\n" + inner), child);
        if (child.Type() == NodeType::Element) Indent(child, inner);
    }
    element.AppendChild(Node::CreateText("\n" + indent));
}

}  // namespace

void WriteDocument(std::string_view path, platform::xml::CNode& root, std::string rootName) {
    root.MakeRootOfNewDocument(rootName, "");
    const Node element = root.GetNode();
    Indent(element, "");
    const Node top = root.GetDocument().AsNode();
    top.InsertBefore(Node::CreateText("\n"), element);
    top.AppendChild(Node::CreateText("\n"));
    CVirtualTourDoc document;
    document.SetRootElementName("", std::move(rootName));
    document.Save(path, root);
}

}  // namespace projectio
