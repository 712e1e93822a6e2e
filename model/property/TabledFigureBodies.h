#pragma once
// The member bodies of TabledFigure (model/property/TabledFigure.h), for the figures' .cpp
// files, which instantiate their base: the bodies call the field table's walks, which no
// figure header carries.

#include "model/CPropertyWndBase.h"
#include "model/property/FieldTable.h"
#include "model/property/RowRefresh.h"
#include "model/property/TabledFigure.h"

namespace tabledfigure {

// The figure's window, or null for a figure without one of its own.
template <class Figure>
CPropertyWndBase* WindowOf() {
    if constexpr (requires { Figure::GetPropertyWnd(); }) {
        return Figure::GetPropertyWnd();
    } else {
        return nullptr;
    }
}

}  // namespace tabledfigure

template <class Figure, class Record, class Base>
void TabledFigure<Figure, Record, Base>::FillProperties() {
    CPropertyWndBase* wnd = tabledfigure::WindowOf<Figure>();
    if (!wnd) return;
    PrepareWindow(*wnd);
    wnd->ClearItems();
    fields::AddRows(*wnd, Self(), Figure::GetFields(), nullptr, m_fieldRows);
    wnd->EndUpdate(*this);
}

template <class Figure, class Record, class Base>
CPropertyWndBase* TabledFigure<Figure, Record, Base>::ShowingWnd() const {
    CPropertyWndBase* wnd = tabledfigure::WindowOf<Figure>();
    return wnd && wnd->IsShowing(*this) ? wnd : nullptr;
}

template <class Figure, class Record, class Base>
void TabledFigure<Figure, Record, Base>::ApplyProperties() {
    if (ShowingWnd()) ApplyFieldRows();
}

template <class Figure, class Record, class Base>
void TabledFigure<Figure, Record, Base>::AddFieldRows(fields::TreeBuilder& tree) {
    fields::AddRows(tree, Self(), Figure::GetFields(), m_fieldRows);
}

template <class Figure, class Record, class Base>
void TabledFigure<Figure, Record, Base>::ApplyFieldRows() {
    fields::ApplyRows(Self(), Figure::GetFields(), m_fieldRows);
}

template <class Figure, class Record, class Base>
void TabledFigure<Figure, Record, Base>::RefreshFieldRows() {
    fields::RefreshRows(Self(), Figure::GetFields(), m_fieldRows);
}
