#pragma once
// The figures of one drawing, owned and kept in z-order by a CZOrderList: index 0 is drawn
// first (bottom), the last one on top. A figure leaves the list only by Remove, RemoveAt,
// RemoveAll or the list's destruction, each of which destroys it; the list holds a figure
// once, and every operation that takes a figure does nothing for one it does not hold.
//
// The list also remembers its figures' rectangles around the last zoom each way (Scale), so
// that the matching zoom back gives each unchanged figure its exact rectangle instead of a
// rounded one. Not thread-safe.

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
    // A factor below 1 (zero, negative ones and NaN included) is a zoom-out, one above 1 a
    // zoom-in; a factor of exactly 1 does nothing. Each figure that is exactly as the last zoom
    // the other way left it gets its rectangle from before that zoom written back instead of
    // multiplying: a zoom-in gives back the exact rectangles, and a zoom-in with the zoom-out
    // by its inverse after it leaves a figure where it was. A figure changed since (moved, resized)
    // or added after it is multiplied; a removal changes no other figure.
    void Scale(float factor);

    CFigureIterator CreateIterator() const { return CFigureIterator(*this); }
    CReverseFigureIterator CreateReverseIterator() const { return CReverseFigureIterator(*this); }

private:
    using Snapshot = std::vector<std::unique_ptr<CProxyFigure>>;
    // The rectangles just before and just after a zoom, figure by figure.
    struct Zoom {
        Snapshot before;
        Snapshot after;
        float factor = 0.0f;
    };

    void TakeSnapshot(Snapshot& snapshot);
    // The figure's rectangle from before the zoom, when the figure is as the zoom left it;
    // null otherwise.
    static const CProxyFigure* KeptRectangleOf(const Zoom& zoom, const CFigure& figure);
    void ForgetKeptRectangle(const CFigure& figure);
    static void ScaleFigure(CFigure& figure, float factor);

    CZOrderList m_order;
    Zoom m_zoomOut;
    Zoom m_zoomIn;
};
