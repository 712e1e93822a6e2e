/*
 * Implements the template base of the skin controls by walking each control's field table.
 * FillProperties builds the rows and remembers both their pointers and the table they came from;
 * the apply and refresh members later use the same pair. ShowingWnd decides whether those rows may
 * still be read. Creating, cloning and exporting choose their path at compile time from what the
 * control and its record define, so a control without an optional constant or method still
 * compiles.
 */
#pragma once
// The member bodies of TabledControl (model/skin/TabledControl.h), for the skin controls' .cpp
// files, which instantiate their base: the bodies call the field table's walks, which no
// control header carries.

#include "model/figure/ElementExport.h"
#include "model/property/FieldTable.h"
#include "model/property/RowRefresh.h"
#include "model/skin/TabledControl.h"

#include <memory>
#include <string>

template <class Control, class Record, SkinNumbering kNumbering, class Base>
void TabledControl<Control, Record, kNumbering, Base>::SetInitialValues() {
    fields::SetInitialValues(Self(), Control::GetFields());
}

template <class Control, class Record, SkinNumbering kNumbering, class Base>
std::unique_ptr<CPropGroupItem> TabledControl<Control, Record, kNumbering, Base>::MakePlacement(
    skinrows::PlacementRows& rows) const {
    // The branch not chosen is discarded at instantiation, so a control without
    // kPositionDescription never has to name one. Locks is virtual, and both branches pass on its
    // answer.
    if constexpr (requires { Control::kPositionDescription; }) {
        return skinrows::MakePlacementGroup(*this, Control::kPositionDescription,
                                            Control::kSizeDescription, Locks(), rows);
    } else {
        return skinrows::MakeSizePlacementGroup(*this, Control::kSizeDescription, Locks(), rows);
    }
}

template <class Control, class Record, SkinNumbering kNumbering, class Base>
void TabledControl<Control, Record, kNumbering, Base>::FillProperties() {
    CPropertyWndBase* wnd = CSkinControl::GetPropertyWnd();
    if (!wnd) return;
    wnd->ClearItems();
    // The old pointers are dropped along with the items of the window. A header with only the size
    // group then leaves x and y null instead of pointing at earlier rows.
    m_placementRows = {};
    wnd->AddItem(MakePlacement(m_placementRows));
    // RowFields is virtual and may answer with another table later, so the one used here is kept:
    // m_fieldRows only matches the table it was filled from.
    m_rowFields = &RowFields();
    fields::AddRows(*wnd, Self(), *m_rowFields, &GeneralGroup(), m_fieldRows);
    wnd->EndUpdate(*this);
}

template <class Control, class Record, SkinNumbering kNumbering, class Base>
CPropertyWndBase* TabledControl<Control, Record, kNumbering, Base>::ShowingWnd() const {
    CPropertyWndBase* wnd = CSkinControl::GetPropertyWnd();
    // A window that shows something else no longer holds this control's rows, and without a
    // remembered table FillProperties has not built any.
    if (!wnd || !wnd->IsShowing(*this) || !m_rowFields) return nullptr;
    return wnd;
}

template <class Control, class Record, SkinNumbering kNumbering, class Base>
void TabledControl<Control, Record, kNumbering, Base>::ApplyPlacementRows() {
    skinrows::ApplyPlacement(*this, m_placementRows);
}

template <class Control, class Record, SkinNumbering kNumbering, class Base>
void TabledControl<Control, Record, kNumbering, Base>::ApplyFieldRows() {
    if (m_rowFields) fields::ApplyRows(Self(), *m_rowFields, m_fieldRows);
}

template <class Control, class Record, SkinNumbering kNumbering, class Base>
void TabledControl<Control, Record, kNumbering, Base>::ApplyProperties() {
    if (!ShowingWnd()) return;
    ApplyPlacementRows();
    ApplyFieldRows();
    // Comes last, so that the picture is loaded with the field values that were just applied.
    this->LoadPicture();
}

template <class Control, class Record, SkinNumbering kNumbering, class Base>
void TabledControl<Control, Record, kNumbering, Base>::RefreshFieldRows() {
    if (m_rowFields) fields::RefreshRows(Self(), *m_rowFields, m_fieldRows);
}

template <class Control, class Record, SkinNumbering kNumbering, class Base>
void TabledControl<Control, Record, kNumbering, Base>::TakeSize(int width, int height,
                                                                CPropertyWndBase& wnd,
                                                                SizeRows sizeRows) {
    // Needs the size rows to exist, as both pointers are used unchecked; call it only while
    // ShowingWnd gives a window. Control and rows get the same numbers, so a later
    // ApplyPlacementRows writes this size back and not the previous one.
    this->SetWidth(width);
    this->SetHeight(height);
    m_placementRows.height->SetInt(height);
    if (sizeRows == SizeRows::ReadOnly) m_placementRows.height->SetReadOnly();
    m_placementRows.width->SetInt(width);
    if (sizeRows == SizeRows::ReadOnly) m_placementRows.width->SetReadOnly();
    wnd.RedrawGrid();
}

template <class Control, class Record, SkinNumbering kNumbering, class Base>
std::unique_ptr<CFigure> TabledControl<Control, Record, kNumbering, Base>::CreateAt(int x,
                                                                                    int y) const {
    // Only the width is tested, so a control that defines kDefaultWidth must define kDefaultHeight
    // too.
    if constexpr (requires { Control::kDefaultWidth; }) {
        auto control = std::make_unique<Control>();
        control->SetBounds(x, y, Control::kDefaultWidth, Control::kDefaultHeight);
        return control;
    } else {
        return Base::CreateAt(x, y);
    }
}

template <class Control, class Record, SkinNumbering kNumbering, class Base>
std::unique_ptr<CFigure> TabledControl<Control, Record, kNumbering, Base>::CloneAt(int x,
                                                                                   int y) const {
    if constexpr (kNumbering == SkinNumbering::Serial) {
        auto copy = std::make_unique<Control>();
        // The copy takes its own serial first; CopyValues then replaces the field values InitNew
        // gave it.
        copy->InitNew();
        copy->SetBounds(x, y, this->GetWidth(), this->GetHeight());
        fields::CopyValues(Self(), *copy, Control::GetFields());
        return copy;
    } else {
        return Base::CloneAt(x, y);
    }
}

template <class Control, class Record, SkinNumbering kNumbering, class Base>
CSkinElementType TabledControl<Control, Record, kNumbering, Base>::ExportSkinElement(
    const std::string& documentPath) const {
    Record record;
    // Only AddPosition is tested, yet AddSize is called as well: a record that offers the first
    // must offer both.
    if constexpr (requires(Record & r, CLocationType & p) { r.AddPosition(p); }) {
        CLocationType position = MakePosition(this->GetLeft(), this->GetTop());
        record.AddPosition(position);
        CSizeType size = MakeSize(this->GetWidth(), this->GetHeight());
        record.AddSize(size);
    }
    fields::WriteRecord(Self(), record, Control::GetFields(), documentPath);
    // kAddToSkinElement is a pointer to a member function, which lets this one body put any record
    // type into the same element type.
    CSkinElementType element;
    (element.*Control::kAddToSkinElement)(record);
    return element;
}
