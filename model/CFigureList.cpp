#include "model/CFigureList.h"

#include "platform/Assert.h"

#include <utility>

CFigure& CFigureList::GetAt(int index) const {
    BV_ASSERT(index >= 0 && index < GetCount(), "figure index out of range");
    return *m_figures[static_cast<std::size_t>(index)];
}

CFigure& CFigureList::Add(std::unique_ptr<CFigure> figure) {
    return InsertAt(GetCount(), std::move(figure));
}

CFigure& CFigureList::InsertAt(int index, std::unique_ptr<CFigure> figure) {
    BV_ASSERT(figure != nullptr, "a figure list holds no null figure");
    BV_ASSERT(index >= 0 && index <= GetCount(), "insert position out of range");
    BV_ASSERT(!Contains(*figure), "a figure is held once");
    CFigure& held = *figure;
    m_figures.insert(m_figures.begin() + index, std::move(figure));
    return held;
}

std::unique_ptr<CFigure> CFigureList::RemoveAt(int index) {
    BV_ASSERT(index >= 0 && index < GetCount(), "figure index out of range");
    std::unique_ptr<CFigure> figure = std::move(m_figures[static_cast<std::size_t>(index)]);
    m_figures.erase(m_figures.begin() + index);
    return figure;
}

std::unique_ptr<CFigure> CFigureList::Remove(const CFigure& figure) {
    int index = IndexOf(figure);
    return index < 0 ? nullptr : RemoveAt(index);
}

void CFigureList::RemoveAll() {
    // Figures go top first, as they were stacked; a figure's destructor may still look at the
    // list, which therefore never holds a destroyed figure.
    while (!m_figures.empty()) {
        std::unique_ptr<CFigure> last = std::move(m_figures.back());
        m_figures.pop_back();
    }
}

int CFigureList::IndexOf(const CFigure& figure) const {
    for (std::size_t i = 0; i < m_figures.size(); ++i) {
        if (m_figures[i].get() == &figure) return static_cast<int>(i);
    }
    return -1;
}

void CFigureList::BringToFront(const CFigure& figure) {
    std::unique_ptr<CFigure> held = Remove(figure);
    BV_ASSERT(held != nullptr, "the figure is not in the list");
    m_figures.push_back(std::move(held));
}

void CFigureList::SendToBack(const CFigure& figure) {
    std::unique_ptr<CFigure> held = Remove(figure);
    BV_ASSERT(held != nullptr, "the figure is not in the list");
    m_figures.insert(m_figures.begin(), std::move(held));
}
