#pragma once
// The figures of one drawing, owned and kept in z-order by a CZOrderList: index 0 is drawn
// first (bottom), the last one on top. A figure leaves the list only by RemoveAt, Remove,
// RemoveAll or the list's destruction, each of which destroys it; the list holds a figure
// once. Not thread-safe.

#include "model/figure/CFigure.h"
#include "model/figure/CZOrderList.h"

#include <memory>

class CFigureList {
public:
    CFigureList() = default;
    CFigureList(const CFigureList&) = delete;
    CFigureList& operator=(const CFigureList&) = delete;
    CFigureList(CFigureList&&) = default;
    CFigureList& operator=(CFigureList&&) = default;
    ~CFigureList() { RemoveAll(); }

    int GetCount() const { return m_order.GetCount(); }
    bool IsEmpty() const { return GetCount() == 0; }
    // The figure at a 0-based position; the position must exist.
    CFigure& GetAt(int index) const { return m_order.GetAt(index + 1); }

    // Puts the figure on top and returns it.
    CFigure& Add(std::unique_ptr<CFigure> figure);
    // Inserts at a position from 0 to GetCount(). A figure the list holds already is a
    // programmer error.
    CFigure& InsertAt(int index, std::unique_ptr<CFigure> figure);
    // Destroys the figure at a position.
    void RemoveAt(int index);
    // Destroys the figure when the list holds it; false when it does not.
    bool Remove(const CFigure& figure);
    // Destroys every figure, the top one first.
    void RemoveAll();

    // Position of the figure (by identity), -1 when the list does not hold it.
    int IndexOf(const CFigure& figure) const { return m_order.Find(figure) - 1; }
    bool Contains(const CFigure& figure) const { return IndexOf(figure) >= 0; }

    // Moves a held figure to the top or the bottom of the order; nothing for a figure the list
    // does not hold.
    void BringToFront(const CFigure& figure) { m_order.BringToTop(figure); }
    void SendToBack(const CFigure& figure) { m_order.SendToBottom(figure); }

private:
    CZOrderList m_order;
};
