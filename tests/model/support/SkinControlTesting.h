#pragma once
// Helpers of the skin control tests: the row tree a control filled, a row found by its labels,
// and (SkinExport.h) the hand-written export fixtures.

#include "model/CPropertyWndBase.h"
#include "model/figure/CElement.h"
#include "model/property/CPropItem.h"
#include "model/property/CPropItemList.h"
#include "model/skin/CSkinControl.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "tests/model/support/RecordingPropertyWnd.h"
#include "tests/model/support/SkinExport.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace modeltest {

inline std::string Text(unsigned id) { return platform::resources::LoadString(id); }

inline std::string ModelFixture(const std::string& name) {
    return platform::fs::FromNative(bvtest::FixturesDir() + "/model/" + name);
}

// "Label(Child,Child(...))" for a row and its children, read-only value rows marked with "!".
inline std::string TreeOf(const CPropItem& row) {
    std::string text = row.GetLabel();
    if (!row.IsGroup()) return row.IsReadOnly() ? text + "!" : text;
    text += "(";
    for (int i = 0; i < row.GetChildCount(); ++i) text += (i ? "," : "") + TreeOf(*row.GetChild(i));
    return text + ")";
}

// The top-level rows shown, each with its tree, joined by " ".
inline std::string TreeOf(const RecordingPropertyWnd& wnd) {
    std::string text;
    for (const CPropItem* row : wnd.Rows().GetShown()) {
        if (row->GetParent()) continue;
        text += (text.empty() ? "" : " ") + TreeOf(*row);
    }
    return text;
}

// The row at the path of labels from a top-level group; fails the test when there is none.
inline CPropItem* RowAt(const RecordingPropertyWnd& wnd, std::initializer_list<std::string> path) {
    const CPropItem* found = nullptr;
    for (const std::string& label : path) {
        const CPropItem* next = nullptr;
        if (!found) {
            for (const CPropItem* row : wnd.Rows().GetShown()) {
                if (!row->GetParent() && row->GetLabel() == label) next = row;
            }
        } else {
            for (int i = 0; i < found->GetChildCount(); ++i) {
                if (found->GetChild(i)->GetLabel() == label) next = found->GetChild(i);
            }
        }
        EXPECT_NE(next, nullptr) << "no row " << label;
        if (!next) return nullptr;
        found = next;
    }
    return const_cast<CPropItem*>(found);
}

// Registers the window as the skin controls' properties window for the test's lifetime.
class ScopedSkinPropertyWnd {
public:
    explicit ScopedSkinPropertyWnd(CPropertyWndBase& wnd)
        : m_previous(CSkinControl::GetPropertyWnd()) {
        CSkinControl::SetPropertyWnd(&wnd);
    }
    ~ScopedSkinPropertyWnd() { CSkinControl::SetPropertyWnd(m_previous); }
    ScopedSkinPropertyWnd(const ScopedSkinPropertyWnd&) = delete;
    ScopedSkinPropertyWnd& operator=(const ScopedSkinPropertyWnd&) = delete;

private:
    CPropertyWndBase* m_previous;
};

}  // namespace modeltest
