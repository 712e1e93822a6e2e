#pragma once
// The direction dialog (template 103): a background picture with a marker picture on it and a
// 90-degree sector around the marker that turns to follow the mouse while the left button is
// held. The compass's view editor embeds it as a child to set the compass's direction and reads
// the angle back. Pictures larger than the dialog scroll with the dialog's two scroll bars; the
// picture, marker and sector are drawn on a surface beside them. The rules are
// CDirectionRules'. UI thread only.

#include "editor/common/DirectionRules.h"
#include "model/COlePicture.h"
#include "platform/ui/Surface.h"

#include <wx/panel.h>

#include <memory>
#include <string>

class wxScrollBar;
class wxScrollEvent;

class CDirectionDlg : public wxPanel, private platform::ui::SurfaceClient {
public:
    // Paths are Windows-form; the marker's top-left corner in background pixels; the angle in
    // degrees.
    CDirectionDlg(std::string backgroundPath, std::string markerPath, int markerX, int markerY,
                  float angle);
    CDirectionDlg() = default;
    ~CDirectionDlg() override;

    // Creates the panel from template 103 as a child of the parent at the rectangle, loads the
    // pictures (by content; one that does not load stays empty), lays them out and shows the
    // surface and the bars that are needed. Throws bvwx::MissingResource without the template.
    void Create(wxWindow* parent, const wxRect& rect);

    float GetAngle() const { return m_rules.GetAngle(); }
    const CDirectionRules& GetRules() const { return m_rules; }
    platform::ui::Surface* GetSurface() const { return m_surface.get(); }
    wxScrollBar* GetScrollBar(bool horizontal) const { return horizontal ? m_hBar : m_vBar; }
    // The sector's centre at the last paint.
    platform::gfx::Point GetCentre() const { return m_centre; }
    // Repaints now.
    void Repaint();

private:
    void LayOutPictures();
    void OnScroll(wxScrollEvent& event);
    platform::gfx::Size MarkerSize() const;

    // SurfaceClient.
    void OnPaint(platform::ui::Surface&) override { Repaint(); }
    void OnLButtonDown(const platform::ui::MouseEvent& e) override;
    void OnLButtonUp(const platform::ui::MouseEvent& e) override;
    void OnMouseMove(const platform::ui::MouseEvent& e) override;

    std::string m_backgroundPath;
    std::string m_markerPath;
    COlePicture m_background;
    COlePicture m_marker;
    CDirectionRules m_rules;
    platform::gfx::Point m_centre;
    bool m_dragging = false;
    std::unique_ptr<platform::ui::Surface> m_surface;
    wxScrollBar* m_hBar = nullptr;
    wxScrollBar* m_vBar = nullptr;
};
