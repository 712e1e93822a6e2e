#pragma once
// What the skin controls and dialog figures need around them in a test: the English library,
// element services (default font "System" 10 points, default text colour 0x030201) whose skin
// window control has a green vertical scroll bar and no bar picture, and a recording properties
// window registered for the skin controls and both dialog
// figures. Everything is put back afterwards. Also the helpers their tests share.

#include "model/CElementServices.h"
#include "model/dialog/CColorRectElement.h"
#include "model/dialog/CPopupWindowFigure.h"
#include "model/property/CPropItem.h"
#include "model/skin/CSkinControl.h"
#include "platform/fs/Path.h"
#include "platform/gfx/Bitmap.h"
#include "platform/resources/ResourceLibrary.h"
#include "tests/model/support/EnglishLanguage.h"
#include "tests/model/support/FakeElementServices.h"
#include "tests/model/support/RecordingPropertyWnd.h"
#include "tests/support/TestPaths.h"

#include <algorithm>
#include <string>
#include <vector>

namespace modeltest {

constexpr platform::gfx::Color kDefaultTextColor = 0x030201;
constexpr platform::gfx::Color kScrollbarColor = 0x00FF00;

class SkinControlEnvironment {
public:
    SkinControlEnvironment() {
        services.defaultColor = kDefaultTextColor;
        services.windowControl.SetVScrollbarColor(kScrollbarColor);
        CSkinControl::SetPropertyWnd(&wnd);
        CPopupWindowFigure::SetPropertyWnd(&wnd);
        CColorRectElement::SetPropertyWnd(&wnd);
    }
    ~SkinControlEnvironment() {
        CSkinControl::SetPropertyWnd(nullptr);
        CPopupWindowFigure::SetPropertyWnd(nullptr);
        CColorRectElement::SetPropertyWnd(nullptr);
    }
    SkinControlEnvironment(const SkinControlEnvironment&) = delete;
    SkinControlEnvironment& operator=(const SkinControlEnvironment&) = delete;

    EnglishLanguage language;
    FakeElementServices services;
    ScopedElementServices installServices{services};
    RecordingPropertyWnd wnd;
};

inline std::string Text(unsigned id) { return platform::resources::LoadString(id); }

// A picture of the model fixtures, in the program's path form.
inline std::string Picture(const std::string& name) {
    return platform::fs::FromNative(bvtest::FixturesDir() + "/model/" + name);
}

// The labels of the rows the window shows, in order.
inline std::vector<std::string> ShownLabels(const RecordingPropertyWnd& wnd) {
    std::vector<std::string> labels;
    for (const CPropItem* row : wnd.Rows().GetShown()) labels.push_back(row->GetLabel());
    return labels;
}

inline std::vector<std::string> Labels(std::initializer_list<unsigned> ids) {
    std::vector<std::string> labels;
    for (unsigned id : ids) labels.push_back(Text(id));
    return labels;
}

// The first shown row with the label of that id; null when none has it.
inline CPropItem* RowOf(const RecordingPropertyWnd& wnd, unsigned labelId) {
    const std::string label = Text(labelId);
    for (CPropItem* row : wnd.Rows().GetShown())
        if (row->GetLabel() == label) return row;
    return nullptr;
}

// The bounding box (left, top, right, bottom exclusive) of the pixels of a colour; an empty
// rectangle when there is none.
inline platform::gfx::Rect BoxOf(const platform::gfx::Bitmap& bmp, platform::gfx::Color color) {
    platform::gfx::Rect box{0, 0, 0, 0};
    bool found = false;
    for (int y = 0; y < bmp.Height(); ++y) {
        for (int x = 0; x < bmp.Width(); ++x) {
            if (bmp.GetPixel(x, y) != color) continue;
            if (!found) {
                box = {x, y, x + 1, y + 1};
                found = true;
                continue;
            }
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x + 1);
            box.bottom = std::max(box.bottom, y + 1);
        }
    }
    return box;
}

inline int CountOf(const platform::gfx::Bitmap& bmp, platform::gfx::Color color) {
    int count = 0;
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x) count += bmp.GetPixel(x, y) == color;
    return count;
}

}  // namespace modeltest
