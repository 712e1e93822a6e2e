// The fill and read-back protocol that every element follows, on a small test element, and the
// row ownership of the properties window.

#include "model/figure/CElement.h"
#include "model/property/CPropItem.h"
#include "model/property/CPropItemList.h"
#include "model/property/CPropValue.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"
#include "tests/model/support/EnglishLanguage.h"
#include "tests/model/support/RecordingPropertyWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Loads the text for an id, so that expected labels come from the same resources as the rows' own
// labels.
std::string Text(unsigned id) { return platform::resources::LoadString(id); }

// Rows that write their label into a log when they are destroyed.
using DestroyLog = std::vector<std::string>;

// Keeps a reference to the log, so the log has to outlive the group. The same holds for the row
// and value types below.
class LoggedGroup : public CPropGroupItem {
public:
    LoggedGroup(DestroyLog& log, unsigned labelId, Kind kind)
        : CPropGroupItem(labelId, kind, ChildValues::Shown),
          m_log(log) {}
    // A derived destructor's body runs before its base is torn down, so the label is still
    // readable here, and the group's entry comes before those of any children it still owns.
    ~LoggedGroup() override { m_log.push_back(GetLabel()); }

private:
    DestroyLog& m_log;
};

class LoggedRow : public CPropTextItem {
public:
    LoggedRow(DestroyLog& log, unsigned labelId, std::unique_ptr<CPropValue> value, int displayKind,
              int editKind)
        : CPropTextItem(labelId, std::move(value), displayKind, editKind),
          m_log(log) {}
    // Logged before the base class lets go of the value, so a row's label precedes its value's
    // entry.
    ~LoggedRow() override { m_log.push_back(GetLabel()); }

private:
    DestroyLog& m_log;
};

// A value that notes its destruction.
class LoggedValue : public CIntPropValue {
public:
    LoggedValue(DestroyLog& log, int number) : CIntPropValue(number), m_log(log) {}
    // The prefix keeps a value's entry apart from the row labels in the shared log: the number 7
    // gives "value 7".
    ~LoggedValue() override { m_log.push_back("value " + GetText()); }

private:
    DestroyLog& m_log;
};

// A figure that fills a window as the elements do: a placement header with position and size
// sub-groups, a general header with an alignment choice and a colour. It applies its rows only
// while the window shows it. The last two rows borrow labels from the few ids there are: only
// the labels' being distinct matters here.
class TestElement : public CElement {
public:
    TestElement(CPropertyWndBase& wnd, DestroyLog& log) : m_wnd(wnd), m_log(log) {}

    // Rebuilds all rows from the stored fields. ClearItems comes first and destroys the previous
    // rows, so the row pointers are dead until they are assigned again below; nothing in between
    // may read through them. EndUpdate comes last and names this element as the one shown, which
    // ApplyProperties depends on.
    void FillProperties() override {
        m_wnd.ClearItems();
        // Read once per fill, so a later change of the lock reaches the rows at the next
        // FillProperties.
        const bool locked = IsLocked();

        auto placement = Group(res::kStrPlacementGroup, CPropGroupItem::Kind::Header);
        placement->SetDescription(res::kStrPlacementDescription);
        auto position = Group(res::kStrPositionGroup, CPropGroupItem::Kind::SubGroup);
        m_x = IntRow(*position, res::kStrXLabel, m_left, res::kStrLeftDescription, locked);
        m_y = IntRow(*position, res::kStrYLabel, m_top, res::kStrTopDescription, locked);
        // Moving the unique_ptr hands over ownership without moving the group or its rows in
        // memory, so m_x and m_y stay valid. The local pointer is null from here on, which is why
        // the rows are added first.
        placement->AddChild(std::move(position));
        auto size = Group(res::kStrSizeGroup, CPropGroupItem::Kind::SubGroup);
        m_width =
            IntRow(*size, res::kStrWidthLabel, m_widthValue, res::kStrWidthDescription, locked);
        m_height =
            IntRow(*size, res::kStrHeightLabel, m_heightValue, res::kStrHeightDescription, locked);
        placement->AddChild(std::move(size));
        m_wnd.AddItem(std::move(placement));

        auto general = Group(res::kStrGeneralGroup, CPropGroupItem::Kind::Header);
        auto align = std::make_unique<CChoicePropValue>();
        align->AddChoice(Text(res::kStrAlignLeft));
        align->AddChoice(Text(res::kStrAlignCenter));
        align->AddChoice(Text(res::kStrAlignRight));
        // The current choice is given as text, loaded from the same id as the matching entry, so
        // the two agree in whatever language is loaded.
        align->SetCurrent(Text(m_align));
        // AddChild returns a plain pointer to the row it has taken over; it is kept to read the
        // edited value later.
        m_alignRow = general->AddChild(
            std::make_unique<LoggedRow>(m_log, res::kStrLoadingScreenGroup, std::move(align),
                                        CPropItem::kDisplayText, CPropItem::kEditComboBox));
        m_colorRow = general->AddChild(std::make_unique<LoggedRow>(
            m_log, res::kStrGeneralDescription, std::make_unique<CColorPropValue>(m_color),
            CPropItem::kDisplaySwatch, CPropItem::kEditColorDialog));
        m_wnd.AddItem(std::move(general));

        m_wnd.EndUpdate(*this);
    }

