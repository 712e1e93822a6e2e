// The skin controls whose fields come from one table, in the real properties window of the skin
// page: each row of the case table is edited as the user does it (a click in the value cell,
// then the colour, font or file dialog's answer, the typed text, the combo box's entry or the
// action editor's fields), the window applies it, and the control's export, read back by the
// skin reader, holds the value while the other rows keep theirs; and the table has a case for
// every value row the window shows.
#include "core/CProgramSettings.h"
#include "core/CViewerBase.h"
#include "editor/common/CPageContext.h"
#include "editor/common/CToolState.h"
#include "editor/pages/skin/CSkinCanvasDlg.h"
#include "editor/pages/skin/CSkinEditor.h"
#include "editor/pages/skin/CSkinPage.h"
#include "editor/properties/CPropertyGrid.h"
#include "editor/properties/CPropertyGridWnd.h"
#include "editor/properties/CPropertyWnd.h"
#include "model/CElementServices.h"
#include "model/property/CPropItem.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"
#include "projectio/SkinReaderKinds.h"
#include "resources/ResourceIds.h"
#include "tests/editor/support/EditorFakes.h"
#include "tests/editor/support/GridFakes.h"
#include "tests/editor/support/SkinFieldCases.h"
#include "tests/model/support/FakeElementServices.h"
#include "tests/support/TestPaths.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/WxWait.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace {

using skinfieldcases::Action;
using skinfieldcases::Choice;
using skinfieldcases::Color;
using skinfieldcases::Make;
using skinfieldcases::RowCase;
using skinfieldcases::RowCases;

std::string Text(unsigned id) { return platform::resources::LoadString(id); }

// The control as the skin reader makes it from the control's export.
std::unique_ptr<CSkinControl> Arrived(const CSkinControl& control, const std::string& project) {
    CSkinElementType element = control.ExportSkinElement(project);
    auto paths = projectio::skinreader::CSkinPaths::ForProjectFile(project);
    return projectio::skinreader::ReadControl(element, paths);
}

class SkinPageWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bvtest::WxEnvironment::Started()) << "no display for the toolkit";
        platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
            platform::fs::FromNative(bvtest::ProgramDir() + "/language/English.dll")));
        frame = new wxFrame(nullptr, wxID_ANY, "pages", wxDefaultPosition, wxSize(900, 600));
        CPageContext context(project, settings, tools, {&viewer, &viewer, &viewer}, boxes, shell,
                             pages);
        context.SetValueEditors(&editors);
        page = new CSkinPage(context);
        page->CreatePage(frame);
        page->LayoutPage(wxRect(0, 0, 796, 416), {});
        page->Show();
        frame->Show();
        bvtest::Flush();
    }
    void TearDown() override {
        if (frame) frame->Destroy();
        bvtest::Flush();
        platform::resources::SetCurrentResourceLibrary(nullptr);
    }

    // The row's index among the grid's rows; -1 for none.
    int RowIndex(unsigned label) {
        const std::vector<CPropItem*>& rows = Wnd().GetCore().GetGrid().GetRows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (!rows[i]->IsGroup() && rows[i]->GetLabel() == Text(label))
                return static_cast<int>(i);
        return -1;
    }

    // A left press in the grid window.
    void Press(int x, int row) {
        CPropertyGridWnd& grid = Wnd().GetGridWindow();
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.m_x = x;
        press.m_y = CPropertyGrid::kTop + row * CPropertyGrid::kRowHeight + 10;
        press.m_leftDown = true;
        press.SetEventObject(&grid);
        grid.GetEventHandler()->ProcessEvent(press);
        wxMouseEvent release(wxEVT_LEFT_UP);
        release.m_x = press.m_x;
        release.m_y = press.m_y;
        release.SetEventObject(&grid);
        grid.GetEventHandler()->ProcessEvent(release);
    }

    // Does to the row what the case's edit says, as the user does it.
    void EditRow(int row, const skinfieldcases::Edit& edit) {
        const CPropertyGrid& grid = Wnd().GetCore().GetGrid();
        const int valueLeft = CPropertyGrid::kLeftMargin + grid.GetLabelWidth();
        const int middle = valueLeft + grid.GetValueWidth() / 2;
        // The button at the right end of the value cell.
        const int button = valueLeft + grid.GetValueWidth() - 3;
        if (const auto* color = std::get_if<Color>(&edit)) {
            boxes.QueueColorAnswer(*color);
            Press(middle, row);
        } else if (const auto* font = std::get_if<CFontInfo>(&edit)) {
            platform::ui::FontChoice choice;
            choice.faceName = font->GetFaceName();
            choice.sizeTenths = font->GetSize();
            choice.bold = font->IsBold();
            choice.italic = font->IsItalic();
            boxes.QueueFontAnswer(choice);
            Press(button, row);
        } else if (const auto* text = std::get_if<std::string>(&edit)) {
            if (Wnd().GetCore().GetGrid().GetRows()[static_cast<std::size_t>(row)]->GetEditKind() ==
                CPropItem::kEditButton) {
                // A picture row: the file dialog's answer.
                boxes.QueueFileDialogAnswer(std::vector<std::string>{*text});
                Press(button, row);
                return;
            }
            Press(middle, row);
            wxTextCtrl& box = Wnd().GetGridWindow().EditBox();
            ASSERT_TRUE(box.IsShown());
            box.SetValue(wxString::FromUTF8(*text));
            wxCommandEvent enter(wxEVT_TEXT_ENTER, box.GetId());
            enter.SetEventObject(&box);
            box.GetEventHandler()->ProcessEvent(enter);
        } else if (const auto* choice = std::get_if<Choice>(&edit)) {
            Press(middle, row);
            wxComboBox& combo = Wnd().GetGridWindow().ComboBox();
            ASSERT_TRUE(combo.IsShown());
            const int index = combo.FindString(bvwx::String(choice->text));
            ASSERT_NE(index, wxNOT_FOUND);
            combo.SetSelection(index);
            wxCommandEvent chosen(wxEVT_COMBOBOX, combo.GetId());
            chosen.SetEventObject(&combo);
            chosen.SetInt(index);
            combo.GetEventHandler()->ProcessEvent(chosen);
        } else {
            const Action& action = std::get<Action>(edit);
            editors.actionAnswers.push_back(
                ActionFields{action.kind, action.imagePath, action.href, action.targetKind});
            Press(button, row);
        }
    }

    CPropertyWnd& Wnd() { return *page->GetPropertyWnd(); }

    // A new control of the kind on the skin, selected and shown in the window.
    CSkinControl& Show(skinfieldcases::Kind kind) {
        CSkinEditor& editor = page->GetCanvasDlg().GetEditor();
        std::unique_ptr<CSkinControl> made = Make(kind);
        made->InitNew();
        made->SetBounds(10, 20, 100, 60);
        auto& control = static_cast<CSkinControl&>(editor.AddFigure(std::move(made)));
        editor.ClearSelection();
        editor.Select(&control);
        Wnd().ShowSelection(editor);
        EXPECT_TRUE(bvtest::Flush());
        EXPECT_EQ(Wnd().GetShownFigure(), &control);
        return control;
    }

    platform::ui::ScriptedModalServices boxes;
    platform::ui::ScopedModalServices installed{boxes};
    // What the program's document answers the elements.
    modeltest::FakeElementServices services;
    ScopedElementServices installedServices{services};
    CProject project;
    CProgramSettings settings;
    shell::CToolState tools;
    editortest::NullViewer viewer;
    editortest::FakePages pages;
    editortest::FakeShell shell;
    editortest::RecordingValueEditors editors;
    wxFrame* frame = nullptr;
    CSkinPage* page = nullptr;
    const std::string m_project = platform::fs::FromNative("/tmp/fields/tour.vtp");
};

