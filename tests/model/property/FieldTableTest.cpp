// The field table's walks on a small figure made here: the tree builder's group rules, the
// shown and read-only tests, a label that depends on the figure, the apply and the refresh
// after it, the record order, and the write and read back through a record of the test's own
// that logs what is appended.

#include "model/property/FieldTable.h"
#include "model/property/RowRefresh.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"
#include "tests/model/support/EnglishLanguage.h"
#include "tests/model/support/RecordingPropertyWnd.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace fieldtabletest {

std::string Text(unsigned id) { return platform::resources::LoadString(id); }

// The figure: a lamp with a power, a shade picture, a switch and a spare number.
class Lamp {
public:
    int GetWatts() const { return m_watts; }
    void SetWatts(int watts) { m_watts = watts; }
    const std::string& GetShade() const { return m_shade; }
    void SetShade(std::string shade) { m_shade = std::move(shade); }
    bool IsLit() const { return m_lit; }
    void SetLit(bool lit) { m_lit = lit; }
    int GetSpare() const { return m_spare; }
    void SetSpare(int spare) { m_spare = spare; }
    bool locked = false;

private:
    int m_watts = 0;
    std::string m_shade;
    bool m_lit = false;
    int m_spare = 0;
};

// Its record: a map of members, each append logged by name; the switch is a member older
// records lack.
class LampRecord {
public:
    int GetWatts() const { return std::stoi(m_members.at("Watts")); }
    void AddWatts(int watts) { Add("Watts", std::to_string(watts)); }
    std::string GetShade() const { return m_members.at("Shade"); }
    void AddShade(const std::string& shade) { Add("Shade", shade); }
    bool GetLit() const { return m_members.at("Lit") == "1"; }
    void AddLit(bool lit) { Add("Lit", lit ? "1" : "0"); }
    bool HasLit() const { return m_members.count("Lit") != 0; }
    int GetSpare() const { return std::stoi(m_members.at("Spare")); }
    void AddSpare(int spare) { Add("Spare", std::to_string(spare)); }

    const std::vector<std::string>& Appended() const { return m_appended; }

private:
    void Add(const std::string& name, std::string value) {
        m_appended.push_back(name);
        m_members[name] = std::move(value);
    }
    std::map<std::string, std::string> m_members;
    std::vector<std::string> m_appended;
};

// The reader's conversions: a picture of the record is found under the skin folder.
struct LampFiles {
    std::string SkinFile(const std::string& value) const { return "C:\\skin\\" + value; }
    std::string Link(const std::string& value) const { return "C:\\scenes\\" + value; }
};

using Table = fields::FieldTable<Lamp, LampRecord>;
using fields::On;
using fields::Optional;
using fields::Stored;

constexpr fields::RowGroup kPowerGroup{
    .label = res::kStrSizeGroup, .description = 0, .kind = fields::GroupKind::ShownSubGroup};

// Row order: watts (in the power sub-group of the default group), shade, lit; record order:
// shade, lit, watts. The switch shows while the lamp has power and is read-only while locked.
const Table& LampTable() {
    static const Table table = {
        fields::NumberField<Lamp, LampRecord>{
            .value = On<&Lamp::GetWatts, &Lamp::SetWatts>{},
            .stored = Stored<&LampRecord::GetWatts, &LampRecord::AddWatts>{},
            .label = res::kStrWidthLabel,
            .description = 0,
            .initial = 60,
            .recordPosition = 2,
            .group = &kPowerGroup},
        fields::PictureField<Lamp, LampRecord>{
            .value = On<&Lamp::GetShade, &Lamp::SetShade>{},
            .stored = Stored<&LampRecord::GetShade, &LampRecord::AddShade>{},
            .label = res::kStrHeightLabel,
            .description = 0,
            .empty = fields::EmptyShown::AsItIs,
            .display = CPropItem::kDisplayText,
            .recordPosition = 0,
            .group = &fields::kGeneral},
        fields::SwitchField<Lamp, LampRecord>{
            .value = On<&Lamp::IsLit, &Lamp::SetLit>{},
            .stored = Optional<&LampRecord::GetLit, &LampRecord::AddLit, &LampRecord::HasLit>{},
            .label = res::kStrXLabel,
            .description = 0,
            .onText = res::kStrYes,
            .offText = res::kStrNo,
            .initial = true,
            .recordPosition = 1,
            .group = &fields::kGeneral,
            .shown = [](const Lamp& lamp) { return lamp.GetWatts() > 0; },
            .readOnly = [](const Lamp& lamp) { return lamp.locked; }},
    };
    return table;
}