    void ApplyProperties() override {
        // This check has to come before any row pointer is used: once the window has been cleared
        // or filled by another element, the pointers lead to destroyed rows.
        if (!m_wnd.IsShowing(*this)) return;
        m_left = m_x->GetInt();
        m_top = m_y->GetInt();
        m_widthValue = m_width->GetInt();
        m_heightValue = m_height->GetInt();
        const std::string align = m_alignRow->GetText();
        // The choice comes back as text and is turned into an id again. Text that is neither left
        // nor right counts as centre.
        m_align = align == Text(res::kStrAlignLeft)    ? res::kStrAlignLeft
                  : align == Text(res::kStrAlignRight) ? res::kStrAlignRight
                                                       : res::kStrAlignCenter;
        m_color = m_colorRow->GetColor();
    }

    int m_left = 10;
    int m_top = 20;
    int m_widthValue = 30;
    int m_heightValue = 40;
    unsigned m_align = res::kStrAlignCenter;
    platform::gfx::Color m_color = 0x112233;

    // Pointers to rows owned elsewhere. They are null before the first fill and valid from a fill
    // until the window's next ClearItems.
    CPropItem* m_x = nullptr;
    CPropItem* m_y = nullptr;
    CPropItem* m_width = nullptr;
    CPropItem* m_height = nullptr;
    CPropItem* m_alignRow = nullptr;
    CPropItem* m_colorRow = nullptr;

private:
    std::unique_ptr<LoggedGroup> Group(unsigned labelId, CPropGroupItem::Kind kind) {
        return std::make_unique<LoggedGroup>(m_log, labelId, kind);
    }
    // Adds an editable number row to the group and returns it. The lock is passed in and sets the
    // read-only flag, so a locked element still shows its numbers.
    CPropItem* IntRow(CPropGroupItem& group, unsigned labelId, int number, unsigned descriptionId,
                      bool locked) {
        CPropItem* row = group.AddChild(
            std::make_unique<LoggedRow>(m_log, labelId, std::make_unique<CIntPropValue>(number),
                                        CPropItem::kDisplayText, CPropItem::kEditBox));
        row->SetReadOnlyFlag(locked);
        row->SetDescription(descriptionId);
        return row;
    }

    CPropertyWndBase& m_wnd;
    DestroyLog& m_log;
};

class PropertyFill : public ::testing::Test {
protected:
    std::vector<std::string> Labels(std::initializer_list<unsigned> ids) const {
        std::vector<std::string> labels;
        for (unsigned id : ids) labels.push_back(Text(id));
        return labels;
    }
    // Labels of the rows the window's list counts as shown, from top to bottom.
    std::vector<std::string> ShownLabels() const {
        std::vector<std::string> labels;
        for (const CPropItem* row : m_wnd.Rows().GetShown()) labels.push_back(row->GetLabel());
        return labels;
    }
    // The first tree's rows, in the order the test element builds them.
    std::vector<std::string> TreeLabels() const {
        return Labels({res::kStrPlacementGroup, res::kStrPositionGroup, res::kStrXLabel,
                       res::kStrYLabel, res::kStrSizeGroup, res::kStrWidthLabel,
                       res::kStrHeightLabel, res::kStrGeneralGroup, res::kStrLoadingScreenGroup,
                       res::kStrGeneralDescription});
    }

    EnglishLanguage m_language;
    // Declared before the window on purpose: members are destroyed in reverse order, so rows still
    // held by m_wnd at the end of a test write into a log that still exists.
    DestroyLog m_destroyed;
    RecordingPropertyWnd m_wnd;
};

