#include "model/CFigureList.h"

#include "platform/Assert.h"

#include <utility>

CFigure& CFigureList::Add(std::unique_ptr<CFigure> figure) {
    return InsertAt(GetCount(), std::move(figure));
}

CFigure& CFigureList::InsertAt(int index, std::unique_ptr<CFigure> figure) {
    BV_ASSERT(index >= 0 && index <= GetCount(), "insert position out of range");
    return m_order.InsertAt(index + 1, std::move(figure));
}

void CFigureList::RemoveAt(int index) {
    BV_ASSERT(index >= 0 && index < GetCount(), "figure index out of range");
    m_order.RemoveAt(index + 1);
}

bool CFigureList::Remove(const CFigure& figure) {
    const int position = m_order.Find(figure);
    if (position == 0) return false;
    m_order.RemoveAt(position);
    return true;
}

void CFigureList::RemoveAll() {
    // Figures go top first, as they were stacked; each leaves the list before it is destroyed,
    // so a figure's destructor that looks at the list never finds a destroyed figure.
    while (GetCount() > 0) m_order.RemoveAt(GetCount());
}
