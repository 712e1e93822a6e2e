// The repaint a drag on the skin page causes: the snapshot of an 800 x 600 skin holding one
// control of each kind, 30 buttons, 30 labels and 10 images, made as the program makes them
// (the skin surface over the project's skin controls, the application's element services),
// against the same fills, frames and texts drawn straight on a draw context in the same run. The
// "vs_direct" counter is the snapshot's time over the straight drawing's; it should stay at 2 or
// below.

#include "app/CAppElementServices.h"
#include "core/CProgramSettings.h"
#include "editor/pages/skin/CSkinSurface.h"
#include "model/figure/CDrawingTools.h"
#include "model/skin/CAgentInfoControl.h"
#include "model/skin/CButtonControl.h"
#include "model/skin/CComboboxControl.h"
#include "model/skin/CImageControl.h"
#include "model/skin/CLabelControl.h"
#include "model/skin/CListboxControl.h"
#include "model/skin/CMapControl.h"
#include "model/skin/CSceneDescriptionControl.h"
#include "model/skin/CStatusbarControl.h"
#include "model/skin/CTextLinkControl.h"
#include "model/skin/CThumbnailControl.h"
#include "model/skin/CViewerControl.h"
#include "model/skin/CWindowControl.h"
#include "platform/fs/Path.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DrawContext.h"
#include "platform/resources/ResourceLibrary.h"
#include "project/CProject.h"
#include "resources/ResourceIds.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace gfx = platform::gfx;
using platform::resources::LoadString;

// Builds one skin in two parallel forms and times the drawing of each. BenchSkin's constructor
// puts real controls into the project's skin list and, for each of them, appends one or more
// Straight records that imitate what it draws. BM_SkinSnapshot then alternates between the
// surface's snapshot of the controls and DrawStraight's pass over the records. The ratio only
// means something while both forms describe the same picture, so a control added or moved in one
// must change in the other too.
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr gfx::Color kGrey = 0xC8D0D4;
constexpr gfx::Color kWhite = 0xFFFFFF;

// Must run before a BenchSkin is built, because its constructor already loads names and captions
// through LoadString.
void UseEnglish() {
    platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
        platform::fs::FromNative(std::string(BV_PROGRAM_DIR) + "/language/English.dll")));
}

// What one control puts on the canvas, as plain drawing: an optional outline, an optional fill
// one pixel inside it, and one line of text with its alignment.
struct Straight {
    gfx::Rect rect;
    bool frame = true;
    // Without a value nothing is filled and the white background stays visible.
    std::optional<gfx::Color> fill;
    // Empty means that no text is drawn; Place never passes on its own empty argument but puts the
    // display name here.
    std::string text;
    unsigned align = gfx::text_align::kCenter;
};

// Owns the project, the services and the surface for one run; after construction the set of
// controls and records stays fixed, so every iteration draws the same content.
class BenchSkin {
public:
    BenchSkin()
        : m_services(m_project, m_settings),
          m_installed(m_services),
          m_surface(m_project.GetSkinControls()) {
        // Services and surface refer to each other's world, so the surface can only be handed over
        // here, once both members exist.
        m_services.SetSkinSurface(&m_surface);
        m_surface.GetWindowControl().SetWidth(kWidth);
        m_surface.GetWindowControl().SetHeight(kHeight);

        Place(std::make_unique<CViewerControl>(), {10, 10, 410, 310}, kGrey);
        Place(std::make_unique<CMapControl>(), {420, 10, 620, 160}, kWhite);
        PlaceThumbnails({630, 10, 790, 160});
        Place(std::make_unique<CListboxControl>(), {420, 170, 540, 270}, kWhite,
              LoadString(res::kStrListboxName), gfx::text_align::kLeft);
        Place(std::make_unique<CComboboxControl>(), {550, 170, 670, 190}, kWhite,
              LoadString(res::kStrComboboxName), gfx::text_align::kLeft);
        PlaceAgent({420, 280, 660, 380});
        PlaceText(std::make_unique<CTextLinkControl>(), {680, 200, 780, 220}, false);
        PlaceText(std::make_unique<CSceneDescriptionControl>(), {10, 320, 310, 380}, true);
        PlaceText(std::make_unique<CStatusbarControl>(), {10, 390, 310, 410}, true);
        // Six columns and five rows: button 29 lands at x = 10 + 5 * 60 = 310, y = 420 + 4 * 25 =
        // 520, so the block ends at 360 x 540, left of the labels and above the images.
        for (int i = 0; i < 30; ++i) {
            auto button = std::make_unique<CButtonControl>();
            button->SetKind(CButtonControl::kFirstKind + i % CButtonControl::kLastKind);
            const int x = 10 + i % 6 * 60;
            const int y = 420 + i / 6 * 25;
            // The empty text makes Place record the button's display name.
            Place(std::move(button), {x, y, x + 50, y + 20}, kGrey, "", gfx::text_align::kCenter,
                  false);
        }
        // Five columns and six rows; the last label ends at 710 x 545, three pixels above the
        // image row.
        for (int i = 0; i < 30; ++i) {
            const int x = 380 + i % 5 * 70;
            const int y = 400 + i / 5 * 25;
            PlaceText(std::make_unique<CLabelControl>(), {x, y, x + 50, y + 20}, false);
        }
        for (int i = 0; i < 10; ++i) {
            const int x = 10 + i * 78;
            Place(std::make_unique<CImageControl>(), {x, 548, x + 50, 598}, std::nullopt);
        }
    }

