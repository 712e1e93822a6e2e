#include "model/CFigureList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A figure that writes its name into a log when it is destroyed.
class LoggedFigure : public CFigure {
public:
    LoggedFigure(std::string name, std::vector<std::string>& log)
        : m_name(std::move(name)),
          m_log(&log) {}
    ~LoggedFigure() override { m_log->push_back(m_name); }
    std::unique_ptr<CFigure> Clone() const override {
        return std::make_unique<LoggedFigure>(m_name + "'", *m_log);
    }
    const std::string& Name() const { return m_name; }

private:
    std::string m_name;
    std::vector<std::string>* m_log;
};

std::string Order(const CFigureList& list) {
    std::string names;
    for (int i = 0; i < list.GetCount(); ++i)
        names += static_cast<LoggedFigure&>(list.GetAt(i)).Name();
    return names;
}

TEST(CFigureList, DestroysEveryFigureItStillHolds) {
    std::vector<std::string> log;
    std::unique_ptr<CFigure> taken;
    {
        CFigureList list;
        list.Add(std::make_unique<LoggedFigure>("a", log));
        CFigure& b = list.Add(std::make_unique<LoggedFigure>("b", log));
        list.Add(std::make_unique<LoggedFigure>("c", log));
        taken = list.Remove(b);
        EXPECT_TRUE(log.empty());  // removing hands the figure over, it does not destroy it
        EXPECT_EQ(Order(list), "ac");
    }
    EXPECT_EQ(log, (std::vector<std::string>{"c", "a"}));
    taken.reset();
    EXPECT_EQ(log.back(), "b");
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
    EXPECT_EQ(list.Remove(stranger), nullptr);

    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "c"}));
}

}  // namespace