TEST_F(PropertyFill, FillsInProtocolOrderAndShowsTheTreeExpanded) {
    TestElement element(m_wnd, m_destroyed);
    element.FillProperties();

    // Two AddItem calls are expected for ten rows, because sub-groups and plain rows travel inside
    // their header.
    EXPECT_EQ(m_wnd.Calls(),
              (std::vector<std::string>{"ClearItems", "AddItem " + Text(res::kStrPlacementGroup),
                                        "AddItem " + Text(res::kStrGeneralGroup), "EndUpdate"}));
    EXPECT_EQ(m_wnd.GetShownFigure(), &element);
    EXPECT_EQ(ShownLabels(), TreeLabels());
    for (const CPropItem* row : m_wnd.Rows().GetShown()) {
        EXPECT_TRUE(row->IsVisible()) << row->GetLabel();
        // Groups start expanded, and a plain row never counts as expanded.
        EXPECT_EQ(row->IsExpanded(), row->IsGroup()) << row->GetLabel();
        EXPECT_FALSE(row->GetLabel().empty());
    }
    // Four groups and six plain rows: the list counts every level, not just the two headers.
    EXPECT_EQ(m_wnd.Rows().GetOwnedCount(), 10);
    // From the X row up to the position group and on to the placement header: the parent links
    // still hold after the rows have gone to the window.
    EXPECT_EQ(element.m_x->GetParent()->GetParent()->GetLabel(), Text(res::kStrPlacementGroup));
    EXPECT_EQ(element.m_width->GetDescription(), Text(res::kStrWidthDescription));
    EXPECT_FALSE(element.m_width->IsReadOnly());
    EXPECT_TRUE(m_destroyed.empty());
}

TEST_F(PropertyFill, AppliesEditedRowsThroughItsPointers) {
    TestElement element(m_wnd, m_destroyed);
    element.FillProperties();
    // The edits go straight into the rows' values, as an editor would leave them. "-25" arrives as
    // -25 and "12abc" as 12, while the untouched rows give back the 20 and 30 they were filled
    // with.
    element.m_x->GetValue()->SetText("-25");
    element.m_height->GetValue()->SetText("12abc");
    element.m_alignRow->GetValue()->SetText(Text(res::kStrAlignRight));
    element.m_colorRow->GetValue()->SetColor(0x0000FF);
    element.ApplyProperties();

    EXPECT_EQ(element.m_left, -25);
    EXPECT_EQ(element.m_top, 20);
    EXPECT_EQ(element.m_widthValue, 30);
    EXPECT_EQ(element.m_heightValue, 12);
    EXPECT_EQ(element.m_align, res::kStrAlignRight);
    EXPECT_EQ(element.m_color, 0x0000FFu);
}

TEST_F(PropertyFill, ALockedElementFillsReadOnlyPlacementRows) {
    TestElement element(m_wnd, m_destroyed);
    // The lock has to be set before the fill, which is when the rows take it over.
    element.ToggleLock();
    element.FillProperties();
    for (const CPropItem* row : {element.m_x, element.m_y, element.m_width, element.m_height})
        EXPECT_TRUE(row->IsReadOnly()) << row->GetLabel();
    // The lock covers position and size; this element leaves its general rows editable.
    EXPECT_FALSE(element.m_colorRow->IsReadOnly());
}

// Selecting A then B fills the window with B: an edit meant for B must never reach A, whose row
// pointers are dead.
TEST_F(PropertyFill, OnlyTheShownElementApplies) {
    TestElement first(m_wnd, m_destroyed);
    TestElement second(m_wnd, m_destroyed);
    first.FillProperties();
    second.FillProperties();
    // Both elements start with 10 on the left, so a 99 in the first one would show that it had
    // read the second one's row.
    second.m_x->GetValue()->SetText("99");
    first.ApplyProperties();
    second.ApplyProperties();
    EXPECT_EQ(first.m_left, 10);
    EXPECT_EQ(second.m_left, 99);

    m_wnd.ClearItems();
    EXPECT_EQ(m_wnd.GetShownFigure(), nullptr);
    // Clearing also forgets the shown element, so this call returns before it touches the dead
    // pointers and the 99 applied earlier stays.
    second.ApplyProperties();
    EXPECT_EQ(second.m_left, 99);
}