// The label of a row and, for a group, its children: [..] under a header, {..} under a
// sub-group, with * for a sub-group that shows its children's values.
std::string Shape(const CPropItem& row, bool topLevel) {
    std::string text = row.GetLabel();
    if (!row.IsGroup()) return text;
    if (!topLevel && static_cast<const CPropGroupItem&>(row).ShowsChildValues()) text += "*";
    text += topLevel ? "[" : "{";
    for (int i = 0; i < row.GetChildCount(); ++i)
        text += (i ? "," : "") + Shape(*row.GetChild(i), false);
    return text + (topLevel ? "]" : "}");
}

std::string TreeOf(const RecordingPropertyWnd& wnd) {
    std::string text;
    for (const CPropItem* row : wnd.Rows().GetShown())
        if (!row->GetParent()) text += (text.empty() ? "" : " ") + Shape(*row, true);
    return text;
}

class FieldTableTest : public ::testing::Test {
protected:
    EnglishLanguage english;
    RecordingPropertyWnd wnd;
    fields::ShownRows rows;
};

// ---- The tree builder's group rules, over a table whose rows name the groups of the case.

constexpr fields::RowGroup kHeaderA{
    .label = res::kStrPlacementGroup, .description = 0, .kind = fields::GroupKind::Header};
constexpr fields::RowGroup kHeaderB{
    .label = res::kStrSizeGroup, .description = 0, .kind = fields::GroupKind::Header};
// A sub-group of header A, and one of no header (it lies in the default group).
constexpr fields::RowGroup kSubOfA{.label = res::kStrPositionGroup,
                                   .description = 0,
                                   .kind = fields::GroupKind::SubGroup,
                                   .parent = &kHeaderA};
constexpr fields::RowGroup kLooseSub{
    .label = res::kStrPositionGroup, .description = 0, .kind = fields::GroupKind::ShownSubGroup};

struct TreeCase {
    const char* name;
    bool withDefault;
    // The group of each row, labelled X, Y, Width, Height and X again in turn.
    std::vector<const fields::RowGroup*> groups;
    // Labels: General, Placement (header A), Size (header B), Position (the sub-groups).
    const char* tree;
};

class FieldTreeTest : public FieldTableTest, public ::testing::WithParamInterface<TreeCase> {};

