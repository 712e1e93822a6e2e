#pragma once
// The skin page's tool strip, in two parts the page switches between: the controls toolbar
// (template 133, toolbar 145, images from strip 226: the selection tool and the eleven control
// kinds) and the buttons toolbox (template 186, toolbar 184, strip 227: the selection tool and
// the button kinds), which scrolls by 4 pixels when it is lower than its buttons. Each is one
// vertical toolbar of check buttons with their texts beside the images; a button sends its
// command id up to the frame's command map like a menu item and shows the map's state (pressed
// tool, one-per-skin kinds disabled) through the map's update events. The tips come from the
// skin page's tables (SkinTools.h).
//
// Child windows the toolkit deletes. UI thread only.

#include <wx/panel.h>

#include <span>

class wxToolBar;
class wxScrollWinEvent;

class CSkinToolStripPart : public wxPanel {
public:
    static constexpr int kImageSize = 16;

    // Null when the toolbar's entries could not be read: the part stays without buttons.
    wxToolBar* GetToolBar() const { return m_toolBar; }

protected:
    // The toolbar's height: at least its tools' now (measuring them is dear), or the
    // rectangle's, for a strip that measures itself when it shows.
    enum class Height { Measured, Rectangle };
    // Makes the panel from the template at the rectangle, then the toolbar from the entries,
    // its images cut from the strip; false when the panel has no toolbar.
    bool Build(wxWindow* parent, const wxRect& rect, unsigned templateId, unsigned entriesId,
               unsigned bitmapId, std::span<const unsigned> texts, unsigned (*tip)(int),
               Height height);

    wxToolBar* m_toolBar = nullptr;
};

class CSkinToolbar : public CSkinToolStripPart {
public:
    // Throws bvwx::MissingResource without template 133.
    void Create(wxWindow* parent, const wxRect& rect);
};

class CSkinToolbox : public CSkinToolStripPart {
public:
    // Created hidden. Throws bvwx::MissingResource without template 186.
    void Create(wxWindow* parent, const wxRect& rect);

    // The range is how much taller the toolbar is than the toolbox; with a range the toolbar
    // leaves room for the scroll bar, else it fills the toolbox less a pixel on each side. The
    // position returns to 0. Runs each time the toolbox is shown.
    void UpdateScrollRange();
    int ScrollRange() const { return m_range; }
    int ScrollPosition() const { return m_position; }

private:
    void OnScroll(wxScrollWinEvent& event);

    int m_position = 0;
    int m_range = 0;
};
