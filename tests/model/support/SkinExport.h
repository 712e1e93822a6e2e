#pragma once
// Compares what an element exports with a hand-written fixture by outline: an element reads
// "Name=text" when it holds only text and "Name(child,child)" otherwise; white space between
// elements, comments and attributes are left out.

#include "document/skin/CSkinElementType.h"
#include "platform/xml/Dom.h"

#include <fstream>
#include <sstream>
#include <string>

namespace modeltest {

inline std::string Outline(const platform::xml::Node& element) {
    std::string children;
    bool hasElement = false;
    for (std::size_t i = 0; i < element.ChildCount(); ++i) {
        const platform::xml::Node child = element.ChildAt(i);
        if (child.Type() != platform::xml::NodeType::Element) continue;
        children += (hasElement ? "," : "") + Outline(child);
        hasElement = true;
    }
    if (hasElement) return element.Name() + "(" + children + ")";
    return element.Name() + "=" + element.TextContent();
}

// The outline of the one child the skin element holds.
inline std::string ExportOutline(const CSkinElementType& element) {
    const platform::xml::Node& node = element.GetNode();
    std::string outline;
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        const platform::xml::Node child = node.ChildAt(i);
        if (child.Type() == platform::xml::NodeType::Element)
            outline += (outline.empty() ? "" : ";") + Outline(child);
    }
    return outline;
}

// The same for the children of the root SkinElement of tests/fixtures/model/<name>.
inline std::string FixtureOutline(const std::string& name) {
    std::ifstream in(std::string(BV_FIXTURES_DIR) + "/model/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const platform::xml::Document document = platform::xml::Document::Parse(bytes.str());
    const platform::xml::Node root = document.DocumentElement();
    std::string outline;
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        const platform::xml::Node child = root.ChildAt(i);
        if (child.Type() == platform::xml::NodeType::Element)
            outline += (outline.empty() ? "" : ";") + Outline(child);
    }
    return outline;
}

}  // namespace modeltest
