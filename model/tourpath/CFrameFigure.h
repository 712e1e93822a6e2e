#pragma once
// One keyframe of a tour path: a view (scene, pan, tilt, field of view) at a whole second of
// the path, drawn as a node on the tour-path page's frame grid. The frame knows its path and
// its time only through its position: its top is its path's row (GridGeometry.h), its left
// edge its time. Row 0 belongs to the slide-show path, whose frames the page rebuilds and
// locks; they do not follow drags and their view rows are read-only.
//
// All frames of all paths live in the project's frame list together with the time marker,
// which every walk over that list skips (CElementServices::GetTimeMarker); the list holds
// nothing else.
//
// With thumbnails shown (a class-wide flag) a frame draws the hidden viewer's rendering of its
// view inside its box. The rendering is cached per frame and renewed only when the view
// changed or the page invalidated it, since each rendering loads the row's whole path into the
// hidden viewer. UI thread only.

#include "model/figure/CElement.h"
#include "model/property/TabledFigure.h"
#include "platform/gfx/Bitmap.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CPropertyWndBase;

class CFrameFigure : public TabledFigure<CFrameFigure, fields::NoRecord, CElement> {
public:
    // The node's colours: the band to a next frame of the same scene and of another scene, and
    // the box of a selected frame.
    static constexpr platform::gfx::Color kSameSceneColor = 0xF2E2DA;
    static constexpr platform::gfx::Color kSceneChangeColor = 0xFAFADA;
    static constexpr platform::gfx::Color kSelectedBoxColor = 0xFFFF00;

    // Unlocked, no thumbnail cached; the creator sets the scene file, the view and the
    // direction.
    CFrameFigure(int left, int top, int width, int height);
    ~CFrameFigure() override;

    // Text 62556 followed by the frame's number in its row, counted from 1 in order of left
    // edges; 0 when no frame of the row stands at this frame's left (a frame not yet listed).
    std::string GetDisplayName() const override;
    // The left edge snaps to the nearest time step.
    void OnMoveEnd() override;
    // Horizontal only and never left of 0; nothing in the slide-show row or when locked. The
    // frame snaps when the drag ends.
    void MoveBy(int dx, int dy) override;
    // A copy of the scene file, view and direction, of this frame's size, at (x, y) rounded
    // down to its column and row; unlocked, no thumbnail cached.
    std::unique_ptr<CFigure> CloneAt(int x, int y) const override;
    // Only the left edge follows, whether locked or not; OnBoundsChanged is not called.
    void SetBounds(int left, int top, int width, int height) override;
    // The band and arrow to the next frame of the row, the box (cyan while selected, with the
    // brush the context holds) and, with thumbnails shown and the frame in the timeline's
    // visible range, the thumbnail inside the box.
    void Draw(platform::gfx::DrawContext& dc) override;

    void SetSceneFile(std::string path) { m_sceneFile = std::move(path); }
    std::string GetSceneFile() const { return m_sceneFile; }
    // Angles are whole degrees: a value is truncated toward zero, NaN becomes 0 and values
    // beyond the int range saturate (file input is untrusted).
    void SetPan(float degrees);
    void SetTilt(float degrees);
    void SetFov(float degrees);
    float GetPan() const { return static_cast<float>(m_pan); }
    float GetTilt() const { return static_cast<float>(m_tilt); }
    float GetFov() const { return static_cast<float>(m_fov); }
    // True: the path player turns the pan toward increasing angles on the way to the next
    // keyframe; false: toward decreasing angles.
    void SetDirection(bool increasing) { m_direction = increasing; }
    bool GetDirection() const { return m_direction; }

    // The second of the path the frame stands at: left / time step + 1.
    int GetTime() const;
    bool IsInSlideshowRow() const { return GetTop() == 0; }
    // Whether the frame grid's editor has this frame selected; false without an editor.
    bool IsSelected() const;
    // The next node of the row: among the other frames of the row, the one with the smallest
    // left edge greater than this frame's, the first in list order on equal edges; null when
    // there is none.
    CFrameFigure* GetNextFrame() const;
    // While one lives, GetNextFrame answers from a table of every row made once at its
    // creation, where each answer would otherwise walk the whole frame list: a repaint asks
    // it of every frame, and a slide show of thousands of scenes made repaints quadratic. For
    // one pass over frames that do not move meanwhile (a repaint). One at a time.
    class NextFrameTable {
    public:
        NextFrameTable();
        ~NextFrameTable();
        NextFrameTable(const NextFrameTable&) = delete;
        NextFrameTable& operator=(const NextFrameTable&) = delete;
    };
    // False when another frame of the row has its left edge at x.
    bool IsPositionFree(int x) const;
    // The next Draw with thumbnails shown renders a new thumbnail.
    void InvalidateThumbnail() { m_thumbnailValid = false; }

    // The frames of the project's frame list whose top is rowTop, in list order, the time
    // marker skipped.
    static std::vector<CFrameFigure*> GetRowFrames(int rowTop);
    // The display name of a row's frame of the number (its place in the row, from 1).
    static std::string DisplayNameOf(int number);
    // The multiple of the time step nearest to x; exactly half way goes to the lower one.
    static int SnapToTimeStep(int x);
    // Whether frames draw thumbnails; off at start. The zoom settings set it.
    static void SetShowThumbnails(bool show);
    static bool GetShowThumbnails();
    // The rows of the tour-path page's properties window, with no group: the path, name and
    // scene, shown only; the time; the view, named as a flat picture's position and zoom when
    // the scene is one; the direction. The slide-show row's frames show the time and the view
    // read-only, and a flat picture's the direction too. An apply takes the view as typed; a
    // time moves the frame to that second when it is above 0, its left edge stays in the int
    // range and no other frame of the row stands there, and widens the timeline to it; any
    // other time changes nothing.
    static const FieldTable& GetFields();
    // The tour-path page's properties window, registered by the page (not owned); null until
    // then.
    static void SetPropertyWnd(CPropertyWndBase* window);
    static CPropertyWndBase* GetPropertyWnd();

protected:
    // The frame grid's editor takes the window's edits.
    void PrepareWindow(CPropertyWndBase& wnd) override;

private:
    // The time row's apply.
    void MoveToTime(int time);

    void DrawConnector(platform::gfx::DrawContext& dc, const CFrameFigure& next,
                       platform::gfx::Color color) const;
    void DrawSameSceneConnector(platform::gfx::DrawContext& dc, const CFrameFigure& next) const {
        DrawConnector(dc, next, kSameSceneColor);
    }
    void DrawSceneChangeConnector(platform::gfx::DrawContext& dc, const CFrameFigure& next) const {
        DrawConnector(dc, next, kSceneChangeColor);
    }
    void DrawThumbnail(platform::gfx::DrawContext& dc);
    bool IsThumbnailCurrent() const;

    // The thumbnail cache: the rendering and the view it shows (-1000: none).
    bool m_thumbnailValid = false;
    int m_cachedPan = kNoCachedView;
    int m_cachedTilt = kNoCachedView;
    int m_cachedFov = kNoCachedView;
    std::optional<platform::gfx::Bitmap> m_thumbnail;

    std::string m_sceneFile;
    bool m_direction = true;
    int m_pan = 0;
    int m_tilt = 0;
    int m_fov = 0;

    static constexpr int kNoCachedView = -1000;
};

extern template class TabledFigure<CFrameFigure, fields::NoRecord, CElement>;
