/*
 * Tests the figure list's ownership, z order, iterators and zooming. LoggedFigure objects report
 * their destruction to a log the test owns, and Order() reads the remaining names from the bottom
 * up, so many checks compare short strings. The zoom tests compare rectangles instead. Their
 * expected values follow one scheme: Scale() multiplies and drops fractions, but a zoom that
 * reverses the previous one gives a figure back its earlier rectangle if the figure has not
 * changed in between. Three tables drive the parameterised tests: moves without effect, zoom steps
 * with their results, and fit scales.
 */
#include "model/CFigureList.h"

#include "model/figure/CElement.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// A figure that writes its name into a log when it is destroyed.
class LoggedFigure : public CElement {
public:
    // Only the log's address is kept, so the log must outlive the figure. The tests declare it
    // ahead of their lists, which makes it the last to be destroyed.
    LoggedFigure(std::string name, std::vector<std::string>& log)
        : m_name(std::move(name)),
          m_log(&log) {}
    ~LoggedFigure() override { m_log->push_back(m_name); }
    const std::string& Name() const { return m_name; }

private:
    std::string m_name;
    std::vector<std::string>* m_log;
};

// Gives "-" for null, so that an index without a figure can be compared like a name. The cast is
// unchecked: the figure must be a LoggedFigure.
std::string Name(const CFigure* figure) {
    return figure ? static_cast<const LoggedFigure*>(figure)->Name() : std::string("-");
}

std::string Order(const CFigureList& list) {
    std::string names;
    for (int i = 0; i < list.GetCount(); ++i) names += Name(list.GetAt(i));
    return names;
}

struct Rect4 {
    int left, top, width, height;
    bool operator==(const Rect4&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Rect4; a failure then prints the numbers instead of raw bytes.
void PrintTo(const Rect4& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ", " << r.width << ", " << r.height << ")";
}

Rect4 RectOf(const CFigure& f) { return {f.GetLeft(), f.GetTop(), f.GetWidth(), f.GetHeight()}; }

TEST(CFigureList, DestroysEveryFigureItStillHolds) {
    std::vector<std::string> log;
    {
        CFigureList list;
        list.Add(std::make_unique<LoggedFigure>("a", log));
        CFigure& b = list.Add(std::make_unique<LoggedFigure>("b", log));
        list.Add(std::make_unique<LoggedFigure>("c", log));
        list.Scale(0.5f);             // both snapshots hold a proxy of every figure now
        EXPECT_TRUE(list.Remove(b));  // a figure leaves the list only to be destroyed
        EXPECT_EQ(log, (std::vector<std::string>{"b"}));
        EXPECT_EQ(Order(list), "ac");
    }
    // The bottom figure goes first, and each once; the proxies go with the list (the sanitizer
    // run sees a proxy deleted twice or never).
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "c"}));
}

TEST(CFigureList, KeepsZOrderThroughInsertAndRestacking) {
    std::vector<std::string> log;
    CFigureList list;
    CFigure& a = list.Add(std::make_unique<LoggedFigure>("a", log));
    list.Add(std::make_unique<LoggedFigure>("b", log));
    CFigure& c = list.InsertAt(0, std::make_unique<LoggedFigure>("c", log));
    EXPECT_EQ(Order(list), "cab");
    list.BringToFront(c);
    EXPECT_EQ(Order(list), "abc");
    list.SendToBack(*list.GetAt(2));
    EXPECT_EQ(Order(list), "cab");
    EXPECT_EQ(list.IndexOf(&a), 1);
    EXPECT_EQ(list.GetFirst(), &c);

    // Lives on the stack and never belongs to the list, so it adds its own "x" to the log only
    // after the last check.
    LoggedFigure stranger("x", log);
    EXPECT_EQ(list.IndexOf(&stranger), -1);
    EXPECT_FALSE(list.Contains(&stranger));
    EXPECT_FALSE(list.Remove(stranger));
    EXPECT_EQ(Order(list), "cab");
    EXPECT_TRUE(log.empty()) << "removing a stranger destroys nothing";

    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"c", "a", "b"})) << "bottom first";
}