TEST_F(PropertyFill, EachRowIsDestroyedOnceAtTheNextClearItems) {
    TestElement element(m_wnd, m_destroyed);
    element.FillProperties();
    element.m_x->GetValue()->SetText("5");
    element.ApplyProperties();
    // Applying reads the rows and must not destroy any of them.
    EXPECT_TRUE(m_destroyed.empty());

    element.FillProperties();  // clears the first tree, then builds the second
    // Compared after sorting, as the order of destruction is not part of the rule. A row destroyed
    // twice or left over would still change the sorted list.
    std::vector<std::string> destroyed = m_destroyed;
    std::vector<std::string> expected = TreeLabels();
    std::sort(destroyed.begin(), destroyed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(destroyed, expected);
    // Ten and not twenty: the second tree replaces the first.
    EXPECT_EQ(m_wnd.Rows().GetOwnedCount(), 10);
    // The new row is built from the stored field, so the edit survives the rebuild because
    // ApplyProperties ran before it; otherwise the row would show 10 again.
    EXPECT_EQ(element.m_x->GetText(), "5");

    // Empties the log so that it holds the second tree's rows alone.
    m_destroyed.clear();
    m_wnd.ClearItems();
    destroyed = m_destroyed;
    std::sort(destroyed.begin(), destroyed.end());
    EXPECT_EQ(destroyed, expected);
    EXPECT_EQ(m_wnd.Rows().GetOwnedCount(), 0);
    EXPECT_TRUE(m_wnd.Rows().GetShown().empty());
}

// ReleaseChildren passes ownership to the caller, while the group goes on knowing its children.
// Whoever takes them must keep them alive for as long as the group may be asked about them.
TEST_F(PropertyFill, AGroupDoesNotOwnTheChildrenItHandedOver) {
    auto group = std::make_unique<LoggedGroup>(m_destroyed, res::kStrSizeGroup,
                                               CPropGroupItem::Kind::SubGroup);
    group->AddChild(std::make_unique<LoggedRow>(m_destroyed, res::kStrWidthLabel,
                                                std::make_unique<LoggedValue>(m_destroyed, 7),
                                                CPropItem::kDisplayText, CPropItem::kEditBox));
    std::vector<std::unique_ptr<CPropItem>> children = group->ReleaseChildren();
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(group->GetChildCount(), 1);
    group.reset();
    // The group's own label is the sole entry, so its destruction left the released row alone.
    EXPECT_EQ(m_destroyed, (DestroyLog{Text(res::kStrSizeGroup)}));

    children.clear();
    // The row goes with the vector that owned it and takes its value along, label first.
    EXPECT_EQ(m_destroyed,
              (DestroyLog{Text(res::kStrSizeGroup), Text(res::kStrWidthLabel), "value 7"}));
}

// Until ReleaseChildren is called the group owns its rows, so dropping a half-built group frees
// them and their values too.
TEST_F(PropertyFill, AGroupNeverHandedOverTakesItsRowsWithIt) {
    auto group = std::make_unique<LoggedGroup>(m_destroyed, res::kStrSizeGroup,
                                               CPropGroupItem::Kind::SubGroup);
    group->AddChild(std::make_unique<LoggedRow>(m_destroyed, res::kStrWidthLabel,
                                                std::make_unique<LoggedValue>(m_destroyed, 7),
                                                CPropItem::kDisplayText, CPropItem::kEditBox));
    group.reset();
    std::sort(m_destroyed.begin(), m_destroyed.end());
    DestroyLog expected{Text(res::kStrSizeGroup), Text(res::kStrWidthLabel), "value 7"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(m_destroyed, expected);
}

TEST_F(PropertyFill, RowsBelowTheThirdLevelAreOwnedButNotShown) {
    auto top = std::make_unique<LoggedGroup>(m_destroyed, res::kStrPlacementGroup,
                                             CPropGroupItem::Kind::Header);
    auto sub = std::make_unique<LoggedGroup>(m_destroyed, res::kStrSizeGroup,
                                             CPropGroupItem::Kind::SubGroup);
    auto deeper = std::make_unique<LoggedGroup>(m_destroyed, res::kStrPositionGroup,
                                                CPropGroupItem::Kind::SubGroup);
    deeper->AddChild(std::make_unique<LoggedRow>(m_destroyed, res::kStrXLabel,
                                                 std::make_unique<CIntPropValue>(1),
                                                 CPropItem::kDisplayText, CPropItem::kEditBox));
    // The plain pointer is kept because the group itself moves into its parent on this line and
    // later into the list.
    CPropGroupItem* deeperRow = sub->AddChild(std::move(deeper));
    top->AddChild(std::move(sub));

    CPropItemList rows;
    rows.Add(std::move(top));
    std::vector<std::string> shown;
    for (const CPropItem* row : rows.GetShown()) shown.push_back(row->GetLabel());
    // Placement, size and position are levels one to three. The X row sits on the fourth and is
    // left out, and the group above it stays collapsed.
    EXPECT_EQ(shown, Labels({res::kStrPlacementGroup, res::kStrSizeGroup, res::kStrPositionGroup}));
    EXPECT_FALSE(deeperRow->IsExpanded());
    EXPECT_EQ(rows.GetOwnedCount(), 4);

    rows.Clear();
    // All four go, the hidden X row included. Its value is a plain CIntPropValue and adds no entry
    // of its own.
    EXPECT_EQ(m_destroyed.size(), 4u);
}

}  // namespace
