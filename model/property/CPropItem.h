#pragma once
// The rows of a properties window: an element shows its settings as a tree of top-level groups,
// optional sub-groups and value rows. CPropGroupItem is a row with children, CPropTextItem a row
// that shows and edits one CPropValue.
//
// Ownership: a text row owns its value. A group lists its children but does not own them once a
// properties window has taken the tree: the window (through CPropItemList) owns every row it was
// given and destroys each once at its next ClearItems. Until then a group keeps the rows added to
// it alive, so a tree that is never handed over leaks nothing. Elements keep plain pointers to
// the rows they read back; those stay valid while the element's tree is shown.
//
// Labels and descriptions are loaded from the current language library when set.

#include "platform/gfx/DrawContext.h"
#include "platform/gfx/Geometry.h"

#include <memory>
#include <string>
#include <vector>

class CPropGroupItem;
class CPropValue;

class CPropItem {
public:
    // Display kinds: how the value is painted.
    static constexpr int kDisplayText = 1;
    static constexpr int kDisplaySwatch = 2;
    static constexpr int kDisplayTextOrFont = 3;  // a font value shows a sample of its font
    // Edit kinds: what a click on the value does.
    static constexpr int kEditBox = 1;
    static constexpr int kEditComboBox = 2;
    static constexpr int kEditColorDialog = 3;
    static constexpr int kEditButton = 4;  // opens the editor of the value's editor code
    // Reset kinds: what the Delete key writes into a row of edit kind 4.
    static constexpr int kResetEmpty = 0;
    static constexpr int kResetDefaultImage = 1;  // the default-image text (62699)
    static constexpr int kResetDefaultText = 2;   // the default text (62746)

    enum class ReadOnly { No, Yes };

    CPropItem(const CPropItem&) = delete;
    CPropItem& operator=(const CPropItem&) = delete;
    virtual ~CPropItem();

    // Writes the text of the reset kind into the value and clears its path, web address,
    // action kind and target kind; returns the text written. A group has nothing to reset and
    // returns the empty text.
    virtual std::string ResetValue();
    virtual void SetParent(CPropGroupItem* parent) { m_parent = parent; }
    // Paints the plus or minus box of a group into the row's expander rectangle.
    virtual void DrawExpander(platform::gfx::DrawContext& dc,
                              const platform::gfx::Rect& rect) const;
    // Paints the value into the row's value rectangle. Leaves the draw state as it found it.
    virtual void DrawValue(platform::gfx::DrawContext& dc, const platform::gfx::Rect& rect) const;
    // The child at a 0-based index (null when there is none), and the number of children.
    virtual CPropItem* GetChild(int index) const = 0;
    virtual int GetChildCount() const = 0;
    virtual bool IsGroup() const = 0;

    // Filling.
    void SetDescription(unsigned stringId);
    void SetReadOnly() { m_readOnly = true; }
    void SetReadOnlyFlag(bool readOnly) { m_readOnly = readOnly; }
    void SetResetKind(int resetKind) { m_resetKind = resetKind; }

    // Reading back. GetInt, GetText, GetColor and SetInt need a value: calling them on a group
    // is a programmer error.
    CPropValue* GetValue() const { return m_value.get(); }
    int GetInt() const;
    std::string GetText() const;
    platform::gfx::Color GetColor() const;
    // Writes the number as decimal text through the value's SetText.
    void SetInt(int number);
    // Shows the other row's value and read-only state in place of its own, the other row then
    // holding the old value: a refresh makes a row afresh and keeps the row the grid and the
    // figure point at. Both are value rows of the same kinds.
    void TakeValueOf(CPropItem& fresh);

    // The grid's side.
    const std::string& GetLabel() const { return m_label; }
    const std::string& GetDescription() const { return m_description; }
    CPropGroupItem* GetParent() const { return m_parent; }
    bool IsHeader() const { return m_header; }
    bool IsVisible() const { return m_visible; }
    void Show() { m_visible = true; }
    bool IsExpanded() const { return m_expanded; }
    void SetExpanded(bool expanded) { m_expanded = expanded; }
    int GetDisplayKind() const { return m_displayKind; }
    int GetEditKind() const { return m_editKind; }
    bool IsReadOnly() const { return m_readOnly; }
    int GetResetKind() const { return m_resetKind; }

protected:
    // Groups: no value, no display or edit kind.
    CPropItem(unsigned labelId, bool header);
    // Value rows.
    CPropItem(unsigned labelId, std::unique_ptr<CPropValue> value, int displayKind, int editKind,
              ReadOnly readOnly);

private:
    int m_resetKind = kResetEmpty;
    bool m_expanded = false;
    std::string m_label;
    int m_displayKind = 0;
    int m_editKind = 0;
    bool m_header = false;
    bool m_readOnly = false;
    std::string m_description;
    bool m_visible = false;
    std::unique_ptr<CPropValue> m_value;
    CPropGroupItem* m_parent = nullptr;
};

// A row with children: a top-level category (a header, painted across the row on its own
// background) or a sub-group. A group that shows its children's values paints them, joined by
// commas, in its own value column when it is not a header.
class CPropGroupItem : public CPropItem {
public:
    enum class Kind { SubGroup, Header };
    enum class ChildValues { Hidden, Shown };

    CPropGroupItem(unsigned labelId, Kind kind, ChildValues childValues);
    ~CPropGroupItem() override;

    // Appends a row: a header group becomes visible, the row becomes visible and its parent
    // becomes this group. Returns the row, for the element to keep.
    template <class Row>
    Row* AddChild(std::unique_ptr<Row> row) {
        Row* added = row.get();
        Adopt(std::move(row));
        return added;
    }
    // Hands over the rows this group still keeps alive (those added since the last call); the
    // group goes on listing them. The properties window's row list calls it when it takes the
    // tree.
    std::vector<std::unique_ptr<CPropItem>> ReleaseChildren();

    bool ShowsChildValues() const { return m_childValues == ChildValues::Shown; }

    void DrawExpander(platform::gfx::DrawContext& dc,
                      const platform::gfx::Rect& rect) const override;
    void DrawValue(platform::gfx::DrawContext& dc, const platform::gfx::Rect& rect) const override;
    CPropItem* GetChild(int index) const override;
    int GetChildCount() const override { return static_cast<int>(m_children.size()); }
    bool IsGroup() const override { return true; }

private:
    void Adopt(std::unique_ptr<CPropItem> row);

    ChildValues m_childValues;
    std::vector<CPropItem*> m_children;
    std::vector<std::unique_ptr<CPropItem>> m_kept;
};

// A row that shows and edits one value, which it owns.
class CPropTextItem : public CPropItem {
public:
    // The value must not be null.
    CPropTextItem(unsigned labelId, std::unique_ptr<CPropValue> value, int displayKind,
                  int editKind, ReadOnly readOnly = ReadOnly::No);
    ~CPropTextItem() override;

    std::string ResetValue() override;
    void DrawValue(platform::gfx::DrawContext& dc, const platform::gfx::Rect& rect) const override;
    CPropItem* GetChild(int) const override { return nullptr; }
    int GetChildCount() const override { return 0; }
    bool IsGroup() const override { return false; }
};
