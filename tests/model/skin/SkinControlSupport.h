#pragma once
// What the skin control tests share: the English library, fake element services with a
// recognisable default font and colour, the recording properties window registered as the skin
// controls' window, every class-wide counter reset, and readers of a fixture's values (the
// fixtures themselves: tests/model/support/SkinExport.h).

#include "model/CFigureList.h"
#include "model/figure/CElement.h"
#include "model/property/CPropItem.h"
#include "model/skin/CButtonControl.h"
#include "model/skin/CImageControl.h"
#include "model/skin/CLabelControl.h"
#include "model/skin/CSkinControl.h"
#include "model/skin/CTextLinkControl.h"
#include "model/skin/CWindowControl.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/xml/Dom.h"
#include "resources/ResourceIds.h"
#include "tests/model/support/EnglishLanguage.h"
#include "tests/model/support/FakeElementServices.h"
#include "tests/model/support/RecordingPropertyWnd.h"
#include "tests/model/support/SkinExport.h"

#include <gtest/gtest.h>

#include <string>

namespace skintest {

// 0x102030 exports as Red 48, Green 32, Blue 16.
constexpr platform::gfx::Color kDefaultColor = 0x102030;
// Where the export fixtures are written: their relative paths are relative to it.
constexpr const char* kDocument = "\\home\\u\\tour\\skin.sk";
constexpr const char* kScenePath = "\\home\\u\\tour\\scenes\\a.jpg";

inline std::string Text(unsigned id) { return platform::resources::LoadString(id); }

class SkinControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        CFontInfo font;
        font.SetName("DejaVu Sans");
        font.SetSize(120);
        font.SetBold(true);
        m_services.defaultFont = font;
        m_services.defaultColor = kDefaultColor;
        // The scroll bars of a window control fresh from InitNew.
        CWindowControl& window = m_services.windowControl;
        window.SetHScrollbarColor(CWindowControl::kDefaultScrollbarColor);
        window.SetHScrollbarImage(Text(res::kStrDefaultImage));
        window.SetVScrollbarColor(CWindowControl::kDefaultScrollbarColor);
        window.SetVScrollbarImage(Text(res::kStrDefaultImage));
        m_previousWnd = CSkinControl::GetPropertyWnd();
        CSkinControl::SetPropertyWnd(&m_wnd);
        CButtonControl::ResetKindCounters();
        CImageControl::ResetSerialCounter();
        CLabelControl::ResetSerialCounter();
        CTextLinkControl::ResetSerialCounter();
    }
    void TearDown() override { CSkinControl::SetPropertyWnd(m_previousWnd); }

    // The occurrence-th shown row whose label is the text of the id, top to bottom; null when
    // there is none.
    CPropItem* Row(unsigned labelId, int occurrence = 0) const {
        const std::string label = Text(labelId);
        for (CPropItem* row : m_wnd.Rows().GetShown()) {
            if (row->GetLabel() == label && occurrence-- == 0) return row;
        }
        return nullptr;
    }
    // The outlines of the top-level rows, joined by commas.
    std::string RowTree() const;

    EnglishLanguage m_english;
    modeltest::FakeElementServices m_services;
    ScopedElementServices m_installed{m_services};
    RecordingPropertyWnd m_wnd;

private:
    CPropertyWndBase* m_previousWnd = nullptr;
};

// The labels of the rows below a row, as "Label(child,child)".
inline std::string Outline(const CPropItem& row) {
    std::string children;
    for (int i = 0; i < row.GetChildCount(); ++i)
        children += (i ? "," : "") + Outline(*row.GetChild(i));
    return children.empty() ? row.GetLabel() : row.GetLabel() + "(" + children + ")";
}

// An expected outline made of string ids: a row, and a group with its children.
inline std::string SkinControlTest::RowTree() const {
    std::string tree;
    for (CPropItem* row : m_wnd.Rows().GetShown()) {
        if (!row->GetParent()) tree += (tree.empty() ? "" : ",") + Outline(*row);
    }
    return tree;
}

inline std::string L(unsigned id) { return Text(id); }
inline std::string G(unsigned id, std::initializer_list<std::string> children) {
    std::string text = Text(id) + "(";
    bool first = true;
    for (const std::string& child : children) {
        text += (first ? "" : ",") + child;
        first = false;
    }
    return text + ")";
}

// The first element child; a null handle without one.
inline platform::xml::Node FirstElement(const platform::xml::Node& node) {
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        if (node.ChildAt(i).Type() == platform::xml::NodeType::Element) return node.ChildAt(i);
    }
    return {};
}

// The text of the element at a slash-separated path of element names below the node.
inline std::string At(const platform::xml::Node& node, const std::string& path) {
    platform::xml::Node current = node;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        platform::xml::Node next;
        for (std::size_t i = 0; i < current.ChildCount(); ++i) {
            const platform::xml::Node child = current.ChildAt(i);
            if (child.Type() == platform::xml::NodeType::Element && child.Name() == name) {
                next = child;
                break;
            }
        }
        EXPECT_TRUE(next) << path;
        if (!next) return {};
        current = next;
        start = end + 1;
    }
    return current.TextContent();
}
inline int IntAt(const platform::xml::Node& node, const std::string& path) {
    return std::stoi(At(node, path));
}
inline bool BoolAt(const platform::xml::Node& node, const std::string& path) {
    return At(node, path) == "true";
}
inline platform::gfx::Color ColorAt(const platform::xml::Node& node, const std::string& path) {
    return platform::gfx::Rgb(IntAt(node, path + "/Red"), IntAt(node, path + "/Green"),
                              IntAt(node, path + "/Blue"));
}
inline CFontInfo FontAt(const platform::xml::Node& node, const std::string& path) {
    CFontInfo font;
    font.SetName(At(node, path + "/Name"));
    font.SetSize(IntAt(node, path + "/Size"));
    font.SetBold(BoolAt(node, path + "/Bold"));
    font.SetItalic(BoolAt(node, path + "/Italic"));
    return font;
}

}  // namespace skintest
