#pragma once
// The base of a figure outside the skin whose values are on one field table
// (model/property/FieldTable.h), as model/skin/TabledControl.h is for the skin controls: it
// keeps the rows its last fill made and fills, applies and refreshes them through the table's
// walks. Mixed in as TabledFigure<Figure, Record, Base>, so that the figure keeps its own type
// for the table's accessors, its own record (fields::NoRecord for one that writes none) and its
// own base. A figure defines:
//   static const FieldTable& GetFields();        its table, in row order
//   static CPropertyWndBase* GetPropertyWnd();   the window it fills, null while none is
//                                                registered (a figure without one, the
//                                                hotspot base, fills a tree of its kinds'
//                                                through AddFieldRows instead)
// What it does beyond its values it adds around the pieces below, in its own FillProperties or
// ApplyProperties. Its header declares the base an extern template, and its .cpp instantiates
// it from the member bodies in model/property/TabledFigureBodies.h, so that the base's code,
// and the field table's it calls, is compiled once per figure and reaches no other source.

#include "model/property/FieldTableDecl.h"
#include "model/property/ShownRows.h"

class CPropertyWndBase;

namespace fields {
class TreeBuilder;
}

namespace tabledfigure {
// The fill's hook, in a base every tabled figure shares virtually: a figure whose own base is
// tabled already (the compass, over the hotspot base) has one hook to override, not two.
class WindowHook {
protected:
    WindowHook() = default;
    WindowHook(const WindowHook&) = default;
    WindowHook& operator=(const WindowHook&) = default;
    virtual ~WindowHook() = default;

    // Called before the window is emptied for the fill (the tour-path page's figures name the
    // grid the window's edits go to).
    virtual void PrepareWindow(CPropertyWndBase&) {}
};
}  // namespace tabledfigure

template <class Figure, class Record, class Base>
class TabledFigure : public Base, protected virtual tabledfigure::WindowHook {
public:
    using FieldTable = fields::FieldTable<Figure, Record>;

    // Fills the figure's window (nothing while none is registered): PrepareWindow, then the
    // table's rows in its groups, or on the top level for a field of no group.
    void FillProperties() override;
    // While the window shows this figure: every field from its row, in table order.
    void ApplyProperties() override;

protected:
    using Base::Base;

    // The pieces. The figure's window while it shows this figure; null otherwise, and then the
    // rows are gone and nothing may be read.
    CPropertyWndBase* ShowingWnd() const;
    // The table's rows into a tree the figure fills with more (a hotspot's kind adds its own).
    void AddFieldRows(fields::TreeBuilder& tree);
    // Every field from its row, in table order; nothing before a fill.
    void ApplyFieldRows();
    // Every shown row gets the figure's value and read-only state again
    // (model/property/RowRefresh.h), for what an apply changed beside the row edited.
    void RefreshFieldRows();

private:
    Figure& Self() { return static_cast<Figure&>(*this); }
    const Figure& Self() const { return static_cast<const Figure&>(*this); }

    fields::ShownRows m_fieldRows;
};
