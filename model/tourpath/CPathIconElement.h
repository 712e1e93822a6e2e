#pragma once
// One tour path as the tour-path page's path list pane shows it: a full-width row, level with
// the path's row of keyframes in the frame grid, and the path's record in the editor (name,
// sound, AutoPlay and Loop, whether it is the tour's default path). The path's frames are not
// members: they are the frames of the project's frame list whose top equals the row's.
//
// Every row lives in the project's path list. Its creators place it at left 0, top = row index
// x row height, the pane's row width and the row height, and lock it. The row at top 0 is the
// slide-show path, named text 62553 in the editor. UI thread only.

#include "model/COlePicture.h"
#include "model/figure/CElement.h"
#include "model/property/TabledFigure.h"
#include "platform/gfx/Font.h"

#include <string>

class CPropertyWndBase;

class CPathIconElement : public TabledFigure<CPathIconElement, fields::NoRecord, CElement> {
public:
    // AutoPlay and Loop on, not the default path, unnamed, with the row font and the default
    // path mark (GIF 193) of the current language library.
    CPathIconElement();
    ~CPathIconElement() override;

    // Names a new path text 62562 followed by one more than the highest number that follows
    // that text at the start of another row's name (read as C reads a leading integer,
    // saturating at the int range, so the next number never overflows).
    void InitNew() override;
    std::string GetDisplayName() const override { return m_name; }
    // Reads the rows back while the window shows this row. A rename to an empty text, to the
    // slide-show name or to a name a row already has is refused: the name row shows the old
    // name again. An accepted rename refreshes the properties window's object names.
    void ApplyProperties() override;
    // The row's background (black while it is the selected path, else the button face inside
    // a 1-pixel margin), the grey line along its bottom, its name, the default-path mark at
    // its right end and the slide-show mark after the slide-show path's name.
    void Draw(platform::gfx::DrawContext& dc) override;

    std::string GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    // An absolute path, or empty for none.
    std::string GetSoundFile() const { return m_soundFile; }
    void SetSoundFile(std::string path) { m_soundFile = std::move(path); }
    bool IsAutoPlay() const { return m_autoPlay; }
    void SetAutoPlay(bool autoPlay) { m_autoPlay = autoPlay; }
    bool IsLoop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool IsDefault() const { return m_default; }
    void SetDefault(bool isDefault) { m_default = isDefault; }
    bool IsInSlideshowRow() const { return GetTop() == 0; }
    // True when a row of the project's path list, this one included, has exactly that name.
    bool IsNameTaken(const std::string& name) const;

    // The rows of the tour-path page's properties window, with no group: the name, read-only in
    // the slide-show row, which the row applies as a rename; the length, shown only; the sound;
    // AutoPlay and Loop.
    static const FieldTable& GetFields();
    // The first selected row of the path list pane; null when nothing is selected or the page
    // has no path list editor.
    static CPathIconElement* GetSelectedPath();
    // The tour-path page's properties window, registered by the page (not owned); null until
    // then.
    static void SetPropertyWnd(CPropertyWndBase* window);
    static CPropertyWndBase* GetPropertyWnd();

protected:
    // The path list's editor takes the window's edits.
    void PrepareWindow(CPropertyWndBase& wnd) override;

private:
    // The name row's apply: a refused name leaves the name as it was.
    void Rename(const std::string& typed);
    // The path's length in seconds: its last frame's time, 0 without frames.
    int GetLength() const;
    void DrawName(platform::gfx::DrawContext& dc, bool selected, int iconWidth) const;
    void DrawDefaultMark(platform::gfx::DrawContext& dc, bool selected);
    void DrawSlideshowMark(platform::gfx::DrawContext& dc, bool selected) const;

    bool m_default = false;
    platform::gfx::Font m_font;
    std::string m_name;
    std::string m_soundFile;
    bool m_autoPlay = true;
    bool m_loop = true;
    // The default-path mark as last drawn; Draw reloads it for the selection state.
    COlePicture m_icon;
};

extern template class TabledFigure<CPathIconElement, fields::NoRecord, CElement>;
