#include "model/CFigureList.h"

#include "platform/Assert.h"

#include <cmath>
#include <cstddef>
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

CFigureList::~CFigureList() { RemoveAll(); }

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
    ForgetKeptRectangle(*GetAt(index));
    m_order.RemoveAt(index + 1);
}

bool CFigureList::Remove(const CFigure& figure) {
    const int position = m_order.Find(figure);
    if (position == 0) return false;
    ForgetKeptRectangle(figure);
    m_order.RemoveAt(position);
    return true;
}

void CFigureList::RemoveAll() {
    // Each figure leaves the list before it is destroyed, so a figure's destructor that looks
    // at the list never finds a destroyed figure.
    m_zoomOut = {};
    m_zoomIn = {};
    while (GetCount() > 0) m_order.RemoveAt(1);
}

int CFigureList::IndexOf(const CFigure* figure) const {
    if (!figure) return -1;
    return m_order.Find(*figure) - 1;
}

void CFigureList::Scale(float factor) {
    if (factor == 1.0f) return;
    const bool zoomOut = factor < 1.0f || std::isnan(factor);
    // Each figure on its own: one that is as the last zoom the other way left it gets its
    // exact rectangle from before that zoom back, so an edit of one figure moves no other and
    // a figure read through a zoom in and out again stays where it was; a changed or new one
    // is multiplied.
    Zoom& back = zoomOut ? m_zoomIn : m_zoomOut;
    Zoom& kept = zoomOut ? m_zoomOut : m_zoomIn;
    // A zoom-in gives back what the last zoom-out kept whatever its factor; a zoom-out undoes
    // a zoom-in only by that zoom's inverse (a layout of another size zooms out by another).
    constexpr float kInverseTolerance = 1e-4f;
    const bool undoes = !zoomOut || std::fabs(back.factor * factor - 1.0f) < kInverseTolerance;
    Snapshot before;
    TakeSnapshot(before);
    for (int i = 0; i < GetCount(); ++i) {
        CFigure& figure = *GetAt(i);
        const CProxyFigure* rect = undoes ? KeptRectangleOf(back, figure) : nullptr;
        if (rect != nullptr) {
            rect->ApplyToTarget();
        } else {
            ScaleFigure(figure, factor);
        }
    }
    kept.before = std::move(before);
    TakeSnapshot(kept.after);
    kept.factor = factor;
    // A zoom-out starts afresh: what the zoom-in before it kept is spent.
    if (zoomOut) m_zoomIn = {};
}

const CProxyFigure* CFigureList::KeptRectangleOf(const Zoom& zoom, const CFigure& figure) {
    if (zoom.after.size() != zoom.before.size()) return nullptr;
    for (std::size_t i = 0; i < zoom.after.size(); ++i) {
        // Compared by address: the snapshots hold only figures still in the list.
        if (zoom.after[i]->GetTarget() != &figure) continue;
        if (zoom.after[i]->IsChanged()) return nullptr;
        return zoom.before[i].get();
    }
    return nullptr;
}

void CFigureList::ForgetKeptRectangle(const CFigure& figure) {
    // A figure made later at the same address must not take the destroyed one's rectangle.
    for (Zoom* zoom : {&m_zoomOut, &m_zoomIn}) {
        for (std::size_t i = 0; i < zoom->after.size() && i < zoom->before.size(); ++i) {
            if (zoom->after[i]->GetTarget() != &figure) continue;
            zoom->after.erase(zoom->after.begin() + static_cast<std::ptrdiff_t>(i));
            zoom->before.erase(zoom->before.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
}

void CFigureList::TakeSnapshot(Snapshot& snapshot) {
    snapshot.clear();
    for (int i = 0; i < GetCount(); ++i) snapshot.push_back(GetAt(i)->CreateProxy());
}

void CFigureList::ScaleFigure(CFigure& figure, float factor) {
    figure.SetLeft(ScaleCoordinate(figure.GetLeft(), factor));
    figure.SetTop(ScaleCoordinate(figure.GetTop(), factor));
    figure.SetWidth(ScaleCoordinate(figure.GetWidth(), factor));
    figure.SetHeight(ScaleCoordinate(figure.GetHeight(), factor));
}