class SkinFieldsOnTheWindow : public SkinPageWindow,
                              public ::testing::WithParamInterface<RowCase> {};

TEST_P(SkinFieldsOnTheWindow, ARowEditedInTheWindowArrivesThroughTheExportAndTheReader) {
    const RowCase& c = GetParam();
    CSkinControl& control = Show(c.kind);
    ASSERT_FALSE(HasFailure());
    const int row = RowIndex(c.label);
    ASSERT_GE(row, 0) << Text(c.label);
    ASSERT_NE(c.read(control), c.expected) << "the typed value must differ from the default";
    // What the unedited control arrives with, for the rows the edit must leave alone.
    const std::unique_ptr<CSkinControl> unedited = Arrived(control, m_project);
    ASSERT_NE(unedited, nullptr);

    EditRow(row, c.edit);
    ASSERT_TRUE(bvtest::PumpUntil([&] { return c.read(control) == c.expected; }))
        << "the window applied the row";

    const std::unique_ptr<CSkinControl> read = Arrived(control, m_project);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(c.read(*read), c.expected);
    for (const RowCase& other : RowCases()) {
        if (other.kind != c.kind || other.label == c.label) continue;
        EXPECT_EQ(other.read(*read), other.read(*unedited)) << other.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, SkinFieldsOnTheWindow, ::testing::ValuesIn(RowCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The case table covers every value row the window shows beside the placement, so a field added
// to a control without a case there fails.
class SkinFieldRowsOnTheWindow : public SkinPageWindow,
                                 public ::testing::WithParamInterface<skinfieldcases::Kind> {};

TEST_P(SkinFieldRowsOnTheWindow, EveryValueRowOfTheControlHasACase) {
    Show(GetParam());
    ASSERT_FALSE(HasFailure());
    const std::vector<std::string> placement = {Text(res::kStrXLabel), Text(res::kStrYLabel),
                                                Text(res::kStrWidthLabel),
                                                Text(res::kStrHeightLabel)};
    std::vector<std::string> shown;
    for (const CPropItem* row : Wnd().GetCore().GetGrid().GetRows()) {
        if (row->IsGroup()) continue;
        if (std::find(placement.begin(), placement.end(), row->GetLabel()) != placement.end())
            continue;
        shown.push_back(row->GetLabel());
    }
    std::vector<std::string> covered;
    for (const RowCase& c : RowCases()) {
        if (c.kind == GetParam()) covered.push_back(Text(c.label));
    }
    std::sort(shown.begin(), shown.end());
    std::sort(covered.begin(), covered.end());
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(shown, covered);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SkinFieldRowsOnTheWindow,
    ::testing::Values(skinfieldcases::Kind::Listbox, skinfieldcases::Kind::Combobox,
                      skinfieldcases::Kind::Label, skinfieldcases::Kind::TextLink),
    [](const auto& info) { return std::string(skinfieldcases::NameOf(info.param)); });

}  // namespace
