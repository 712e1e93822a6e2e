#pragma once
// The base of every skin control: what each would otherwise write alike, done from the
// control's field table (model/property/FieldTable.h) through its walks. Mixed in as
// TabledControl<Control, Record, Numbering, Base>, so that the control keeps its own type for
// the table's accessors, its own record and, for the window control and the text areas, its own
// base. A control defines, besides its getters and setters:
//   static const FieldTable& GetFields();       the table, in row order
//   kPositionDescription, kSizeDescription      the placement header's two descriptions (no
//                                               position one: the header holds only the size)
//   kDefaultWidth, kDefaultHeight               a new control's size (none: CreateAt is null)
//   kAddToSkinElement                           the skin element's AddX for its record
// and calls SetInitialValues in its constructor (the window control, whose InitNew gives its
// values, does not). What it does beyond the table it adds by overriding the hooks below, or
// FillProperties and ApplyProperties around the pieces they are made of. Each control's header
// declares its base an extern template, and its .cpp instantiates it from the member bodies in
// model/skin/TabledControlBodies.h, so the base's code, and the field table's it calls, is
// compiled once per control and reaches no other source.
//
// Controls numbered by a serial counter (SkinNumbering::Serial) share the counter of their
// kind: InitNew takes the next number (TakeNextSerial), the readers set the counter back to 0
// before they load, and a pasted control is a numbered copy.

#include "model/CPropertyWndBase.h"
#include "model/property/CPropItem.h"
#include "model/property/FieldTableDecl.h"
#include "model/property/ShownRows.h"
#include "model/skin/CSkinControl.h"
#include "model/skin/ControlRows.h"

#include "document/skin/CSkinElementType.h"

#include <memory>
#include <string>
#include <vector>

enum class SkinNumbering { None, Serial };

template <class Control, class Record, SkinNumbering kNumbering = SkinNumbering::None,
          class Base = CSkinControl>
class TabledControl : public Base {
public:
    using FieldTable = fields::FieldTable<Control, Record>;

    // Fills the skin controls' window: the placement header, then the rows of the fields the
    // control shows in the General header, its sub-groups and the headers after it.
    void FillProperties() override;
    // While the window shows this control: the placement rows, the fields' rows in table order,
    // then LoadPicture.
    void ApplyProperties() override;
    // A new control with the constructor's values and the default size at the point; null for a
    // control without a default size.
    std::unique_ptr<CFigure> CreateAt(int x, int y) const override;
    // A numbered control: a new one numbered by InitNew, of this one's size at the point, with
    // every field's value (its picture is loaded by the paste); any other: null.
    std::unique_ptr<CFigure> CloneAt(int x, int y) const override;
    // The record: Position and Size (Height first) where it has them, then the fields in record
    // order, added to a new skin element.
    CSkinElementType ExportSkinElement(const std::string& documentPath) const override;

    static void ResetSerialCounter() requires(kNumbering == SkinNumbering::Serial) {
        s_serialCounter = 0;
    }
    // The counter, for a failed load to put back what it reset.
    static int GetSerialCounter() requires(kNumbering == SkinNumbering::Serial) {
        return s_serialCounter;
    }
    static void SetSerialCounter(int counter) requires(kNumbering == SkinNumbering::Serial) {
        s_serialCounter = counter;
    }
    // 0 until InitNew numbered the control.
    int GetSerial() const requires(kNumbering == SkinNumbering::Serial) { return m_serial; }

protected:
    using Base::Base;

    // Gives every field its initial value.
    void SetInitialValues();
    void TakeNextSerial() requires(kNumbering == SkinNumbering::Serial) {
        m_serial = ++s_serialCounter;
    }
    // The text of the name id followed directly by the serial.
    std::string SerialName(unsigned nameId) const requires(kNumbering == SkinNumbering::Serial) {
        return proprows::LoadText(nameId) + std::to_string(m_serial);
    }

    // The hooks FillProperties calls. The placement rows are read-only while the control is
    // locked; the placement header is the position and size groups with the control's two
    // descriptions; the rows are the table's, in the General header.
    virtual skinrows::PlacementLocks Locks() const { return skinrows::LocksOf(*this); }
    virtual std::unique_ptr<CPropGroupItem> MakePlacement(skinrows::PlacementRows& rows) const;
    virtual const FieldTable& RowFields() const { return Control::GetFields(); }
    virtual const fields::RowGroup& GeneralGroup() const { return fields::kGeneral; }

    // The pieces of ApplyProperties. The window, while it shows this control; null otherwise,
    // and then the rows are gone and nothing may be read.
    CPropertyWndBase* ShowingWnd() const;
    // SetLeft, SetTop, SetWidth and SetHeight from the placement rows.
    void ApplyPlacementRows();
    // Every field from its row, in table order.
    void ApplyFieldRows();
    const skinrows::PlacementRows& PlacementRows() const { return m_placementRows; }
    // Every shown field row gets the control's value and read-only state again
    // (model/property/RowRefresh.h), for what an apply changed beside the row edited.
    void RefreshFieldRows();
    // Whether the size rows may still be typed into once a picture gave the control its size.
    enum class SizeRows { Editable, ReadOnly };
    // Gives the control a size its picture brought and shows it in the size rows at once: the
    // height row, then the width row, each made read-only when asked before the grid is
    // redrawn, so that the redrawn rows show what they accept.
    void TakeSize(int width, int height, CPropertyWndBase& wnd,
                  SizeRows sizeRows = SizeRows::Editable);

private:
    Control& Self() { return static_cast<Control&>(*this); }
    const Control& Self() const { return static_cast<const Control&>(*this); }

    inline static int s_serialCounter = 0;
    int m_serial = 0;
    skinrows::PlacementRows m_placementRows;
    // The table the shown rows were made from, and its rows in its order.
    const FieldTable* m_rowFields = nullptr;
    fields::ShownRows m_fieldRows;
};
