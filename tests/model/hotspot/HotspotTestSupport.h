#pragma once
// What the hotspot tests share: the English library, element services over a two-scene
// project, recording properties windows for the hotspot and map pages, fresh counters, and a
// reading of XML that ignores the white space between elements.

#include "model/CElementServices.h"
#include "model/hotspot/CMapHotspot.h"
#include "model/hotspot/CSceneHotspot.h"
#include "model/hotspot/HotspotNumbering.h"
#include "model/property/CPropItem.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/xml/Dom.h"
#include "tests/model/support/EnglishLanguage.h"
#include "tests/model/support/FakeElementServices.h"
#include "tests/model/support/RecordingPropertyWnd.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace hotspottest {

inline std::string Text(unsigned id) { return platform::resources::LoadString(id); }

inline std::string FixturePath(const std::string& name) {
    return platform::fs::FromNative(bvtest::FixturesDir() + "/model/hotspot/" + name);
}

inline std::string ReadFixture(const std::string& name) {
    std::ifstream in(bvtest::FixturesDir() + "/model/hotspot/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An element's children as nested "<Name>text</Name>", attributes, comments and white-space-only
// text left out, so a hand-written, indented fixture compares with what the code writes.
inline std::string Canon(const platform::xml::Node& element) {
    std::string out;
    for (std::size_t i = 0; i < element.ChildCount(); ++i) {
        const platform::xml::Node child = element.ChildAt(i);
        if (child.Type() == platform::xml::NodeType::Text) {
            if (child.Value().find_first_not_of(" \t\r\n") != std::string::npos)
                out += child.Value();
            continue;
        }
        if (child.Type() != platform::xml::NodeType::Element) continue;
        out += "<" + child.Name() + ">" + Canon(child) + "</" + child.Name() + ">";
    }
    return out;
}

// The element names directly below a node, comma-separated.
inline std::string ChildNames(const platform::xml::Node& element) {
    std::string names;
    for (std::size_t i = 0; i < element.ChildCount(); ++i) {
        const platform::xml::Node child = element.ChildAt(i);
        if (child.Type() != platform::xml::NodeType::Element) continue;
        names += (names.empty() ? "" : ",") + child.Name();
    }
    return names;
}

// The labels of the rows a window shows, top to bottom.
inline std::vector<std::string> ShownLabels(const RecordingPropertyWnd& window) {
    std::vector<std::string> labels;
    for (const CPropItem* row : window.Rows().GetShown()) labels.push_back(row->GetLabel());
    return labels;
}

// The shown row with that label id; the test fails when there is none.
inline CPropItem* Row(const RecordingPropertyWnd& window, unsigned labelId) {
    const std::string label = Text(labelId);
    for (CPropItem* row : window.Rows().GetShown()) {
        if (row->GetLabel() == label) return row;
    }
    ADD_FAILURE() << "no row " << label;
    return nullptr;
}

inline const std::string kProjectFile = "\\tour\\project.vtp";
inline const std::string kHall = "\\tour\\scenes\\hall.jpg";
inline const std::string kGarden = "\\tour\\scenes\\garden.jpg";

class HotspotTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHotspotNumbering();
        CSceneHotspot::SetPropertyWnd(&sceneWindow);
        CMapHotspot::SetPropertyWnd(&mapWindow);
    }
    void TearDown() override {
        CSceneHotspot::SetPropertyWnd(nullptr);
        CMapHotspot::SetPropertyWnd(nullptr);
    }

    EnglishLanguage english;
    modeltest::FakeElementServices services{{{kHall, "Hall", 0}, {kGarden, "Garden", 1}}};
    ScopedElementServices installServices{services};
    RecordingPropertyWnd sceneWindow;
    RecordingPropertyWnd mapWindow;
};

}  // namespace hotspottest
