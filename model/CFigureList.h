#pragma once
// The figures of one drawing, owned and kept in z-order by a CZOrderList: index 0 is drawn
// first (bottom), the last one on top. A figure leaves the list only by Remove, RemoveAt,
// RemoveAll or the list's destruction, each of which destroys it; the list holds a figure
// once, and every operation that takes a figure does nothing for one it does not hold.
//
// The list also remembers its figures' rectangles around the last zoom-out (Scale below 1), so
// that the matching zoom-in gives back the exact rectangles instead of rounded ones. Not
// thread-safe.

#include "model/figure/CFigure.h"
#include "model/figure/CProxyFigure.h"
#include "model/figure/CZOrderList.h"

#include <memory>
#include <vector>

class CFigureList;

// Walks a list bottom to top. It reads the list's count at every test, so removing figures
// during a walk never runs it past the end: removing the current figure makes the walk skip
// the one that followed it. Call First before anything else.
class CFigureIterator {
public:
    explicit CFigureIterator(const CFigureList& list) : m_list(&list) {}
    virtual ~CFigureIterator() = default;

    void First() { m_position = 1; }
    void Next() { ++m_position; }
    bool IsDone() const;
    // The figure at the position; null once the walk is done.
    CFigure* CurrentItem() const;

private:
    const CFigureList* m_list;
    int m_position = 1;
};

// Walks a list top to bottom, reading the count at every test like CFigureIterator: removing
// the current figure makes the walk skip the one directly below it.
class CReverseFigureIterator {
public:
    explicit CReverseFigureIterator(const CFigureList& list) : m_list(&list) {}
    virtual ~CReverseFigureIterator() = default;

    void First() { m_position = 1; }
    void Next() { ++m_position; }
    bool IsDone() const;
    // The figure at count - position (0-based); null once the walk is done.
    CFigure* CurrentItem() const;

private:
    const CFigureList* m_list;
    int m_position = 1;
};

class CFigureList {
public:
    CFigureList() = default;
    CFigureList(const CFigureList&) = delete;
    CFigureList& operator=(const CFigureList&) = delete;
    CFigureList(CFigureList&&) = default;
    CFigureList& operator=(CFigureList&&) = default;
    // Destroys the proxies of both snapshots, then every figure, the bottom one first.
    virtual ~CFigureList();

    int GetCount() const { return m_order.GetCount(); }
    bool IsEmpty() const { return GetCount() == 0; }
    // The figure at a 0-based position; null for a position outside 0 .. GetCount() - 1.
    CFigure* GetAt(int index) const;
    // The bottom figure; null for an empty list.
    CFigure* GetFirst() const { return GetAt(0); }

    // Puts the figure on top and returns it.
    CFigure& Add(std::unique_ptr<CFigure> figure);
    // Inserts at a position from 0 to GetCount(). A figure the list holds already is a
    // programmer error.
    CFigure& InsertAt(int index, std::unique_ptr<CFigure> figure);
    // Destroys the figure at a position; the position must exist.
    void RemoveAt(int index);
    // Destroys the figure when the list holds it; false (and nothing destroyed) when it does
    // not.
    bool Remove(const CFigure& figure);
    // Destroys every figure, the bottom one first.
    void RemoveAll();

    // Position of the figure (by identity), -1 when the list does not hold it. Only the
    // address is compared, so a pointer to a destroyed figure may be asked about.
    int IndexOf(const CFigure* figure) const;
    bool Contains(const CFigure* figure) const { return IndexOf(figure) >= 0; }

    // Moves a held figure to the top or the bottom of the order, keeping the order of all
    // others; nothing for a figure the list does not hold or one already there.
    void BringToFront(const CFigure& figure) { m_order.BringToTop(figure); }
    void SendToBack(const CFigure& figure) { m_order.SendToBottom(figure); }

    // Multiplies every rectangle by the factor, each product truncated toward zero and
    // saturated to the int range (NaN gives 0); the figures' setters may clamp further.
    // A factor below 1 (zero, negative ones and NaN included) is a zoom-out: the rectangles just
    // before and just after it are remembered. A factor of exactly 1 does nothing. A factor
    // above 1 is a zoom-in: when the figures are exactly as the last zoom-out left them, the
    // rectangles from before it are written back instead of multiplying; after any change
    // (a figure moved, resized, added or removed) every figure is multiplied.
    void Scale(float factor);

    CFigureIterator CreateIterator() const { return CFigureIterator(*this); }
    CReverseFigureIterator CreateReverseIterator() const { return CReverseFigureIterator(*this); }

private:
    using Snapshot = std::vector<std::unique_ptr<CProxyFigure>>;

    void TakeSnapshot(Snapshot& snapshot);
    static void RestoreSnapshot(const Snapshot& snapshot);
    bool HasChangedSinceZoom() const;
    void ScaleAll(float factor);

    CZOrderList m_order;
    Snapshot m_zoomOutSnapshot;
    Snapshot m_zoomedSnapshot;
};
