/*
 * Supplies what a figure kind inherits when it overrides nothing: sizes raised to the minimum,
 * null from the copy and create operations, and checked access to the handle slots.
 */
#include "model/figure/CFigure.h"

#include "model/figure/CProxyFigure.h"
#include "platform/Assert.h"

bool CFigure::Accept(CElementVisitor&) { return false; }

void CFigure::SetWidth(int width) {
    m_width = width;
    if (m_width < kMinimumWidth) m_width = kMinimumWidth;
}

void CFigure::SetHeight(int height) {
    m_height = height;
    if (m_height < kMinimumHeight) m_height = kMinimumHeight;
}

std::unique_ptr<CFigure> CFigure::CloneAt(int, int) const { return nullptr; }

std::unique_ptr<CFigure> CFigure::CreateAt(int, int) const { return nullptr; }

CFigure::~CFigure() = default;

CHandle* CFigure::GetHandle(int index) const {
    BV_ASSERT(index >= 0 && index < kHandleCount, "a figure has eight handles, 0 to 7");
    return m_handles[static_cast<std::size_t>(index)];
}

void CFigure::SetHandle(int index, CHandle* handle) {
    BV_ASSERT(index >= 0 && index < kHandleCount, "a figure has eight handles, 0 to 7");
    m_handles[static_cast<std::size_t>(index)] = handle;
}

// Reads through the virtual getters, so the snapshot holds what an overriding kind reports. The
// proxy keeps a plain pointer to this figure, which must still exist when the proxy compares or
// restores.
std::unique_ptr<CProxyFigure> CFigure::CreateProxy() {
    auto proxy = std::make_unique<CProxyFigure>();
    proxy->SetLeft(GetLeft());
    proxy->SetTop(GetTop());
    proxy->SetWidth(GetWidth());
    proxy->SetHeight(GetHeight());
    proxy->SetTarget(this);
    return proxy;
}
