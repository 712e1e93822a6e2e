#pragma once
// The figures of one drawing in stacking order, owned: position 1 is the bottom figure, drawn
// first; the last position is the top, drawn last and hit-tested first. Positions are 1-based
// in every operation. A figure enters at InsertAt and leaves only by RemoveAt or the list's
// destruction, both of which destroy it; reordering never destroys or copies a figure. The
// list holds a figure once. Not thread-safe.

#include "model/figure/CFigure.h"

#include <deque>
#include <memory>
#include <unordered_set>

// One stacked figure, owned: destroying the node destroys the figure.
class CZOrderNode {
public:
    explicit CZOrderNode(std::unique_ptr<CFigure> figure) : m_figure(std::move(figure)) {}

    CFigure* GetFigure() const { return m_figure.get(); }
    // Destroys the figure held before.
    void SetFigure(std::unique_ptr<CFigure> figure) { m_figure = std::move(figure); }

private:
    std::unique_ptr<CFigure> m_figure;
};

class CZOrderList {
public:
    CZOrderList() = default;
    CZOrderList(const CZOrderList&) = delete;
    CZOrderList& operator=(const CZOrderList&) = delete;
    CZOrderList(CZOrderList&&) = default;
    CZOrderList& operator=(CZOrderList&&) = default;
    // Destroys every figure, from position 1 upward.
    ~CZOrderList();

    // Inserts the figure so that it gets the position (1 .. count + 1; count + 1 is the top);
    // the figures from there on move up by one. A null figure, a figure the list holds already
    // and a position out of range are programmer errors.
    CFigure& InsertAt(int position, std::unique_ptr<CFigure> figure);
    // The figure at a position from 1 to the count.
    CFigure& GetAt(int position) const;
    int GetCount() const { return static_cast<int>(m_nodes.size()); }
    // Destroys the figure at a position from 1 to the count and closes the gap.
    void RemoveAt(int position);
    // The position of the figure (by identity), 0 when the list does not hold it.
    int Find(const CFigure& figure) const;
    // Moves the figure to the top, keeping the order of all others; nothing when it is on top
    // already or not in the list.
    void BringToTop(const CFigure& figure);
    // Moves the figure to position 1; nothing when it is there already or not in the list.
    void SendToBottom(const CFigure& figure);

private:
    // A deque, so that emptying the list from the bottom (as a list's destruction does) and
    // adding on top take constant time per figure.
    std::deque<std::unique_ptr<CZOrderNode>> m_nodes;
    // The figures held, so that the check for a figure held twice and the answer for one not
    // held take constant time however long the list.
    std::unordered_set<const CFigure*> m_held;
};
