#include "model/CFigureList.h"

#include "platform/Assert.h"

#include <cmath>
#include <limits>
#include <utility>

namespace {

// The product as the zoom needs it: computed in single precision from the integer, as the
// factor is, then truncated toward zero and kept inside the int range.
int ScaleCoordinate(int value, float factor) {
    const float product = static_cast<float>(value) * factor;
    if (std::isnan(product)) return 0;
    // 2^31 is exact in float; every float below it converts without overflow.
    constexpr float kLimit = 2147483648.0f;
    if (product >= kLimit) return std::numeric_limits<int>::max();
    if (product <= -kLimit) return std::numeric_limits<int>::min();
    return static_cast<int>(product);
}

}  // namespace

bool CFigureIterator::IsDone() const { return m_position > m_list->GetCount(); }

CFigure* CFigureIterator::CurrentItem() const { return m_list->GetAt(m_position - 1); }

bool CReverseFigureIterator::IsDone() const { return m_position > m_list->GetCount(); }

CFigure* CReverseFigureIterator::CurrentItem() const {
    return m_list->GetAt(m_list->GetCount() - m_position);
}

CFigureList::~CFigureList() {
    m_zoomOutSnapshot.clear();
    m_zoomedSnapshot.clear();
    RemoveAll();
}

CFigure* CFigureList::GetAt(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return &m_order.GetAt(index + 1);
}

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
    // Each figure leaves the list before it is destroyed, so a figure's destructor that looks
    // at the list never finds a destroyed figure.
    while (GetCount() > 0) m_order.RemoveAt(1);
}

int CFigureList::IndexOf(const CFigure* figure) const {
    if (!figure) return -1;
    return m_order.Find(*figure) - 1;
}

void CFigureList::Scale(float factor) {
    if (factor < 1.0f || std::isnan(factor)) {
        TakeSnapshot(m_zoomOutSnapshot);
        ScaleAll(factor);
        TakeSnapshot(m_zoomedSnapshot);
        return;
    }
    if (factor == 1.0f) return;
    if (HasChangedSinceZoom()) {
        ScaleAll(factor);
        return;
    }
    RestoreSnapshot(m_zoomOutSnapshot);
}

void CFigureList::TakeSnapshot(Snapshot& snapshot) {
    snapshot.clear();
    for (int i = 0; i < GetCount(); ++i) snapshot.push_back(GetAt(i)->CreateProxy());
}

void CFigureList::RestoreSnapshot(const Snapshot& snapshot) {
    for (const std::unique_ptr<CProxyFigure>& proxy : snapshot) proxy->ApplyToTarget();
}

bool CFigureList::HasChangedSinceZoom() const {
    if (static_cast<int>(m_zoomedSnapshot.size()) != GetCount()) return true;
    for (const std::unique_ptr<CProxyFigure>& proxy : m_zoomedSnapshot) {
        // Membership first: a target that left the list is destroyed and must not be read.
        if (!Contains(proxy->GetTarget()) || proxy->IsChanged()) return true;
    }
    return false;
}

void CFigureList::ScaleAll(float factor) {
    for (int i = 0; i < GetCount(); ++i) {
        CFigure& figure = *GetAt(i);
        figure.SetLeft(ScaleCoordinate(figure.GetLeft(), factor));
        figure.SetTop(ScaleCoordinate(figure.GetTop(), factor));
        figure.SetWidth(ScaleCoordinate(figure.GetWidth(), factor));
        figure.SetHeight(ScaleCoordinate(figure.GetHeight(), factor));
    }
}
