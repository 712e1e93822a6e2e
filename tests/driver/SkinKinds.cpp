/*
 * Turns the name of a skin control kind into a newly made prototype control and its one-per-skin
 * flag. A name is tried first as a numbered button, then looked up in a constant table whose rows
 * hold a factory function. IsSkinKind and MakeSkinKind use the same two lookups and so agree on
 * which names exist, but only MakeSkinKind constructs a control.
 */
#include "tests/driver/SkinKinds.h"

#include "model/skin/CAgentInfoControl.h"
#include "model/skin/CButtonControl.h"
#include "model/skin/CComboboxControl.h"
#include "model/skin/CImageControl.h"
#include "model/skin/CLabelControl.h"
#include "model/skin/CListboxControl.h"
#include "model/skin/CMapControl.h"
#include "model/skin/CSceneDescriptionControl.h"
#include "model/skin/CStatusbarControl.h"
#include "model/skin/CTextLinkControl.h"
#include "model/skin/CThumbnailControl.h"
#include "model/skin/CViewerControl.h"

#include <array>

namespace bvdriver {

namespace {

// Each instantiation is a plain function of the same signature, so a table row can point to it and
// no control is built until the row's make is called.
template <class Control>
std::unique_ptr<CFigure> Make() {
    return std::make_unique<Control>();
}

struct Row {
    std::string_view name;
    std::unique_ptr<CFigure> (*make)();
    std::optional<shell::UniqueControl> unique;
};

// One row per kind. The button kinds ("button1" to "button21") are the one prototype with
// SetKind(N); MakeSkinKind reads N before it looks here.
const std::array kRows = {
    Row{"viewer", Make<CViewerControl>, shell::UniqueControl::Viewer},
    Row{"map", Make<CMapControl>, shell::UniqueControl::Map},
    Row{"image", Make<CImageControl>, std::nullopt},
    Row{"listbox", Make<CListboxControl>, shell::UniqueControl::Listbox},
    Row{"combobox", Make<CComboboxControl>, shell::UniqueControl::Combobox},
    Row{"thumbnail", Make<CThumbnailControl>, shell::UniqueControl::Thumbnails},
    Row{"agent", Make<CAgentInfoControl>, shell::UniqueControl::AgentInfo},
    Row{"textlink", Make<CTextLinkControl>, std::nullopt},
    Row{"scenedesc", Make<CSceneDescriptionControl>, shell::UniqueControl::SceneDescription},
    Row{"statusbar", Make<CStatusbarControl>, shell::UniqueControl::StatusBar},
    Row{"label", Make<CLabelControl>, std::nullopt},
};

constexpr std::string_view kButtonPrefix = "button";

// N of "buttonN" for N in 1..21, written without a sign or leading zero; none otherwise.
std::optional<int> ButtonKind(std::string_view name) {
    if (!name.starts_with(kButtonPrefix)) return std::nullopt;
    const std::string_view digits = name.substr(kButtonPrefix.size());
    // Refuses "button", "button07" and "button100"; the limit of two digits also keeps the number
    // below from overflowing.
    if (digits.empty() || digits.size() > 2 || digits.front() == '0') return std::nullopt;
    int kind = 0;
    for (char digit : digits) {
        if (digit < '0' || digit > '9') return std::nullopt;
        kind = kind * 10 + (digit - '0');
    }
    // Two digits can still be out of range: "button35" gives 3, then 3 * 10 + 5 = 35.
    if (kind < CButtonControl::kFirstKind || kind > CButtonControl::kLastKind) return std::nullopt;
    return kind;
}

// The result points into kRows, which lasts until the program ends; null when no row has the name.
const Row* FindRow(std::string_view name) {
    for (const Row& row : kRows) {
        if (row.name == name) return &row;
    }
    return nullptr;
}

}  // namespace

bool IsSkinKind(std::string_view name) { return ButtonKind(name) || FindRow(name); }

SkinKind MakeSkinKind(std::string_view name) {
    if (const std::optional<int> kind = ButtonKind(name)) {
        // As the button command gives the tool's prototype its kind, which counts it.
        auto button = std::make_unique<CButtonControl>();
        button->SetKind(*kind);
        // Buttons carry no one-per-skin flag.
        return {std::move(button), std::nullopt};
    }
    if (const Row* row = FindRow(name)) return {row->make(), row->unique};
    return {};
}

}  // namespace bvdriver
