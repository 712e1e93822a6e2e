#pragma once
// The value of one property row: converts between the value and the text the property grid
// shows and edits, and carries the named fields through which the grid's editor dialogs receive
// and return structured settings (a loading screen, an action, a font, a scene, a view).
//
// The four kinds below hold the common simple values: a number, a colour, a choice from a list
// and a text that may name an editor. Every kind keeps the record fields; their numeric fields
// start at 0, and an element sets those its row's editor reads before the row is shown.

#include "core/CFontInfo.h"
#include "platform/gfx/Geometry.h"

#include <string>
#include <vector>

class CComboBoxBase;

class CPropValue {
public:
    // Editor codes: what the button of a row of edit kind 4 opens. Only a string value is given
    // one; every other value has kNoEditor.
    static constexpr int kNoEditor = 0;
    static constexpr int kEditorPictureFile = 1;
    static constexpr int kEditorLoadingScreen = 2;
    static constexpr int kEditorAction = 3;
    static constexpr int kEditorFont = 4;
    static constexpr int kEditorNone = 5;
    static constexpr int kEditorScene = 6;
    static constexpr int kEditorSoundFile = 7;
    static constexpr int kEditorWebPageFile = 8;
    static constexpr int kEditorSceneOrNone = 9;
    static constexpr int kEditorView = 10;

    // Whether a click on the text part of an editor-button row shows the text in a read-only
    // edit box: for the file, action and scene editors; the others show nothing there.
    static bool ShowsTextOnClick(int editorCode);

    CPropValue() = default;
    CPropValue(const CPropValue&) = delete;
    CPropValue& operator=(const CPropValue&) = delete;
    virtual ~CPropValue() = default;

    // The number of an integer value, 0 for every other kind.
    virtual int GetInt() const { return 0; }
    // Sets the value from the text the grid's edit box or combo box gives; the base ignores it.
    virtual void SetText(const std::string& text);
    // Sets the colour of a colour value; the other kinds ignore it.
    virtual void SetColor(platform::gfx::Color color);
    // Fills the grid's in-place combo box with a choice value's choices; the others leave it.
    virtual void FillComboBox(CComboBoxBase& combo) const;
    // The colour of a colour value, 0 for every other kind.
    virtual platform::gfx::Color GetColor() const { return 0; }
    // The text the grid shows; empty in the base and for a colour.
    virtual std::string GetText() const { return {}; }

    int GetKind() const { return m_editorCode; }

    // Loading-screen editor.
    void SetWaitingImage(std::string path) { m_waitingImage = std::move(path); }
    std::string GetWaitingImage() const { return m_waitingImage; }
    void SetProgressBarX(int x) { m_progressBarX = x; }
    void SetProgressBarY(int y) { m_progressBarY = y; }
    void SetProgressBarWidth(int width) { m_progressBarWidth = width; }
    void SetProgressBarHeight(int height) { m_progressBarHeight = height; }
    int GetProgressBarX() const { return m_progressBarX; }
    int GetProgressBarY() const { return m_progressBarY; }
    int GetProgressBarWidth() const { return m_progressBarWidth; }
    int GetProgressBarHeight() const { return m_progressBarHeight; }
    void SetWaitingColor(platform::gfx::Color color) { m_waitingColor = color; }
    platform::gfx::Color GetWaitingColor() const { return m_waitingColor; }

    // Action editor; the path is also the scene pickers' image path and the view editor's
    // linked panorama.
    void SetActionKind(int kind) { m_actionKind = kind; }
    int GetActionKind() const { return m_actionKind; }
    void SetString(std::string path) { m_path = std::move(path); }
    std::string GetString() const { return m_path; }
    void SetHref(std::string href) { m_href = std::move(href); }
    std::string GetHref() const { return m_href; }
    void SetTargetKind(int kind) { m_targetKind = kind; }
    int GetTargetKind() const { return m_targetKind; }

    // Font dialog, and the font sample of a font row.
    void SetFont(const CFontInfo& font) { m_font = font; }
    CFontInfo GetFont() const { return m_font; }

    // View editor.
    void SetAngle(int degrees) { m_angle = degrees; }
    int GetAngle() const { return m_angle; }
    void SetMarkerX(int x) { m_markerX = x; }
    void SetMarkerY(int y) { m_markerY = y; }
    void SetMarkerImage(std::string path) { m_markerImage = std::move(path); }
    int GetMarkerX() const { return m_markerX; }
    int GetMarkerY() const { return m_markerY; }
    std::string GetMarkerImage() const { return m_markerImage; }

protected:
    explicit CPropValue(int editorCode) : m_editorCode(editorCode) {}

private:
    int m_editorCode = kNoEditor;
    std::string m_waitingImage;
    int m_progressBarX = 0;
    int m_progressBarY = 0;
    int m_progressBarWidth = 0;
    int m_progressBarHeight = 0;
    platform::gfx::Color m_waitingColor = 0;
    int m_actionKind = 0;
    std::string m_path;
    std::string m_href;
    int m_targetKind = 0;
    CFontInfo m_font;
    int m_angle = 0;
    int m_markerX = 0;
    int m_markerY = 0;
    std::string m_markerImage;
};

// An integer, edited as decimal text. A typed text is read as C reads a leading integer
// (white space, one sign, digits up to the first other character; none gives 0), saturating at
// the int range.
class CIntPropValue : public CPropValue {
public:
    explicit CIntPropValue(int number) : m_number(number) {}

    int GetInt() const override { return m_number; }
    void SetText(const std::string& text) override;
    std::string GetText() const override;

private:
    int m_number;
};

// A colour, shown as a swatch and chosen in the colour dialog; it shows no text. A text is read
// as a leading integer like CIntPropValue's, and every colour keeps only its three 8-bit
// channels (bits 24-31 are dropped), so no stored value reads as "no colour".
class CColorPropValue : public CPropValue {
public:
    explicit CColorPropValue(platform::gfx::Color color);

    void SetText(const std::string& text) override;
    void SetColor(platform::gfx::Color color) override;
    platform::gfx::Color GetColor() const override { return m_color; }

private:
    platform::gfx::Color m_color;
};

// A choice from a list of texts, edited in a combo box. The current text need not be one of the
// choices.
class CChoicePropValue : public CPropValue {
public:
    CChoicePropValue() = default;
    // The two texts are the choices, in that order (yes/no rows); the current text is empty.
    CChoicePropValue(std::string first, std::string second);

    void AddChoice(std::string text) { m_choices.push_back(std::move(text)); }
    void SetCurrent(std::string text) { m_current = std::move(text); }
    const std::vector<std::string>& GetChoices() const { return m_choices; }

    void SetText(const std::string& text) override { m_current = text; }
    std::string GetText() const override { return m_current; }
    // Empties the combo box, adds the choices in order and selects the first entry that begins
    // with the current text, ignoring case as the combo box's own search does: the search
    // starts at entry 1 and wraps to entry 0. An empty current text, or one that begins no
    // entry, selects nothing.
    void FillComboBox(CComboBoxBase& combo) const override;

private:
    std::string m_current;
    std::vector<std::string> m_choices;
};

// A text, edited in the grid's edit box or, with an editor code, by the editor that code names.
class CStringPropValue : public CPropValue {
public:
    // Plain text rows pass no editor code.
    explicit CStringPropValue(std::string text, int editorCode = kNoEditor)
        : CPropValue(editorCode),
          m_text(std::move(text)) {}

    void SetText(const std::string& text) override { m_text = text; }
    std::string GetText() const override { return m_text; }

private:
    std::string m_text;
};
