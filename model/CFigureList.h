#pragma once
// An ordered, z-ordered list of figures that owns them: index 0 is drawn first (bottom), the
// last one on top. Destroying the list destroys every figure still in it. Not thread-safe.

#include "model/CFigure.h"

#include <memory>
#include <vector>

class CFigureList {
public:
    CFigureList() = default;
    CFigureList(const CFigureList&) = delete;
    CFigureList& operator=(const CFigureList&) = delete;
    CFigureList(CFigureList&&) = default;
    CFigureList& operator=(CFigureList&&) = default;
    ~CFigureList() { RemoveAll(); }

    int GetCount() const { return static_cast<int>(m_figures.size()); }
    bool IsEmpty() const { return m_figures.empty(); }
    // The figure at a 0-based position; the position must exist.
    CFigure& GetAt(int index) const;

    // Puts the figure on top and returns it.
    CFigure& Add(std::unique_ptr<CFigure> figure);
    // Inserts at a position from 0 to GetCount().
    CFigure& InsertAt(int index, std::unique_ptr<CFigure> figure);
    // Takes the figure at a position out of the list and hands it to the caller.
    std::unique_ptr<CFigure> RemoveAt(int index);
    // Takes the figure out by identity; null when the list does not hold it.
    std::unique_ptr<CFigure> Remove(const CFigure& figure);
    // Destroys every figure.
    void RemoveAll();

    // Position of the figure (by identity), -1 when the list does not hold it.
    int IndexOf(const CFigure& figure) const;
    bool Contains(const CFigure& figure) const { return IndexOf(figure) >= 0; }

    // Moves a held figure to the top or the bottom of the order.
    void BringToFront(const CFigure& figure);
    void SendToBack(const CFigure& figure);

private:
    std::vector<std::unique_ptr<CFigure>> m_figures;
};
