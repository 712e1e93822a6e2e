#pragma once
// The hand-written export fixtures of the skin controls (tests/fixtures/model/skin/) and what an
// element exports, compared two ways: byte for byte as our writer serializes a document of its
// own, or by outline, where an element reads "Name=text" when it holds only text and
// "Name(child,child)" otherwise and white space between elements, comments and attributes are
// left out.

#include "document/skin/CSkinElementType.h"
#include "model/figure/CElement.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/xml/Dom.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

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

// The outlines of the element children of a node, joined by ";".
inline std::string ChildOutlines(const platform::xml::Node& node) {
    std::string outline;
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        const platform::xml::Node child = node.ChildAt(i);
        if (child.Type() == platform::xml::NodeType::Element)
            outline += (outline.empty() ? "" : ";") + Outline(child);
    }
    return outline;
}

// The outline of what the skin element holds.
inline std::string ExportOutline(const CSkinElementType& element) {
    return ChildOutlines(element.GetNode());
}

// The text of tests/fixtures/model/skin/<name> without its final line break; a missing
// fixture fails the test.
inline std::string SkinFixture(const std::string& name) {
    std::string text = platform::fs::ReadTextFile(
                           platform::fs::FromNative(bvtest::FixturesDir() + "/model/skin/" + name))
                           .value_or("");
    EXPECT_FALSE(text.empty()) << name;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// The same fixture parsed.
inline platform::xml::Document SkinFixtureDocument(const std::string& name) {
    return platform::xml::Document::Parse(SkinFixture(name));
}

// The outline of what the fixture's root SkinElement holds.
inline std::string FixtureOutline(const std::string& name) {
    return ChildOutlines(SkinFixtureDocument(name).DocumentElement());
}

// The element's export as a document of its own, root SkinElement, as our writer serializes it.
inline std::string ExportText(const CElement& element, const std::string& documentPath = "") {
    CSkinElementType exported = element.ExportSkinElement(documentPath);
    exported.MakeRootOfNewDocument("SkinElement", "");
    return exported.GetDocument().Serialize();
}

}  // namespace modeltest
