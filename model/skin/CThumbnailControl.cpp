/*
 * Draws the thumbnail strip's preview and ties its settings to property rows and record members
 * through one table. Draw clips the strip to the target, has MakeComposition supply a bitmap of
 * just that part, lets Compose paint it in the strip's own coordinates and copies the result back.
 * New values arrive through the table's setters; ApplyProperties then limits the thumbnail size
 * and calls LoadPicture, because Compose paints with the brush and pen made there and not with the
 * stored selection colour. Thumbnail positions are summed in 64 bits and narrowed to int only for
 * the drawing calls.
 */
#include "model/skin/CThumbnailControl.h"

#include "core/MessageBoxes.h"
#include "model/CElementServices.h"
#include "model/CElementVisitor.h"
#include "model/skin/CWindowControl.h"
#include "model/skin/TabledControlBodies.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

#include "document/skin/CThumbnailControlType.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <new>

namespace gfx = platform::gfx;
using gfx::Rect;
using proprows::LoadText;

namespace {

constexpr gfx::Color kDefaultBarColor = 0x808080;
// The layout takes this size off the strip; the drawing of the bars further down writes 16 and 17
// as plain numbers, so a change here has to be made there too.
constexpr int kScrollbarSize = 16;

// The built-in pictures of the scroll bar arrows, decoded once per language library.
const COlePicture& BuiltInPicture(unsigned id) {
    // Holding the library by shared pointer keeps it alive while its pictures are cached, so a new
    // library cannot turn up at the same address and pass for the old one.
    static std::shared_ptr<const platform::resources::ResourceLibrary> library;
    static std::map<unsigned, std::unique_ptr<COlePicture>> pictures;
    const auto current = platform::resources::CurrentResourceLibrary();
    // A change of library drops the whole cache, so a returned reference holds only until the next
    // call that finds another library; callers draw with it at once.
    if (current != library) {
        pictures.clear();
        library = current;
    }
    // The lookup adds an empty slot for a new id, which the test below then fills.
    std::unique_ptr<COlePicture>& picture = pictures[id];
    if (!picture) {
        picture = std::make_unique<COlePicture>();
        picture->LoadFromResource(id, "GIF");
    }
    return *picture;
}

// The thumb's offset along the bar: the viewer places it at 0.382 of the length, a factor held
// in single precision (0.381999999284744) and multiplied in extended precision, so a length of
// 1000 gives 378, not 379.
int ThumbOffset(int length) {
    const float factor = 0.382f;
    return static_cast<int>(static_cast<long double>(length) * factor - 3.0L);
}

// The first index k >= 0 of the items at start + k * step (step > 0) whose extent
// [position + low, position + high) may reach past the given edge; items before it lie wholly
// before the edge.
std::int64_t FirstReaching(std::int64_t start, std::int64_t step, std::int64_t high,
                           std::int64_t edge) {
    // With start 10, step 70, high 50 and edge 200 the distance is 140 and the result 2: item 2
    // covers 150 to 200 and just touches the edge. Rounding down can thus give one item too early,
    // never one too late; the caller's Overlaps test drops the extra one.
    const std::int64_t distance = edge - (start + high);
    if (distance < 0) return 0;
    return distance / step;
}

// A coordinate summed in 64 bits, held to what a drawing call takes: a hostile file may give a
// thumbnail box of 2147483647.
int Saturated(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

bool Overlaps(const Rect& visible, std::int64_t left, std::int64_t top, std::int64_t right,
              std::int64_t bottom) {
    // The comparisons are strict because right and bottom are exclusive: a box that ends at 40
    // shares no pixel with a visible part that starts at 40.
    return left < visible.right && right > visible.left && top < visible.bottom &&
           bottom > visible.top;
}

// The thumbnail's size sits in a sub-group of General; the mode and the captions have a
// header of their own after it.
const fields::RowGroup kSizeGroup{.label = res::kStrThumbnailSizeGroup,
                                  .description = res::kStrThumbnailSizeGroupDescription,
                                  .kind = fields::GroupKind::SubGroup};
const fields::RowGroup kBehaviorGroup{.label = res::kStrBehaviorGroup,
                                      .description = res::kStrBehaviorDescription,
                                      .kind = fields::GroupKind::Header};

}  // namespace

// The header declares this instantiation extern, so other sources that include it rely on the one
// made here, with the bodies from TabledControlBodies.h.
template class TabledControl<CThumbnailControl, CThumbnailControlType>;

// The brush and pen start with the same red as the table's initial SelectColor. SetInitialValues
// only stores that colour and does not rebuild them, so the two places have to change together.
CThumbnailControl::CThumbnailControl()
    : m_selectionBrush{0xFF0000, gfx::BrushStyle::Solid},
      m_selectionPen{0xFF0000, 0, gfx::PenStyle::Solid} {
    SetInitialValues();
    m_defaultThumbnail.LoadFromResource(res::kPlaceholderThumbnailGif, "GIF");
}

const CThumbnailControl::FieldTable& CThumbnailControl::GetFields() {
    using T = CThumbnailControl;
    using R = CThumbnailControlType;
    using fields::On;
    using fields::Stored;
    using Color = fields::ColorField<T, R>;
    using Number = fields::NumberField<T, R>;
    using Switch = fields::SwitchField<T, R>;
    // The entries stand in the order of the property rows, while recordPosition gives the member's
    // place in the stored record. SelectColor, for instance, is the second row but has position 3,
    // after the mouse-over and mouse-down colours. Moving a row must leave its recordPosition
    // alone, or the record's order changes with it.
    static const FieldTable fields = {
        Color{.value = On<&T::GetBackColor, &T::SetBackColor>{},
              .stored = Stored<&R::GetBackColor, &R::AddBackColor>{},
              .label = res::kStrThumbnailBackColorLabel,
              .description = res::kStrThumbnailBackColorDescription,
              .initial = [] { return gfx::Color{0x000000}; },
              .recordPosition = 0},
        Color{.value = On<&T::GetSelectColor, &T::SetSelectColor>{},
              .stored = Stored<&R::GetSelectColor, &R::AddSelectColor>{},
              .label = res::kStrThumbnailSelectColorLabel,
              .description = res::kStrThumbnailSelectColorDescription,
              .initial = [] { return gfx::Color{0xFF0000}; },
              .recordPosition = 3},
        Color{.value = On<&T::GetMOSelectColor, &T::SetMOSelectColor>{},
              .stored = Stored<&R::GetMOSelectColor, &R::AddMOSelectColor>{},
              .label = res::kStrThumbnailMOColorLabel,
              .description = res::kStrThumbnailMOColorDescription,
              .initial = [] { return gfx::Color{0x0000FF}; },
              .recordPosition = 1},
        Color{.value = On<&T::GetMDSelectColor, &T::SetMDSelectColor>{},
              .stored = Stored<&R::GetMDSelectColor, &R::AddMDSelectColor>{},
              .label = res::kStrThumbnailMDColorLabel,
              .description = res::kStrThumbnailMDColorDescription,
              .initial = [] { return gfx::Color{0x0000FF}; },
              .recordPosition = 2},
        Number{.value = On<&T::GetElementWidth, &T::SetElementWidth>{},
               .stored = Stored<&R::GetElementWidth, &R::AddElementWidth>{},
               .label = res::kStrThumbnailWidthLabel,
               .description = res::kStrThumbnailWidthDescription,
               .initial = 80,
               .recordPosition = 7,
               .group = &kSizeGroup},
        Number{.value = On<&T::GetElementHeight, &T::SetElementHeight>{},
               .stored = Stored<&R::GetElementHeight, &R::AddElementHeight>{},
               .label = res::kStrThumbnailHeightLabel,
               .description = res::kStrThumbnailHeightDescription,
               .initial = 50,
               .recordPosition = 8,
               .group = &kSizeGroup},
        Color{.value = On<&T::GetBorderColor, &T::SetBorderColor>{},
              .stored = Stored<&R::GetBorderColor, &R::AddBorderColor>{},
              .label = res::kStrThumbnailBorderColorLabel,
              .description = res::kStrThumbnailBorderColorDescription,
              .initial = [] { return gfx::Color{0x000000}; },
              .recordPosition = 6},
        Switch{.value = On<&T::GetLineMode, &T::SetLineMode>{},
               .stored = Stored<&R::GetLineMode, &R::AddLineMode>{},
               .label = res::kStrThumbnailModeLabel,
               .description = res::kStrThumbnailModeDescription,
               .onText = res::kStrThumbnailModeLine,
               .offText = res::kStrThumbnailModeGrid,
               .initial = true,
               .recordPosition = 4,
               .group = &kBehaviorGroup},
        Switch{.value = On<&T::GetSceneNameVisible, &T::SetSceneNameVisible>{},
               .stored = Stored<&R::GetSceneNameVisible, &R::AddSceneNameVisible>{},
               .label = res::kStrThumbnailCaptionLabel,
               .description = res::kStrThumbnailCaptionDescription,
               .onText = res::kStrYes,
               .offText = res::kStrNo,
               .initial = true,
               .recordPosition = 5,
               .group = &kBehaviorGroup},
        Color{.value = On<&T::GetSceneNameColor, &T::SetSceneNameColor>{},
              .stored = Stored<&R::GetSceneNameColor, &R::AddSceneNameColor>{},
              .label = res::kStrThumbnailCaptionColorLabel,
              .description = res::kStrThumbnailCaptionColorDescription,
              .initial = [] { return gfx::Color{0xFFFFFF}; },
              .recordPosition = 9,
              .group = &kBehaviorGroup},
    };
    return fields;
}

CThumbnailControl::~CThumbnailControl() = default;

// Has to run after each change of m_selectColor that should show, since the setter leaves the old
// brush and pen in place.
void CThumbnailControl::LoadPicture() {
    m_selectionBrush = {m_selectColor, gfx::BrushStyle::Solid};
    m_selectionPen = {m_selectColor, 0, gfx::PenStyle::Solid};
}

bool CThumbnailControl::Accept(CElementVisitor& visitor) {
    return visitor.VisitThumbnailControl(this);
}

std::string CThumbnailControl::GetDisplayName() const { return LoadText(res::kStrThumbnailName); }

// Only a failed allocation becomes an empty result, which Draw answers with the message box; other
// exceptions pass through.
std::optional<gfx::Bitmap> CThumbnailControl::MakeComposition(int width, int height) const {
    try {
        return gfx::Bitmap(width, height);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

void CThumbnailControl::Draw(gfx::DrawContext& dc) {
    if (GetWidth() <= 0 || GetHeight() <= 0) return;
    // The bitmap is sized by this intersection and not by the strip, so its cost is bounded by the
    // clip.
    const Rect visible = GetRect().Intersect(dc.GetClip());
    if (visible.IsEmpty()) return;
    std::optional<gfx::Bitmap> composition = MakeComposition(visible.Width(), visible.Height());
    if (!composition) {
        if (!m_outOfMemoryShown) {
            // Set before the box opens, so that a repaint arriving while it is open does not open
            // a second one.
            m_outOfMemoryShown = true;
            ShowOutOfMemory();
        }
        return;
    }
    // A bitmap was made, so a later shortage is reported again.
    m_outOfMemoryShown = false;
    {
        // The inner scope ends this context before the bitmap becomes the source of the copy
        // below.
        gfx::DrawContext memory(*composition);
        // The strip's top-left corner lands where it lies relative to the visible part.
        memory.SetOrigin({GetLeft() - visible.left, GetTop() - visible.top});
        // For a strip at (50, 30) whose visible part starts at (70, 40), the origin is (-20, -10)
        // and the visible part passed on starts at (20, 10), so the strip's point (20, 10) lands
        // on the bitmap's pixel (0, 0).
        Compose(memory, visible.Offset(-GetLeft(), -GetTop()));
    }
    dc.BitBlt({visible.left, visible.top}, *composition,
              {0, 0, composition->Width(), composition->Height()});
}

// Paints from back to front: frame and background, thumbnails, scroll bar, and the frame once
// more. The thumbnails use the brush, pen and font selected before the mode is looked at, so they
// must all be drawn before the scroll bar selects its own.
void CThumbnailControl::Compose(gfx::DrawContext& dc, const Rect& visible) const {
    const int w = GetWidth();
    const int h = GetHeight();
    // Stored sizes may be 0 or negative; from 1 up they can serve as divisor and keep each step
    // positive, so the loops below advance.
    const int ew = std::max(m_elementWidth, 1);
    const int eh = std::max(m_elementHeight, 1);

    dc.SetBackgroundMode(gfx::BackgroundMode::Transparent);
    DrawFrameRect(dc, m_borderColor, {0, 0, w, h});
    dc.FillRect({1, 1, w - 1, h - 1}, m_backColor);

    // Measured in the context's initial font, before the caption font is selected.
    const std::string caption = LoadText(res::kStrThumbnailCaption);
    const int captionWidth = dc.GetTextExtent(caption).width;

    dc.SetBrush(m_selectionBrush);
    dc.SetPen(m_selectionPen);
    dc.SetFont(CFontInfo().CreateFont(CFontInfo::Underline::Ignore));
    // Taken after SetFont, so it is the height in the caption font. Hidden captions count as 0 and
    // leave the box alone to decide what is visible.
    const int captionHeight = m_sceneNameVisible ? dc.GetTextExtent(caption).height : 0;
    const int captionLeft = (ew - captionWidth) / 2;
    // Where one thumbnail draws, relative to its box's top-left corner.
    const int low = std::min(0, captionLeft);
    // A caption wider than the box sticks out on both sides: with a box of 80 and a caption of
    // 100, captionLeft is -10, low is -10 and high is 90. Without this a thumbnail whose box is
    // out of view would lose the part of its caption that is in view.
    const int high = std::max(ew, m_sceneNameVisible ? captionLeft + captionWidth : ew);
    const std::int64_t bottom = std::int64_t{eh} + captionHeight;

    // Draws one thumbnail with its box at the given corner, or nothing when neither box nor
    // caption touches the visible part. The test uses the 64-bit sums, before they are clamped.
    auto thumbnail = [&](std::int64_t x64, std::int64_t y64) {
        if (!Overlaps(visible, x64 + low, y64, x64 + high, y64 + bottom)) return;
        const int x = Saturated(x64);
        const int y = Saturated(y64);
        const int right = Saturated(x64 + ew);
        const int lower = Saturated(y64 + eh);
        dc.Rectangle({x, y, right, lower});
        // The box was filled with the selection brush; the picture, inset by 2 on each side,
        // leaves a rim of that colour around it.
        m_defaultThumbnail.Draw(dc,
                                {Saturated(x64 + 2), Saturated(y64 + 2), Saturated(x64 + ew - 2),
                                 Saturated(y64 + eh - 2)},
                                0, 0, COlePicture::Stretch::Yes);
        if (m_sceneNameVisible) {
            dc.SetTextColor(m_sceneNameColor);
            dc.TextOut({Saturated(x64 + captionLeft), lower}, caption);
        }
    };

    // Looked up on each drawing, so the bar shows the window control's present colours and
    // picture.
    const CWindowControl& window = CurrentElementServices().GetWindowControl();
    COlePicture bar;
    if (m_lineMode) {
        const gfx::Color s = window.GetHScrollbarColor();
        int n = w / ew;
        if (n == 0) n = 1;
        // The count n serves only to share out the spare width. For a strip of 500 and boxes of
        // 80, n is 6 and the gap 20 / 7 = 2. When not even one box fits, the difference is
        // negative and the gap becomes 1.
        const int gap = std::max((w - n * ew) / (n + 1), 1);
        // Centres the box in the height above the scroll bar: (80 - 16 - 50) / 2 = 7 for the
        // initial box height in a strip 80 high. A box that is too high starts at 0. The
        // subtraction is done in 64 bits because a huge stored height would leave the int range.
        const int y =
            Saturated(std::max<std::int64_t>((std::int64_t{h} - kScrollbarSize - eh) / 2, 0));
        const std::int64_t step = std::int64_t{gap} + ew;
        if (y <= h) {
            // Starts at the first thumbnail that can be seen and stops at the visible right edge,
            // so a very wide strip costs no more than its visible part. It may go past n boxes:
            // with the 500 wide strip the seventh starts at 494 and is cut off.
            for (std::int64_t x = gap + FirstReaching(gap, step, high, visible.left) * step;
                 x <= w && x + low < visible.right; x += step)
                thumbnail(x, y);
        }
        // Painted after the thumbnails, so the bar covers those that reach into it; the arrows
        // then cover the bar's ends.
        dc.SetPen({s, 2, gfx::PenStyle::Solid});
        dc.SetBrush({s, gfx::BrushStyle::Solid});
        dc.Rectangle({2, h - 16, w - 2, h - 1});
        BuiltInPicture(res::kScrollLeftGif)
            .Draw(dc, {1, h - 16, 17, h - 1}, 0, 0, COlePicture::Stretch::Yes);
        BuiltInPicture(res::kScrollRightGif)
            .Draw(dc, {w - 16, h - 16, w - 1, h - 1}, 0, 0, COlePicture::Stretch::Yes);
        bar.LoadFileOrColor(window.GetHScrollbarImage(), kDefaultBarColor);
        if (bar.IsValid()) {
            // A width of 100 gives 38.2 - 3, cut to 35, so the thumb spans 35 to 54. Its picture
            // is inset by 1 to leave the raised edge visible; without a valid picture neither is
            // drawn.
            const int left = ThumbOffset(w);
            const Rect thumb{left, h - 17, left + 19, h - 1};
            dc.DrawEdge(thumb, gfx::edge::kRaised, gfx::edge::kRect);
            bar.Draw(dc, {thumb.left + 1, thumb.top + 1, thumb.right - 1, thumb.bottom - 1}, 0, 0,
                     COlePicture::Stretch::Yes);
        }
    } else {
        const gfx::Color s = window.GetVScrollbarColor();
        int columns = (w - kScrollbarSize) / ew;
        if (columns == 0) columns = 1;
        const int gap = std::max((w - columns * ew - kScrollbarSize) / (columns + 1), 1);
        const std::int64_t step = std::int64_t{gap} + ew;
        // Rows are 20 apart whether captions show or not, and a caption is drawn inside that
        // space. With a height of 50 the rows start at 10, 80 and 150.
        const std::int64_t rowStep = std::int64_t{eh} + 20;
        // A row starts at x = gap and goes on while x < W; the first box of a row is drawn
        // even when gap reaches W, except in the first row, which is then skipped.
        const std::int64_t firstRow = gap >= w ? 1 : 0;
        for (std::int64_t y =
                 10 + std::max(firstRow, FirstReaching(10, rowStep, bottom, visible.top)) * rowStep;
             y <= h && y < visible.bottom; y += rowStep) {
            thumbnail(gap, y);
            // Starts at index 1 at the earliest, because the row's first box has just been drawn;
            // from 0 it would be drawn twice.
            for (std::int64_t x =
                     gap +
                     std::max<std::int64_t>(1, FirstReaching(gap, step, high, visible.left)) * step;
                 x < w && x + low < visible.right; x += step)
                thumbnail(x, y);
        }
        dc.SetBrush({s, gfx::BrushStyle::Solid});
        dc.SetPen({s, 2, gfx::PenStyle::Solid});
        dc.Rectangle({w - 16, 2, w - 1, h - 2});
        BuiltInPicture(res::kScrollUpGif)
            .Draw(dc, {w - 16, 1, w - 1, 17}, 0, 0, COlePicture::Stretch::Yes);
        BuiltInPicture(res::kScrollDownGif)
            .Draw(dc, {w - 16, h - 17, w, h - 2}, 0, 0, COlePicture::Stretch::Yes);
        bar.LoadFileOrColor(window.GetVScrollbarImage(), kDefaultBarColor);
        if (bar.IsValid()) {
            // A height of 80 gives 30.56 - 3, cut to 27, so the thumb spans 27 to 46.
            const int top = ThumbOffset(h);
            const Rect thumb{w - 17, top, w - 1, top + 19};
            dc.DrawEdge(thumb, gfx::edge::kRaised, gfx::edge::kRect);
            bar.Draw(dc, {thumb.left + 1, thumb.top + 1, thumb.right - 1, thumb.bottom - 1}, 0, 0,
                     COlePicture::Stretch::Yes);
        }
    }
    // Drawn again because thumbnails and bar parts may have painted over it: the down arrow, for
    // one, reaches to w and so covers the right border's column.
    DrawFrameRect(dc, m_borderColor, {0, 0, w, h});
}

// Does nothing unless a property window is showing this control. The placement rows go first,
// since the limits below use the strip's new width and height, and the field rows come before the
// test of m_lineMode, so a mode just chosen decides which limits hold.
void CThumbnailControl::ApplyProperties() {
    if (!ShowingWnd()) return;
    ApplyPlacementRows();
    ApplyFieldRows();
    m_elementWidth = std::max(m_elementWidth, 20);
    m_elementHeight = std::max(m_elementHeight, 20);
    if (m_lineMode) {
        m_elementWidth = std::min(m_elementWidth, 300);
        // Applied after the minimum, so it has the last word: a strip 30 high leaves 30 - 16 = 14,
        // below the minimum of 20.
        m_elementHeight = std::min(m_elementHeight, GetHeight() - kScrollbarSize);
    } else {
        m_elementWidth = std::min(m_elementWidth, GetWidth());
        m_elementHeight = std::min(m_elementHeight, 300);
    }
    // Comes last to turn a newly chosen selection colour into the brush and pen.
    LoadPicture();
}