TEST(CFigureList, EmptyListHasNoFigureAndScalesNothing) {
    CFigureList list;
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetFirst(), nullptr);
    EXPECT_EQ(list.GetAt(0), nullptr);
    CFigureIterator forward = list.CreateIterator();
    forward.First();
    EXPECT_TRUE(forward.IsDone());
    EXPECT_EQ(forward.CurrentItem(), nullptr);
    CReverseFigureIterator reverse = list.CreateReverseIterator();
    reverse.First();
    EXPECT_TRUE(reverse.IsDone());
    list.Scale(0.5f);
    list.Scale(2.0f);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_FALSE(list.Contains(nullptr));
}

TEST(CFigureList, IndexOutsideGivesNull) {
    std::vector<std::string> log;
    CFigureList list;
    list.Add(std::make_unique<LoggedFigure>("a", log));
    list.Add(std::make_unique<LoggedFigure>("b", log));
    EXPECT_EQ(Name(list.GetAt(-1)), "-");
    EXPECT_EQ(Name(list.GetAt(0)), "a");
    EXPECT_EQ(Name(list.GetAt(1)), "b");
    EXPECT_EQ(Name(list.GetAt(2)), "-");
    // INT_MIN is the far end of the negative range; like -1 it has to be refused before it is used
    // as a position.
    EXPECT_EQ(Name(list.GetAt(INT_MIN)), "-");
}

// Z moves that must leave the order as it was.
struct NoOpMoveCase {
    const char* name;
    int figures;  // a, b, c, ... from the bottom
    std::function<void(CFigureList&, CFigure& stranger)> move;
};

class FigureListNoOpMove : public ::testing::TestWithParam<NoOpMoveCase> {};

TEST_P(FigureListNoOpMove, KeepsTheOrder) {
    const NoOpMoveCase& c = GetParam();
    std::vector<std::string> log;
    CFigureList list;
    std::string names;
    for (int i = 0; i < c.figures; ++i) {
        names += static_cast<char>('a' + i);
        list.Add(std::make_unique<LoggedFigure>(names.substr(names.size() - 1), log));
    }
    // The stranger belongs to a second list, so a move that took it over would show in the order
    // of either list.
    CFigureList other;
    CFigure& stranger = other.Add(std::make_unique<LoggedFigure>("x", log));
    c.move(list, stranger);
    EXPECT_EQ(Order(list), names);
    EXPECT_EQ(Order(other), "x");
    EXPECT_TRUE(log.empty());
}