TEST_P(FieldTreeTest, BuildsTheGroupsAsTheRowsComeInTableOrder) {
    const TreeCase& c = GetParam();
    static const unsigned kLabels[] = {res::kStrXLabel, res::kStrYLabel, res::kStrWidthLabel,
                                       res::kStrHeightLabel, res::kStrXLabel};
    Table table;
    for (std::size_t i = 0; i < c.groups.size(); ++i)
        table.push_back(
            fields::NumberField<Lamp, LampRecord>{.value = On<&Lamp::GetWatts, &Lamp::SetWatts>{},
                                                  .label = kLabels[i],
                                                  .description = 0,
                                                  .group = c.groups[i]});
    const Lamp lamp;
    fields::AddRows(wnd, lamp, table, c.withDefault ? &fields::kGeneral : nullptr, rows);
    EXPECT_EQ(TreeOf(wnd), c.tree);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, FieldTreeTest,
    ::testing::Values(
        TreeCase{"no_group_no_default_is_top_level", false, {nullptr, nullptr}, "X Y"},
        TreeCase{
            "no_group_goes_to_the_default", true, {&kHeaderA, nullptr}, "General[Y] Placement[X]"},
        TreeCase{"default_group_comes_first_even_empty", true, {&kHeaderB}, "General[] Size[X]"},
        TreeCase{"a_header_reopens_after_another_group",
                 false,
                 {&kHeaderA, &kHeaderB, &kHeaderA},
                 "Placement[X] Size[Y] Placement[Width]"},
        TreeCase{"a_sub_group_lies_in_its_header",
                 false,
                 {&kSubOfA, &kSubOfA, &kHeaderA},
                 "Placement[Position{X,Y},Width]"},
        TreeCase{"a_sub_group_of_no_header_lies_in_the_default",
                 true,
                 {&kLooseSub, nullptr, &kLooseSub},
                 "General[Position*{X},Y,Position*{Width}]"},
        TreeCase{"a_sub_group_ends_where_another_sub_group_follows",
                 true,
                 {&kSubOfA, &kSubOfA, &kLooseSub, &kSubOfA, &kHeaderA},
                 "General[Position*{Width}] Placement[Position{X,Y}] "
                 "Placement[Position{Height},X]"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Shown and read-only tests.

struct ShownCase {
    const char* name;
    int watts;
    bool locked;
    bool switchShown;
    bool switchReadOnly;
};

class FieldShownTest : public FieldTableTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(FieldShownTest, TheRowFollowsTheFieldsTests) {
    const ShownCase& c = GetParam();
    Lamp lamp;
    lamp.SetWatts(c.watts);
    lamp.locked = c.locked;
    fields::AddRows(wnd, lamp, LampTable(), &fields::kGeneral, rows);
    // The switch is the table's third field.
    CPropItem* row = rows.At(2);
    ASSERT_EQ(row != nullptr, c.switchShown);
    EXPECT_EQ(TreeOf(wnd).find(Text(res::kStrXLabel)) != std::string::npos, c.switchShown);
    if (row) {
        EXPECT_EQ(row->IsReadOnly(), c.switchReadOnly);
    }
    // The other rows have no tests: always shown, never read-only.
    ASSERT_NE(rows.At(0), nullptr);
    EXPECT_FALSE(rows.At(0)->IsReadOnly());
}

INSTANTIATE_TEST_SUITE_P(Tests, FieldShownTest,
                         ::testing::Values(ShownCase{"powered", 40, false, true, false},
                                           ShownCase{"powered_locked", 40, true, true, true},
                                           ShownCase{"unpowered", 0, false, false, false},
                                           ShownCase{"unpowered_locked", 0, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FieldTableTest, ATableFillsInRowOrderWithItsDefaultGroupFirst) {
    Lamp lamp;
    lamp.SetWatts(25);
    lamp.SetShade("paper.png");
    fields::AddRows(wnd, lamp, LampTable(), &fields::kGeneral, rows);
    EXPECT_EQ(TreeOf(wnd), "General[Size*{Width},Height,X]");
    EXPECT_EQ(rows.At(0)->GetInt(), 25);
    EXPECT_EQ(rows.At(1)->GetText(), "paper.png");
    EXPECT_EQ(rows.At(2)->GetText(), Text(res::kStrNo));
}

TEST_F(FieldTableTest, ApplySetsEachShownFieldFromItsRowAndOnlyFromItsOwnTable) {
    Lamp lamp;
    lamp.SetWatts(25);
    fields::AddRows(wnd, lamp, LampTable(), &fields::kGeneral, rows);
    rows.At(0)->SetInt(75);
    rows.At(1)->GetValue()->SetText("glass.png");
    rows.At(2)->GetValue()->SetText(Text(res::kStrYes));
    // Rows made from another table are not read.
    const Table other = LampTable();
    fields::ApplyRows(lamp, other, rows);
    EXPECT_EQ(lamp.GetWatts(), 25);
    EXPECT_EQ(lamp.GetShade(), "");
    fields::ApplyRows(lamp, LampTable(), rows);
    EXPECT_EQ(lamp.GetWatts(), 75);
    EXPECT_EQ(lamp.GetShade(), "glass.png");
    EXPECT_TRUE(lamp.IsLit());
}

TEST_F(FieldTableTest, ANewFigureTakesTheInitialValuesAndACopyTakesEveryValue) {
    Lamp lamp;
    fields::SetInitialValues(lamp, LampTable());
    EXPECT_EQ(lamp.GetWatts(), 60);
    EXPECT_EQ(lamp.GetShade(), "");
    EXPECT_TRUE(lamp.IsLit());
    lamp.SetShade("cloth.png");
    Lamp copy;
    fields::CopyValues(lamp, copy, LampTable());
    EXPECT_EQ(copy.GetWatts(), 60);
    EXPECT_EQ(copy.GetShade(), "cloth.png");
    EXPECT_TRUE(copy.IsLit());
}

// ---- The refresh after an apply.

TEST_F(FieldTableTest, ARefreshShowsWhatAnApplyChangedBesideTheEditedRowInTheSameRows) {
    Lamp lamp;
    lamp.SetWatts(25);
    fields::AddRows(wnd, lamp, LampTable(), &fields::kGeneral, rows);
    CPropItem* const watts = rows.At(0);
    CPropItem* const shade = rows.At(1);
    CPropItem* const lit = rows.At(2);
    ASSERT_FALSE(lit->IsReadOnly());
    shade->GetValue()->SetText("glass.png");
    fields::ApplyRows(lamp, LampTable(), rows);
    // What the figure does around the walk, as a picture gives a figure its size: the new shade
    // takes less power and locks the switch.
    lamp.SetWatts(15);
    lamp.locked = true;
    // Rows made from another table are left as they are.
    const Table other = LampTable();
    fields::RefreshRows(lamp, other, rows);
    EXPECT_EQ(watts->GetInt(), 25);
    EXPECT_FALSE(lit->IsReadOnly());

    fields::RefreshRows(lamp, LampTable(), rows);
    EXPECT_EQ(rows.At(0), watts);
    EXPECT_EQ(rows.At(2), lit);
    EXPECT_EQ(watts->GetInt(), 15);
    EXPECT_EQ(shade->GetText(), "glass.png");
    EXPECT_TRUE(lit->IsReadOnly());
    EXPECT_EQ(lit->GetText(), Text(res::kStrNo));
    // The rows are still the window's, in its tree.
    EXPECT_EQ(TreeOf(wnd), "General[Size*{Width},Height,X]");

    // Unlocked and lit again, the switch row says so; a field whose shown test no longer holds
    // keeps its row until the next fill.
    lamp.locked = false;
    lamp.SetLit(true);
    lamp.SetWatts(0);
    fields::RefreshRows(lamp, LampTable(), rows);
    EXPECT_FALSE(lit->IsReadOnly());
    EXPECT_EQ(lit->GetText(), Text(res::kStrYes));
    EXPECT_EQ(watts->GetInt(), 0);
    ASSERT_EQ(rows.At(2), lit);
}

TEST_F(FieldTableTest, ALabelMayDependOnTheFigure) {
    const Table table = {fields::NumberField<Lamp, LampRecord>{
        .value = On<&Lamp::GetWatts, &Lamp::SetWatts>{},
        .label = res::kStrWidthLabel,
        .labelOf =
            [](const Lamp& lamp) {
                return lamp.IsLit() ? res::kStrHeightLabel : res::kStrWidthLabel;
            },
        .description = 0}};
    Lamp lamp;
    fields::AddRows(wnd, lamp, table, nullptr, rows);
    EXPECT_EQ(TreeOf(wnd), Text(res::kStrWidthLabel));
    wnd.ClearItems();
    lamp.SetLit(true);
    fields::AddRows(wnd, lamp, table, nullptr, rows);
    EXPECT_EQ(TreeOf(wnd), Text(res::kStrHeightLabel));
}

// ---- The record.

TEST_F(FieldTableTest, TheRecordIsWrittenInRecordOrderAndReadBackInFull) {
    Lamp lamp;
    lamp.SetWatts(40);
    lamp.SetShade("paper.png");
    lamp.SetLit(true);
    LampRecord record;
    fields::WriteRecord(lamp, record, LampTable(), "C:\\tour\\lamp.vt");
    EXPECT_EQ(record.Appended(), (std::vector<std::string>{"Shade", "Lit", "Watts"}));

    Lamp read;
    LampFiles files;
    fields::ReadRecord(read, record, LampTable(), files);
    EXPECT_EQ(read.GetWatts(), 40);
    EXPECT_EQ(read.GetShade(), "C:\\skin\\paper.png");
    EXPECT_TRUE(read.IsLit());
}

TEST_F(FieldTableTest, AnOptionalMemberMissingKeepsTheValue) {
    LampRecord record;
    record.AddWatts(10);
    record.AddShade("");
    Lamp read;
    read.SetLit(true);
    LampFiles files;
    fields::ReadRecord(read, record, LampTable(), files);
    EXPECT_EQ(read.GetWatts(), 10);
    EXPECT_TRUE(read.IsLit());
}

TEST_F(FieldTableTest, AFieldWithoutAReaderIsPassedOverByTheReader) {
    // The figure reads this one itself (as the placement is): the record has no such member.
    Table table = LampTable();
    table.push_back(fields::NumberField<Lamp, LampRecord>{
        .value = On<&Lamp::GetSpare, &Lamp::SetSpare>{},
        .stored = {.write = [](LampRecord& record, int spare) { record.AddSpare(spare); }},
        .label = res::kStrYLabel,
        .description = 0,
        .recordPosition = 3});
    Lamp lamp;
    lamp.SetSpare(5);
    LampRecord record;
    fields::WriteRecord(lamp, record, table, "");
    Lamp read;
    read.SetSpare(9);
    LampFiles files;
    fields::ReadRecord(read, record, table, files);
    EXPECT_EQ(read.GetSpare(), 9);
}

TEST_F(FieldTableTest, ARowAddedToTheTableAloneIsFilledWrittenAndReadBack) {
    const Table table = fields::Join<Lamp, LampRecord>(
        {LampTable(),
         {fields::NumberField<Lamp, LampRecord>{
             .value = On<&Lamp::GetSpare, &Lamp::SetSpare>{},
             .stored = Stored<&LampRecord::GetSpare, &LampRecord::AddSpare>{},
             .label = res::kStrYLabel,
             .description = 0,
             .recordPosition = 3}}});
    Lamp lamp;
    lamp.SetWatts(40);
    lamp.SetSpare(7);
    fields::AddRows(wnd, lamp, table, &fields::kGeneral, rows);
    EXPECT_EQ(TreeOf(wnd), "General[Size*{Width},Height,X,Y]");
    rows.At(3)->SetInt(8);
    fields::ApplyRows(lamp, table, rows);
    EXPECT_EQ(lamp.GetSpare(), 8);

    LampRecord record;
    fields::WriteRecord(lamp, record, table, "");
    EXPECT_EQ(record.Appended(), (std::vector<std::string>{"Shade", "Lit", "Watts", "Spare"}));
    Lamp read;
    LampFiles files;
    fields::ReadRecord(read, record, table, files);
    EXPECT_EQ(read.GetSpare(), 8);
    EXPECT_EQ(read.GetWatts(), 40);
}

}  // namespace fieldtabletest
