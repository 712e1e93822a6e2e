/*
 * Checks that a figure list owns its figures and keeps their z order. Each LoggedFigure appends
 * its name to a log the test owns, so the log shows which figures were destroyed and in what
 * order. Order() gives the other half: the names still held, from index 0, the bottom, upwards.
 */
#include "model/CFigureList.h"

#include "model/figure/CElement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A figure that writes its name into a log when it is destroyed.
class LoggedFigure : public CElement {
public:
    LoggedFigure(std::string name, std::vector<std::string>& log)
        : m_name(std::move(name)),
          m_log(&log) {}
    ~LoggedFigure() override { m_log->push_back(m_name); }
    const std::string& Name() const { return m_name; }

private:
    std::string m_name;
    std::vector<std::string>* m_log;
};

std::string Order(const CFigureList& list) {
    std::string names;
    // The cast below is unchecked, so a list passed here must hold LoggedFigure objects and no
    // other kind.
    for (int i = 0; i < list.GetCount(); ++i)
        names += static_cast<LoggedFigure&>(list.GetAt(i)).Name();
    return names;
}

TEST(CFigureList, DestroysEveryFigureItStillHolds) {
    // Declared before the list, because figures write to it from their destructors.
    std::vector<std::string> log;
    {
        CFigureList list;
        list.Add(std::make_unique<LoggedFigure>("a", log));
        CFigure& b = list.Add(std::make_unique<LoggedFigure>("b", log));
        list.Add(std::make_unique<LoggedFigure>("c", log));
        EXPECT_TRUE(list.Remove(b));  // a figure leaves the list only to be destroyed
        EXPECT_EQ(log, (std::vector<std::string>{"b"}));
        EXPECT_EQ(Order(list), "ac");
    }
    EXPECT_EQ(log, (std::vector<std::string>{"b", "c", "a"}));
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
    list.SendToBack(list.GetAt(2));
    EXPECT_EQ(Order(list), "cab");
    EXPECT_EQ(list.IndexOf(a), 1);

    LoggedFigure stranger("x", log);
    EXPECT_EQ(list.IndexOf(stranger), -1);
    EXPECT_FALSE(list.Remove(stranger));

    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "c"}));
}

TEST(CFigureListDeathTest, AFigureAlreadyHeldCannotBeAddedAgain) {
    std::vector<std::string> log;
    CFigureList list;
    CFigure& held = list.Add(std::make_unique<LoggedFigure>("a", log));
    // The second owner of the same pointer exists only in the death test's child process, so the
    // parent never deletes the figure twice.
    EXPECT_DEATH(list.Add(std::unique_ptr<CFigure>(&held)), "once");
}

}  // namespace
