// The skin controls whose fields come from one table: every row, edited in the properties
// window and applied, is exported and read back by the skin reader with the value typed.

#include "model/property/CPropValue.h"
#include "model/skin/CListboxControl.h"
#include "platform/fs/Path.h"
#include "projectio/SkinReaderKinds.h"
#include "resources/ResourceIds.h"
#include "tests/model/support/SkinControlEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace {

using modeltest::RowOf;
using modeltest::Text;
using platform::gfx::Color;

using FieldValue = std::variant<Color, CFontInfo>;

// Four properties are set and the rest stay as CFontInfo makes them, so comparing a font read back
// with this one also checks what the case didn't type.
CFontInfo Font(const std::string& name, int size, bool bold, bool italic) {
    CFontInfo font;
    font.SetName(name);
    font.SetSize(size);
    font.SetBold(bold);
    font.SetItalic(italic);
    return font;
}

// Unlike every default and every other case's value.
const Color kTyped = 0x123456;
const CFontInfo kTypedFont = Font("Courier", 140, true, true);

enum class Kind { Listbox };

// A value outside the enum gives null, and both tests dereference the result unchecked. A new kind
// therefore needs a case here, one in NameOf, its rows in RowCases and an entry in the Kinds
// instantiation.
std::unique_ptr<CSkinControl> Make(Kind kind) {
    switch (kind) {
        case Kind::Listbox:
            return std::make_unique<CListboxControl>();
    }
    return nullptr;
}

const char* NameOf(Kind kind) {
    switch (kind) {
        case Kind::Listbox:
            return "listbox";
    }
    return "";
}

// What the control read back holds for the row, by its own getter.
using Getter = std::function<FieldValue(const CSkinControl&)>;

// Binds a member getter into a call on the base class. The downcast is unchecked, so Control must
// be the class that Make builds for the row's kind.
template <class Control, class Value>
Getter By(Value (Control::*get)() const) {
    return [get](const CSkinControl& control) {
        return FieldValue{(static_cast<const Control&>(control).*get)()};
    };
}

// The label is a resource id, turned into text by Text() while a test runs. The typed value serves
// twice: it is written into the row and expected from the control read back.
struct RowCase {
    const char* name;
    Kind kind;
    unsigned label;
    FieldValue typed;
    Getter read;
};

// Built on the first call and shared afterwards. The names become test name suffixes, so they must
// be unique and made of letters, digits and underscores.
const std::vector<RowCase>& RowCases() {
    using L = CListboxControl;
    static const std::vector<RowCase> cases = {
        {"listbox_back", Kind::Listbox, res::kStrListboxBackColorLabel, kTyped,
         By(&L::GetBackColor)},
        {"listbox_font", Kind::Listbox, res::kStrListboxFontLabel, kTypedFont, By(&L::GetFont)},
        {"listbox_text", Kind::Listbox, res::kStrListboxTextColorLabel, kTyped,
         By(&L::GetTextColor)},
        {"listbox_mouse_over", Kind::Listbox, res::kStrListboxMOColorLabel, kTyped,
         By(&L::GetTextMOColor)},
        {"listbox_mouse_down", Kind::Listbox, res::kStrListboxMDColorLabel, kTyped,
         By(&L::GetTextMDColor)},
        {"listbox_border", Kind::Listbox, res::kStrListboxBorderColorLabel, kTyped,
         By(&L::GetBorderColor)},
    };
    return cases;
}

class SkinControlFields : public ::testing::TestWithParam<RowCase> {
protected:
    const std::string m_project = platform::fs::FromNative("/tmp/fields/tour.vtp");
    modeltest::SkinControlEnvironment m_env;
};

// Takes a fresh control through fill, edit, apply, export and read. The value is compared on the
// second control, so a field missing from either the export or the reader fails here.
TEST_P(SkinControlFields, ARowEditedAndAppliedArrivesThroughTheExportAndTheReader) {
    const RowCase& c = GetParam();
    const std::unique_ptr<CSkinControl> control = Make(c.kind);
    control->InitNew();
    control->SetBounds(10, 20, 100, 60);
    control->FillProperties();
    CPropItem* row = RowOf(m_env.wnd, c.label);
    ASSERT_NE(row, nullptr) << Text(c.label);
    const FieldValue before = c.read(*control);
    ASSERT_NE(before, c.typed) << "the typed value must differ from the default";
    // The variant's alternative picks the setter: a colour goes to SetColor, and what remains must
    // be a font.
    if (const auto* color = std::get_if<Color>(&c.typed)) {
        row->GetValue()->SetColor(*color);
    } else {
        row->GetValue()->SetFont(std::get<CFontInfo>(c.typed));
    }
    control->ApplyProperties();

    CSkinElementType element = control->ExportSkinElement(m_project);
    auto paths = projectio::skinreader::CSkinPaths::ForProjectFile(m_project);
    const std::unique_ptr<CSkinControl> read = projectio::skinreader::ReadControl(element, paths);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(c.read(*read), c.typed);
    EXPECT_EQ(read->GetRect(), control->GetRect());

    // The other rows kept their values on the way.
    for (const RowCase& other : RowCases()) {
        // The first check catches a field lost or changed between export and reading. It would
        // still pass if applying had written the typed value into two fields of the control, since
        // both sides would agree; the second check catches that.
        if (other.kind != c.kind || other.label == c.label) continue;
        EXPECT_EQ(other.read(*read), other.read(*control)) << other.name;
        EXPECT_NE(other.read(*read), other.typed) << other.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, SkinControlFields, ::testing::ValuesIn(RowCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The table of cases above covers every value row the window shows beside the placement, so a
// field added to a control without a case here fails.
class SkinControlFieldRows : public ::testing::TestWithParam<Kind> {
protected:
    modeltest::SkinControlEnvironment m_env;
};

TEST_P(SkinControlFieldRows, EveryValueRowOfTheControlHasACase) {
    const std::unique_ptr<CSkinControl> control = Make(GetParam());
    control->InitNew();
    control->FillProperties();
    const std::vector<std::string> placement = {Text(res::kStrXLabel), Text(res::kStrYLabel),
                                                Text(res::kStrWidthLabel),
                                                Text(res::kStrHeightLabel)};
    std::vector<std::string> shown;
    for (const CPropItem* row : m_env.wnd.Rows().GetShown()) {
        // Rows that carry no value have nothing to edit, so they need no case.
        if (row->GetValue() == nullptr) continue;
        // Rows are matched by label text, so a field whose label read the same as a placement
        // label would be left out as well.
        if (std::find(placement.begin(), placement.end(), row->GetLabel()) != placement.end())
            continue;
        shown.push_back(row->GetLabel());
    }
    std::vector<std::string> covered;
    for (const RowCase& c : RowCases()) {
        if (c.kind == GetParam()) covered.push_back(Text(c.label));
    }
    // Sorting makes the comparison independent of the window's order and the table's. Duplicates
    // stay, so two rows with one label need two cases.
    std::sort(shown.begin(), shown.end());
    std::sort(covered.begin(), covered.end());
    // Without this, a control that showed no rows would match a kind that has no cases.
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(shown, covered);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SkinControlFieldRows, ::testing::Values(Kind::Listbox),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

}  // namespace
