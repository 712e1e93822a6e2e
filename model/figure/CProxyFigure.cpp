/*
 * Compares a target figure with the rectangle saved for it and writes that rectangle back,
 * position before size; both operations need SetTarget to have been called.
 */
#include "model/figure/CProxyFigure.h"

#include "platform/Assert.h"

bool CProxyFigure::IsChanged() const {
    BV_ASSERT(m_target, "a proxy compares with its target");
    return GetLeft() != m_target->GetLeft() || GetTop() != m_target->GetTop() ||
           GetWidth() != m_target->GetWidth() || GetHeight() != m_target->GetHeight();
}

void CProxyFigure::ApplyToTarget() const {
    BV_ASSERT(m_target, "a proxy restores its target");
    m_target->SetLeft(GetLeft());
    m_target->SetTop(GetTop());
    m_target->SetWidth(GetWidth());
    m_target->SetHeight(GetHeight());
}