INSTANTIATE_TEST_SUITE_P(
    ZOrder, FigureListNoOpMove,
    ::testing::Values(
        NoOpMoveCase{"top_to_front", 3,
                     [](CFigureList& l, CFigure&) { l.BringToFront(*l.GetAt(2)); }},
        NoOpMoveCase{"bottom_to_back", 3,
                     [](CFigureList& l, CFigure&) { l.SendToBack(*l.GetAt(0)); }},
        NoOpMoveCase{"single_to_front", 1,
                     [](CFigureList& l, CFigure&) { l.BringToFront(*l.GetAt(0)); }},
        NoOpMoveCase{"single_to_back", 1,
                     [](CFigureList& l, CFigure&) { l.SendToBack(*l.GetAt(0)); }},
        NoOpMoveCase{"stranger_to_front", 3, [](CFigureList& l, CFigure& s) { l.BringToFront(s); }},
        NoOpMoveCase{"stranger_to_back", 3, [](CFigureList& l, CFigure& s) { l.SendToBack(s); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CFigureList, RemovingTheCurrentFigureDuringAWalkSkipsItsNeighbour) {
    std::vector<std::string> log;
    CFigureList list;
    for (const char* name : {"a", "b", "c", "d"})
        list.Add(std::make_unique<LoggedFigure>(name, log));

    std::string visited;
    CFigureIterator forward = list.CreateIterator();
    for (forward.First(); !forward.IsDone(); forward.Next()) {
        CFigure* current = forward.CurrentItem();
        visited += Name(current);
        // The iterator stands at position 1. Removing b moves c down from 2 to 1, and Next() goes
        // on to 2, where d now is.
        if (Name(current) == "b") list.Remove(*current);
    }
    EXPECT_EQ(visited, "abd") << "the figure above the removed one moved into its position";

    list.InsertAt(1, std::make_unique<LoggedFigure>("b", log));
    visited.clear();
    CReverseFigureIterator reverse = list.CreateReverseIterator();
    for (reverse.First(); !reverse.IsDone(); reverse.Next()) {
        CFigure* current = reverse.CurrentItem();
        visited += Name(current);
        // The outcome fits a position counted from the top: d is 0 and c is 1. With c gone b
        // becomes 1, and Next() goes on to 2, which is a.
        if (Name(current) == "c") list.Remove(*current);
    }
    EXPECT_EQ(visited, "dca") << "the figure below the removed one is passed over";

    // Removing the last figures while walking ends the walk instead of running past the end.
    visited.clear();
    // First() makes the earlier iterator usable again on the changed list, which holds a, b and d.
    // After RemoveAll() the next position lies beyond the empty list, so IsDone() stops the walk
    // after one figure.
    for (forward.First(); !forward.IsDone(); forward.Next()) {
        visited += Name(forward.CurrentItem());
        list.RemoveAll();
    }
    EXPECT_EQ(visited, "a");
}

// Zoom rows over two figures, a (3, 5, 21, 11) and b (10, 7, 4, 9).
struct ScaleCase {
    const char* name;
    std::function<void(CFigureList&, std::vector<std::string>&)> steps;
    std::vector<Rect4> expected;  // bottom to top after the steps
};

class FigureListScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(FigureListScale, GivesTheRectangles) {
    const ScaleCase& c = GetParam();
    std::vector<std::string> log;
    CFigureList list;
    // Add() returns the base type, and the cast gives access to SetRect(). It is valid because the
    // list hands back the LoggedFigure just added, which is a CElement.
    static_cast<CElement&>(list.Add(std::make_unique<LoggedFigure>("a", log)))
        .SetRect(3, 5, 21, 11);
    static_cast<CElement&>(list.Add(std::make_unique<LoggedFigure>("b", log))).SetRect(10, 7, 4, 9);
    c.steps(list, log);
    std::vector<Rect4> actual;
    for (int i = 0; i < list.GetCount(); ++i) actual.push_back(RectOf(*list.GetAt(i)));
    EXPECT_EQ(actual, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Zoom, FigureListScale,
                         ::testing::Values(
                             ScaleCase{"half_then_double_is_exact",
                                       [](CFigureList& l, auto&) {
                                           l.Scale(0.5f);
                                           // 1.5, 2.5, 10.5 and 5.5 lose their fractions. Doubling
                                           // these numbers would give (2, 4, 20, 10), so the
                                           // expected (3, 5, 21, 11) can only come from a stored
                                           // rectangle.
                                           EXPECT_EQ(RectOf(*l.GetAt(0)), (Rect4{1, 2, 10, 5}));
                                           l.Scale(2.0f);
                                       },
                                       {{3, 5, 21, 11}, {10, 7, 4, 9}}},
                             ScaleCase{"moved_after_zoom_out_multiplies_it_alone",
                                       [](CFigureList& l, auto&) {
                                           l.Scale(0.5f);
                                           l.GetAt(1)->MoveBy(1, 0);
                                           // Half of b is (5, 3, 2, 4) and the move makes it (6,
                                           // 3, 2, 4). Being changed, it is doubled to (12, 6, 4,
                                           // 8), while a gets its old rectangle back.
                                           l.Scale(2.0f);
                                       },
                                       {{3, 5, 21, 11}, {12, 6, 4, 8}}},
                             ScaleCase{"added_after_zoom_out_multiplies_it_alone",
                                       [](CFigureList& l, std::vector<std::string>& log) {
                                           l.Scale(0.5f);
                                           static_cast<CElement&>(
                                               l.Add(std::make_unique<LoggedFigure>("c", log)))
                                               .SetRect(1, 1, 3, 3);
                                           // c was not there at the zoom out, so there is no
                                           // earlier rectangle for it and (1, 1, 3, 3) is doubled.
                                           l.Scale(2.0f);
                                       },
                                       {{3, 5, 21, 11}, {10, 7, 4, 9}, {2, 2, 6, 6}}},
                             ScaleCase{"removed_after_zoom_out_leaves_the_others_exact",
                                       [](CFigureList& l, auto&) {
                                           l.Scale(0.5f);
                                           l.Remove(*l.GetAt(1));
                                           l.Scale(2.0f);
                                       },
                                       {{3, 5, 21, 11}}},
                             ScaleCase{"a_figure_made_where_a_removed_one_was_is_multiplied",
                                       [](CFigureList& l, std::vector<std::string>& log) {
                                           l.Scale(0.5f);
                                           l.RemoveAt(1);
                                           // The new figure takes the zoomed rectangle the removed
                                           // one had, and may take its address too.
                                           static_cast<CElement&>(
                                               l.Add(std::make_unique<LoggedFigure>("c", log)))
                                               .SetRect(5, 3, 2, 4);
                                           // Neither the rectangle nor, perhaps, the address tells
                                           // c from the removed b. Restoring would give b's (10,
                                           // 7, 4, 9); the expected result is (5, 3, 2, 4)
                                           // doubled.
                                           l.Scale(2.0f);
                                       },
                                       {{3, 5, 21, 11}, {10, 6, 4, 8}}},
                             ScaleCase{"factor_one_keeps_figures_and_snapshots",
                                       [](CFigureList& l, auto&) {
                                           l.Scale(0.5f);
                                           // A factor of 1 must leave the stored rectangles alone
                                           // too. Were it to overwrite them with the current (1,
                                           // 2, 10, 5), the last zoom could no longer bring back
                                           // (3, 5, 21, 11).
                                           l.Scale(1.0f);
                                           EXPECT_EQ(RectOf(*l.GetAt(0)), (Rect4{1, 2, 10, 5}));
                                           l.Scale(2.0f);
                                       },
                                       {{3, 5, 21, 11}, {10, 7, 4, 9}}},
                             ScaleCase{"zero_zooms_out",
                                       [](CFigureList& l, auto&) {
                                           l.Scale(0.0f);
                                           EXPECT_EQ(RectOf(*l.GetAt(0)), (Rect4{0, 0, 0, 0}));
                                           // Multiplying would leave everything at 0. The
                                           // unchanged figures come back from the snapshot,
                                           // although 3 is not the inverse of the factor before.
                                           l.Scale(3.0f);
                                       },
                                       {{3, 5, 21, 11}, {10, 7, 4, 9}}},
                             ScaleCase{"negative_zooms_out_and_sizes_stop_at_zero",
                                       [](CFigureList& l, auto&) {
                                           l.Scale(-1.0f);
                                           EXPECT_EQ(RectOf(*l.GetAt(0)), (Rect4{-3, -5, 0, 0}));
                                           l.Scale(2.0f);
                                       },
                                       {{3, 5, 21, 11}, {10, 7, 4, 9}}},
                             ScaleCase{"only_the_last_zoom_out_is_undone_exactly",
                                       [](CFigureList& l, auto&) {
                                           l.Scale(0.5f);
                                           l.Scale(0.5f);
                                           // The second zoom out turned (1, 2, 10, 5) into (0, 1,
                                           // 5, 2) and replaced the first snapshot, so this brings
                                           // back the state between the two.
                                           l.Scale(2.0f);
                                           EXPECT_EQ(RectOf(*l.GetAt(0)), (Rect4{1, 2, 10, 5}));
                                           // Nothing is left to restore by now, so the half-size
                                           // rectangles are multiplied: a becomes (2, 4, 20, 10),
                                           // not (3, 5, 21, 11).
                                           l.Scale(2.0f);
                                       },
                                       {{2, 4, 20, 10}, {10, 6, 4, 8}}},
                             ScaleCase{"in_and_out_again_leaves_a_changed_figure_where_it_was",
                                       [](CFigureList& l, auto&) {
                                           l.Scale(0.708f);
                                           l.GetAt(1)->MoveBy(1, 0);  // (8, 4, 2, 6) on the screen
                                           // b was changed, so it is multiplied: 8, 4, 2 and 6
                                           // times about 1.412 give 11.3, 5.6, 2.8 and 8.5.
                                           l.Scale(1.0f / 0.708f);
                                           EXPECT_EQ(RectOf(*l.GetAt(1)), (Rect4{11, 5, 2, 8}));
                                           // This undoes the zoom in, so b returns from the
                                           // snapshot taken before it. Multiplying (11, 5, 2, 8)
                                           // would give (7, 3, 1, 5), which is smaller and in
                                           // another place than before.
                                           l.Scale(0.708f);
                                       },
                                       {{2, 3, 14, 7}, {8, 4, 2, 6}}},
                             ScaleCase{"zoom_in_without_zoom_out_multiplies",
                                       [](CFigureList& l, auto&) { l.Scale(1.5f); },
                                       {{4, 7, 31, 16}, {15, 10, 6, 13}}},
                             ScaleCase{"products_saturate_to_the_int_range",
                                       [](CFigureList& l, auto&) {
                                           static_cast<CElement*>(l.GetAt(0))
                                               ->SetRect(2000000000, -2000000000, INT_MAX, 1);
                                           // 8000000000 and -8000000000 do not fit a 32-bit int,
                                           // and converting such a float is undefined in C++, so
                                           // the product has to be limited before it is converted.
                                           l.Scale(4.0f);
                                       },
                                       {{INT_MAX, INT_MIN, INT_MAX, 4}, {40, 28, 16, 36}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A zoom to a fit scale and back, with one figure's left changed in between (typed in its row,
// or dragged): every other figure gets its own rectangle back, to the pixel.
class FigureListFitScale : public ::testing::TestWithParam<float> {};

TEST_P(FigureListFitScale, AnEditOfOneFigureMovesNoOther) {
    const float scale = GetParam();
    const std::vector<Rect4> original{
        {103, 151, 33, 33}, {17, 389, 21, 21}, {503, 251, 81, 83}, {1, 2, 22, 22}, {777, 5, 9, 61}};
    for (std::size_t changed = 0; changed < original.size(); ++changed) {
        SCOPED_TRACE("figure " + std::to_string(changed) + " changed");
        std::vector<std::string> log;
        CFigureList list;
        for (const Rect4& r : original) {
            static_cast<CElement&>(list.Add(std::make_unique<LoggedFigure>("f", log)))
                .SetRect(r.left, r.top, r.width, r.height);
        }
        list.Scale(scale);
        CFigure& edited = *list.GetAt(static_cast<int>(changed));
        edited.SetLeft(edited.GetLeft() + 3);
        // Multiplying back would not do: at 0.37 a left of 103 becomes 38, and 38 / 0.37 is 102.7,
        // which drops to 102. The four unedited figures need their stored rectangles, no matter
        // which one was edited.
        list.Scale(1.0f / scale);
        for (std::size_t i = 0; i < original.size(); ++i) {
            if (i == changed) continue;
            EXPECT_EQ(RectOf(*list.GetAt(static_cast<int>(i))), original[i]) << "figure " << i;
        }
        EXPECT_NE(RectOf(edited), original[changed]) << "the edit is kept";
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, FigureListFitScale, ::testing::Values(0.37f, 0.5f, 0.708f),
                         [](const auto& info) {
                             // A test name cannot hold the dot of 0.37, so the scale is written in
                             // thousandths, as in scale_370. Rounding matters because the float
                             // product may fall just short of the whole number.
                             return "scale_" + std::to_string(static_cast<int>(
                                                   std::lround(info.param * 1000)));
                         });

TEST(CFigureListDeathTest, AFigureAlreadyHeldCannotBeAddedAgain) {
    std::vector<std::string> log;
    CFigureList list;
    CFigure& held = list.Add(std::make_unique<LoggedFigure>("a", log));
    // The temporary second owner exists only in the child process that EXPECT_DEATH starts. The
    // parent's list stays the single owner and deletes the figure normally.
    EXPECT_DEATH(list.Add(std::unique_ptr<CFigure>(&held)), "once");
}

}  // namespace