    gfx::Bitmap Snapshot() { return m_surface.GetCanvas().Snapshot(); }

    // The same fills, frames and texts, straight on the context.
    void DrawStraight(gfx::DrawContext& dc) const {
        const CDrawingTools& tools = CDrawingTools::Instance();
        dc.FillRect({0, 0, kWidth, kHeight}, kWhite);
        dc.SetPen(tools.GetPen());
        // A hollow brush keeps Rectangle to the outline, so a piece without a fill leaves what
        // lies beneath it.
        dc.SetBrush({0, gfx::BrushStyle::Hollow});
        dc.SetFont(tools.GetFont());
        dc.SetBackgroundMode(gfx::BackgroundMode::Transparent);
        for (const Straight& piece : m_straight) {
            const gfx::Rect& r = piece.rect;
            if (piece.frame) dc.Rectangle(r);
            // The inset keeps the fill off the outline just drawn: {10, 10, 410, 310} is filled as
            // {11, 11, 409, 309}.
            if (piece.fill)
                dc.FillRect({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, *piece.fill);
            if (piece.text.empty()) continue;
            dc.SetTextAlign(piece.align);
            // Centres the line vertically by its measured height: in a piece from 420 to 440 with
            // text 14 high, y is 430 - 7 = 423.
            const int y = (r.top + r.bottom) / 2 - dc.GetTextExtent(piece.text).height / 2;
            // With centred alignment x is the middle of the text rather than its left edge, hence
            // the two anchors.
            const int x =
                piece.align == gfx::text_align::kLeft ? r.left + 2 : (r.left + r.right) / 2;
            dc.ExtTextOut({x, y}, gfx::text_out::kClipped, r, piece.text);
        }
    }

private:
    // Takes ownership and passes it to the project's list. Kind and texts are set by the callers
    // beforehand.
    void Add(std::unique_ptr<CFigure> control, const gfx::Rect& r) {
        control->InitNew();
        // Comes after InitNew, so nothing set there can replace the rectangle. SetBounds takes a
        // size, not edges: {420, 170, 540, 270} becomes 420, 170, 120, 100.
        control->SetBounds(r.left, r.top, r.Width(), r.Height());
        control->LoadPicture();
        m_project.GetSkinControls().Add(std::move(control));
    }
    void Place(std::unique_ptr<CElement> control, const gfx::Rect& r,
               std::optional<gfx::Color> fill, std::string text = {},
               unsigned align = gfx::text_align::kCenter, bool frame = true) {
        // The reference is taken before the move empties the pointer; the object itself lives on
        // in the project's list.
        CElement& element = *control;
        Add(std::move(control), r);
        if (text.empty()) text = element.GetDisplayName();
        m_straight.push_back({r, frame, fill, std::move(text), align});
    }
    // Text controls draw their text (a text area also its outline); the text is their name.
    void PlaceText(std::unique_ptr<CElement> control, const gfx::Rect& r, bool frame) {
        Place(std::move(control), r, std::nullopt, {}, gfx::text_align::kLeft, frame);
    }
    // The strip in line mode: its outline and fill, the placeholder thumbnails with captions
    // and the horizontal scroll bar's track.
    void PlaceThumbnails(const gfx::Rect& r) {
        auto thumbnails = std::make_unique<CThumbnailControl>();
        // The sizes are read before Add, since the move leaves this pointer null.
        const int ew = thumbnails->GetElementWidth();
        const int eh = thumbnails->GetElementHeight();
        Add(std::move(thumbnails), r);
        m_straight.push_back({r, true, kWhite, {}, gfx::text_align::kCenter});
        // At least one thumbnail is recorded, even when the strip is narrower than one. With
        // elements 70 wide, the 160 wide strip holds 160 / 70 = 2, the gap is (160 - 140) / 3 = 6,
        // and they start at 636 and 712.
        const int count = std::max(r.Width() / ew, 1);
        const int gap = std::max((r.Width() - count * ew) / (count + 1), 1);
        // Centres the row in the height left above the 16 pixel scroll bar; a taller element
        // starts at the strip's top.
        const int top = r.top + std::max((r.Height() - 16 - eh) / 2, 0);
        for (int i = 0; i < count; ++i) {
            const int left = r.left + gap + i * (gap + ew);
            m_straight.push_back({{left, top, left + ew, top + eh},
                                  true,
                                  kGrey,
                                  LoadString(res::kStrThumbnailCaption),
                                  gfx::text_align::kCenter});
        }
        m_straight.push_back({{r.left + 2, r.bottom - 16, r.right - 2, r.bottom - 1},
                              true,
                              kGrey,
                              {},
                              gfx::text_align::kCenter});
    }
    // Five caption and value lines.
    void PlaceAgent(const gfx::Rect& r) {
        auto agent = std::make_unique<CAgentInfoControl>();
        agent->SetName("Ann Lee");
        agent->SetPhone("555 0100");
        agent->SetFax("555 0101");
        agent->SetWebsite("www.example.org");
        agent->SetEmail("ann@example.org");
        Add(std::move(agent), r);
        const unsigned captions[] = {res::kStrAgentNameCaption, res::kStrAgentPhoneCaption,
                                     res::kStrAgentFaxCaption, res::kStrAgentWebsiteCaption,
                                     res::kStrAgentEmailCaption};
        // The same strings as set on the control above, in the order of the captions, so that both
        // drawings show equal text.
        const char* values[] = {"Ann Lee", "555 0100", "555 0101", "www.example.org",
                                "ann@example.org"};
        for (int i = 0; i < 5; ++i) {
            // Lines are 20 high, so the fifth covers 360 to 380 and ends exactly at the bottom of
            // the control's rectangle.
            const int y = r.top + i * 20;
            m_straight.push_back({{r.left + 90, y, r.right, y + 20},
                                  false,
                                  std::nullopt,
                                  LoadString(captions[i]),
                                  gfx::text_align::kLeft});
            m_straight.push_back({{r.left + 150, y, r.right, y + 20},
                                  false,
                                  std::nullopt,
                                  values[i],
                                  gfx::text_align::kLeft});
        }
    }

    // Declaration order matters: the services are built from the project and settings, then
    // installed, and the surface comes after them. Destruction runs in reverse, so the surface
    // goes while the services are still installed.
    CProject m_project;
    CProgramSettings m_settings;
    shell::CAppElementServices m_services;
    ScopedElementServices m_installed;
    CSkinSurface m_surface;
    std::vector<Straight> m_straight;
};

void BM_SkinSnapshot(benchmark::State& state) {
    UseEnglish();
    BenchSkin skin;
    gfx::Bitmap target(kWidth, kHeight);
    double snapshot = 0;
    double direct = 0;
    // Both drawings are timed in each iteration, so a change in the machine's speed affects them
    // alike. The benchmark's own time per iteration therefore covers the two together.
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The bitmap lives until the iteration ends, so making it counts towards the snapshot but
        // freeing it falls in neither interval.
        gfx::Bitmap shot = skin.Snapshot();
        benchmark::DoNotOptimize(shot.Bits());
        const auto middle = std::chrono::steady_clock::now();
        // Creating the context belongs to the straight drawing's time; the target bitmap is reused
        // and does not.
        gfx::DrawContext dc(target);
        skin.DrawStraight(dc);
        benchmark::DoNotOptimize(target.Bits());
        const auto end = std::chrono::steady_clock::now();
        snapshot += std::chrono::duration<double>(middle - start).count();
        direct += std::chrono::duration<double>(end - middle).count();
    }
    // A ratio of sums over all iterations: 30 ms of snapshots against 20 ms of straight drawing
    // gives 1.5. Zero stands for no measured straight time.
    state.counters["vs_direct"] = direct > 0 ? snapshot / direct : 0;
}
BENCHMARK(BM_SkinSnapshot)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
