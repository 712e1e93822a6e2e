/*
 * Checks the list that owns figures in drawing order, with positions counted from 1 at the bottom.
 * Each test figure carries a short name and logs it when destroyed, so one string shows the order
 * and the log shows which figures were destroyed and when. The tests cover reordering, inserting,
 * finding, removing, and destroying the whole list.
 */
#include "model/figure/CZOrderList.h"

#include "model/figure/CElement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A figure that writes its name into a log when it is destroyed.
class Named : public CElement {
public:
    Named(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(&log) {}
    ~Named() override { m_log->push_back(m_name); }
    const std::string& Name() const { return m_name; }

private:
    std::string m_name;
    // Not owned: the log must outlive the figure, whose destructor writes to it.
    std::vector<std::string>* m_log;
};

// Reads from the bottom up. The cast is unchecked, so the list may hold nothing but Named figures.
std::string Order(const CZOrderList& list) {
    std::string names;
    for (int position = 1; position <= list.GetCount(); ++position)
        names += static_cast<const Named&>(list.GetAt(position)).Name();
    return names;
}

class ZOrder : public ::testing::Test {
protected:
    // F1 at the bottom, F3 on top.
    void SetUp() override {
        f1 = &list.InsertAt(1, std::make_unique<Named>("1", log));
        f2 = &list.InsertAt(2, std::make_unique<Named>("2", log));
        f3 = &list.InsertAt(3, std::make_unique<Named>("3", log));
    }

    // Declared before the list on purpose: members are destroyed in reverse order, and the figures
    // still write to the log while the list goes.
    std::vector<std::string> log;
    CZOrderList list;
    // Plain pointers into the list, which owns the figures; f2 dangles once its figure is removed.
    CFigure* f1 = nullptr;
    CFigure* f2 = nullptr;
    CFigure* f3 = nullptr;
};

TEST_F(ZOrder, BringToTopAndSendToBottomKeepTheOthersInOrder) {
    list.BringToTop(*f1);
    EXPECT_EQ(Order(list), "231");
    list.SendToBottom(*f1);
    EXPECT_EQ(Order(list), "123");
    list.SendToBottom(*f3);
    EXPECT_EQ(Order(list), "312");
    list.BringToTop(*f1);
    EXPECT_EQ(Order(list), "321");
    EXPECT_TRUE(log.empty());  // reordering destroys nothing
}

TEST_F(ZOrder, MovesThatChangeNothing) {
    std::vector<std::string> strangerLog;
    Named stranger("x", strangerLog);
    list.BringToTop(*f3);
    list.SendToBottom(*f1);
    // A figure the list does not hold is ignored, not added.
    list.BringToTop(stranger);
    list.SendToBottom(stranger);
    EXPECT_EQ(Order(list), "123");

    CZOrderList single;
    CFigure& only = single.InsertAt(1, std::make_unique<Named>("s", log));
    single.BringToTop(only);
    single.SendToBottom(only);
    EXPECT_EQ(single.GetCount(), 1);
    EXPECT_EQ(&single.GetAt(1), &only);
}

TEST_F(ZOrder, InsertShiftsTheFiguresFromThePositionUp) {
    list.InsertAt(2, std::make_unique<Named>("a", log));
    // Four figures are held by now, so position 5, one past the top, appends.
    list.InsertAt(5, std::make_unique<Named>("b", log));
    EXPECT_EQ(Order(list), "1a23b");
}

TEST_F(ZOrder, FindGivesThePositionByIdentityAndZeroWhenAbsent) {
    EXPECT_EQ(list.Find(*f1), 1);
    EXPECT_EQ(list.Find(*f3), 3);
    std::vector<std::string> strangerLog;
    Named lookalike("2", strangerLog);
    // Sharing the name "2" with a held figure does not help, since the search compares the objects
    // themselves.
    EXPECT_EQ(list.Find(lookalike), 0);
    CZOrderList empty;
    EXPECT_EQ(empty.Find(*f1), 0);
}

TEST_F(ZOrder, RemoveAtDestroysTheFigureAndClosesTheGap) {
    list.RemoveAt(2);
    EXPECT_EQ(log, (std::vector<std::string>{"2"}));
    EXPECT_EQ(Order(list), "13");
    EXPECT_EQ(list.Find(*f3), 2);
}

TEST(ZOrderLifetime, DestroyingTheListDestroysEveryFigureFromTheBottomUp) {
    std::vector<std::string> log;
    {
        CZOrderList list;
        list.InsertAt(1, std::make_unique<Named>("b", log));
        // Inserted below "b", so position order and insertion order differ and the log can tell
        // which one the destruction follows.
        list.InsertAt(1, std::make_unique<Named>("a", log));
        list.InsertAt(3, std::make_unique<Named>("c", log));
    }
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(ZOrderDeathTest, AFigureIsHeldOnce) {
    std::vector<std::string> log;
    CZOrderList list;
    CFigure& held = list.InsertAt(1, std::make_unique<Named>("a", log));
    // The death test runs this in a child process, so the second owner of the same figure never
    // exists here and cannot delete it twice.
    EXPECT_DEATH(list.InsertAt(2, std::unique_ptr<CFigure>(&held)), "once");
    // With one figure held, 2 is the highest position allowed.
    EXPECT_DEATH(list.InsertAt(3, std::make_unique<Named>("b", log)), "position");
}

}  // namespace
