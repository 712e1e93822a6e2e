/*
 * Keeps every command as one row of a table: an id, a handler that carries the command out and a
 * rule that works out its enabled and pressed state. The constructor fills the table, and lookups
 * go through Find. UpdateUi runs the rule on the tool state and the caller's context, then lets
 * the target veto the command. Execute asks UpdateUi first and runs the handler only for an
 * enabled command, so both follow the same rules. Handlers change the tool state and call the
 * target; rules only read.
 */
#include "app/CCommandMap.h"

#include "resources/CommandIds.h"

#include <utility>

namespace shell {

namespace {

// A nullopt pressed value means the command has no pressed state, which differs from false, a
// button that is up.
CommandUi Enabled() { return {true, std::nullopt}; }
CommandUi Pressed(bool pressed) { return {true, pressed}; }

struct SkinToolRow {
    int id;
    SkinTool tool;
    std::optional<UniqueControl> unique;  // enabled only while the skin holds none
};

// Tools without a unique kind, such as image and label, are not limited by what the skin already
// holds.
constexpr SkinToolRow kSkinToolRows[] = {
    {cmd::kSkinSelection, SkinTool::Selection, std::nullopt},
    {cmd::kSkinViewer, SkinTool::Viewer, UniqueControl::Viewer},
    {cmd::kSkinMap, SkinTool::Map, UniqueControl::Map},
    {cmd::kSkinImage, SkinTool::Image, std::nullopt},
    {cmd::kSkinListbox, SkinTool::Listbox, UniqueControl::Listbox},
    {cmd::kSkinCombobox, SkinTool::Combobox, UniqueControl::Combobox},
    {cmd::kSkinThumbnails, SkinTool::Thumbnails, UniqueControl::Thumbnails},
    {cmd::kSkinAgentInfo, SkinTool::AgentInfo, UniqueControl::AgentInfo},
    {cmd::kSkinTextLink, SkinTool::TextLink, std::nullopt},
    {cmd::kSkinSceneDescription, SkinTool::SceneDescription, UniqueControl::SceneDescription},
    {cmd::kSkinStatusBar, SkinTool::StatusBar, UniqueControl::StatusBar},
    {cmd::kSkinLabel, SkinTool::Label, std::nullopt},
};

// In the order of the tool state's button-kind flags.
constexpr ButtonKindCommand kButtonKindRows[] = {
    {cmd::kSkinButtonKind1, 1},   {cmd::kSkinButtonKind2, 2},   {cmd::kSkinButtonKind3, 3},
    {cmd::kSkinButtonKind4, 4},   {cmd::kSkinButtonKind5, 5},   {cmd::kSkinButtonKind6, 6},
    {cmd::kSkinButtonKind21, 21}, {cmd::kSkinButtonKind20, 20}, {cmd::kSkinButtonKind9, 9},
    {cmd::kSkinButtonKind10, 10}, {cmd::kSkinButtonKind11, 11}, {cmd::kSkinButtonKind12, 12},
    {cmd::kSkinButtonKind13, 13}, {cmd::kSkinButtonKind14, 14}, {cmd::kSkinButtonKind15, 15},
    {cmd::kSkinButtonKind17, 17}, {cmd::kSkinButtonKind18, 18}, {cmd::kSkinButtonKind8, 8},
    {cmd::kSkinButtonKind7, 7},   {cmd::kSkinButtonKind19, 19},
};

struct MapToolRow {
    int id;
    MapTool tool;
};

constexpr MapToolRow kMapToolRows[] = {
    {cmd::kMapSelection, MapTool::Selection},     {cmd::kMapImageHotspot, MapTool::ImageHotspot},
    {cmd::kMapUrlHotspot, MapTool::UrlHotspot},   {cmd::kMapSoundHotspot, MapTool::SoundHotspot},
    {cmd::kMapTourHotspot, MapTool::TourHotspot}, {cmd::kMapCompass, MapTool::Compass},
};

struct HotspotToolRow {
    int id;
    HotspotTool tool;
};

constexpr HotspotToolRow kHotspotToolRows[] = {
    {cmd::kHotspotSelection, HotspotTool::Selection},
    {cmd::kHotspotImage, HotspotTool::ImageHotspot},
    {cmd::kHotspotUrl, HotspotTool::UrlHotspot},
    {cmd::kHotspotSound, HotspotTool::SoundHotspot},
    {cmd::kHotspotTour, HotspotTool::TourHotspot},
};

struct PageRow {
    int id;
    Page page;
    // When true, the command is enabled only while the context reports scenes.
    bool needsScenes;
};

// The preview and publish commands have their own handlers (below).
constexpr PageRow kPageRows[] = {
    {cmd::kShowSkinPage, Page::Skin, false},
    {cmd::kShowScenePage, Page::SceneList, false},
    {cmd::kShowSceneSettingsPage, Page::SceneSettings, true},
    {cmd::kShowHotspotPage, Page::Hotspot, true},
    {cmd::kShowPathPage, Page::Path, true},
    {cmd::kShowMapPage, Page::Map, true},
};

// All of these share one handler that passes the id on, so the target's RunAppCommand must know
// each id listed here.
constexpr int kAppCommands[] = {
    cmd::kNewProject, cmd::kOpenProject, cmd::kSaveProject, cmd::kSaveProjectAs, cmd::kExit,
    cmd::kOpenSkin,   cmd::kSaveSkin,    cmd::kHelp,        cmd::kHomePage,      cmd::kAbout,
};

}  // namespace

// The array has static storage, so the span stays valid for the whole run of the program.
std::span<const ButtonKindCommand> ButtonKindCommands() { return kButtonKindRows; }

CCommandMap::CCommandMap() { AddRows(); }

// The lambdas capture their table row or mode by value and receive state and target as arguments,
// so a stored row refers to no loop variable and to no particular target. Ids should be unique, as
// Find stops at the first match.
void CCommandMap::AddRows() {
    for (const SkinToolRow& r : kSkinToolRows) {
        m_rows.push_back({r.id,
                          [r](CToolState& s, CCommandTarget& t) {
                              // The target switches first; if that throws, the button is not
                              // marked as pressed.
                              t.SelectSkinTool(r.tool);
                              s.PressSkinTool(r.tool);
                          },
                          [r](const CToolState& s, const CommandContext&) {
                              // With a viewer in the skin, kSkinViewer gives !true || !true, which
                              // is false, while kSkinImage has no unique kind and gives true. The
                              // pressed state is worked out separately, so a disabled tool can
                              // still show as pressed.
                              return CommandUi{!r.unique || !s.HasUnique(*r.unique),
                                               s.IsSkinToolPressed(r.tool)};
                          }});
    }
    // The empty handler makes this a handled command, so the rule's default state stands unless
    // the target vetoes it.
    m_rows.push_back({cmd::kSkinNothing, [](CToolState&, CCommandTarget&) {},
                      [](const CToolState&, const CommandContext&) { return CommandUi{}; }});
    // Has no handler: HasHandler answers false, and UpdateUi keeps the command disabled, so
    // Execute never calls the null function.
    m_rows.push_back({cmd::kSkinUnbound, nullptr, [](const CToolState&, const CommandContext&) {
                          return CommandUi{false, false};
                      }});
    for (const ButtonKindCommand& r : kButtonKindRows) {
        m_rows.push_back({r.id,
                          [r](CToolState& s, CCommandTarget& t) {
                              t.SelectButtonTool(r.kind);
                              s.PressButtonKind(r.kind);
                          },
                          [r](const CToolState& s, const CommandContext&) {
                              return Pressed(s.IsButtonKindPressed(r.kind));
                          }});
    }

    // Map page: everything but opening a picture needs a map picture.
    m_rows.push_back({cmd::kMapOpenImage, [](CToolState&, CCommandTarget& t) { t.OpenMapImage(); },
                      [](const CToolState&, const CommandContext&) { return Enabled(); }});
    m_rows.push_back({cmd::kMapRemove, [](CToolState&, CCommandTarget& t) { t.RemoveMap(); },
                      [](const CToolState&, const CommandContext& c) {
                          return CommandUi{c.hasMapImage, std::nullopt};
                      }});
    for (ViewMode mode : {ViewMode::FitToWindow, ViewMode::ActualSize}) {
        const int id = mode == ViewMode::FitToWindow ? cmd::kMapFitToWindow : cmd::kMapActualSize;
        m_rows.push_back({id,
                          [mode](CToolState& s, CCommandTarget& t) {
                              // Set before the target is called, so anything that asks for the
                              // command state during SetMapView already reads the new mode.
                              s.SetMapViewMode(mode);
                              t.SetMapView(mode);
                          },
                          [mode](const CToolState& s, const CommandContext& c) {
                              // One stored mode is compared with both rows' modes, so the two
                              // buttons work as a pair: setting one releases the other. The mode
                              // still shows while the missing map picture disables them.
                              return CommandUi{c.hasMapImage, s.MapViewMode() == mode};
                          }});
    }
    for (const MapToolRow& r : kMapToolRows) {
        m_rows.push_back({r.id,
                          [r](CToolState& s, CCommandTarget& t) {
                              // The old flags go before the target is called and the new one is
                              // set after it, so if SelectMapTool throws, the previous tool does
                              // not remain marked as the active one.
                              s.ClearMapToolFlags();
                              t.SelectMapTool(r.tool);
                              s.PressMapTool(r.tool);
                          },
                          [r](const CToolState& s, const CommandContext& c) {
                              return CommandUi{c.hasMapImage, s.IsMapToolPressed(r.tool)};
                          }});
    }

    // Scene hotspot page: the update handlers give only the pressed state.
    for (ViewMode mode : {ViewMode::FitToWindow, ViewMode::ActualSize}) {
        const int id =
            mode == ViewMode::FitToWindow ? cmd::kHotspotFitToWindow : cmd::kHotspotActualSize;
        m_rows.push_back({id,
                          [mode](CToolState& s, CCommandTarget& t) {
                              s.SetHotspotViewMode(mode);
                              t.SetHotspotView(mode);
                          },
                          [mode](const CToolState& s, const CommandContext&) {
                              // The rule itself never disables the command; only the target's veto
                              // in UpdateUi can.
                              return Pressed(s.HotspotViewMode() == mode);
                          }});
    }
    for (const HotspotToolRow& r : kHotspotToolRows) {
        m_rows.push_back({r.id,
                          [r](CToolState& s, CCommandTarget& t) {
                              s.ClearHotspotToolFlags();
                              t.SelectHotspotTool(r.tool);
                              s.PressHotspotTool(r.tool);
                          },
                          [r](const CToolState& s, const CommandContext&) {
                              return Pressed(s.IsHotspotToolPressed(r.tool));
                          }});
    }

    // Pages.
    for (const PageRow& r : kPageRows) {
        m_rows.push_back(
            {r.id,
             [r](CToolState& s, CCommandTarget& t) {
                 s.PressPage(r.page);
                 t.ShowPage(r.page);
             },
             [r](const CToolState& s, const CommandContext& c) {
                 // Without scenes, kShowPathPage gives !true || false and is disabled, while
                 // kShowSkinPage gives !false and stays enabled.
                 return CommandUi{!r.needsScenes || c.hasScenes, s.IsPagePressed(r.page)};
             }});
    }
    // The slide show is rebuilt from the scenes as the author last set them: a setting still
    // on the scene settings page is stored first, or the published slide show and the saved
    // one would show the scene as it was before.
    m_rows.push_back({cmd::kShowPublishPage,
                      [](CToolState& s, CCommandTarget& t) {
                          t.StoreShownPages();
                          t.RebuildSlideshow();
                          s.PressPage(Page::Publish);
                          t.ShowPage(Page::Publish);
                      },
                      [](const CToolState& s, const CommandContext& c) {
                          return CommandUi{c.hasScenes, s.IsPagePressed(Page::Publish)};
                      }});
    // A failed preview leaves the page on show and the page flags as they were.
    m_rows.push_back({cmd::kPreview,
                      [](CToolState& s, CCommandTarget& t) {
                          // With the preview already on show nothing is stored, rebuilt or
                          // published again. Execute still returns true, because the handler ran.
                          if (t.IsPageShown(Page::Html)) {
                              return;
                          }
                          t.StoreShownPages();
                          t.RebuildSlideshow();
                          // Pressing the page waits for success, but the settings stored and the
                          // slide show rebuilt above are kept even when publishing fails.
                          if (!t.Publish(PublishKind::Preview)) {
                              return;
                          }
                          s.PressPage(Page::Html);
                          t.ShowPage(Page::Html);
                      },
                      [](const CToolState& s, const CommandContext&) {
                          // Unlike the publish page's rule, this one does not ask for scenes.
                          return Pressed(s.IsPagePressed(Page::Html));
                      }});

    for (int id : kAppCommands) {
        m_rows.push_back({id, [id](CToolState&, CCommandTarget& t) { t.RunAppCommand(id); },
                          [](const CToolState&, const CommandContext&) { return Enabled(); }});
    }
    // Enabled and accepted by Execute although it has no effect, in contrast to kSkinUnbound,
    // which Execute refuses.
    m_rows.push_back({cmd::kDoNothing, [](CToolState&, CCommandTarget&) {},
                      [](const CToolState&, const CommandContext&) { return Enabled(); }});
}

// Gives the ids in the order AddRows added them, including those without a handler; HasHandler
// tells these apart.
std::vector<int> CCommandMap::CommandIds() const {
    std::vector<int> ids;
    ids.reserve(m_rows.size());
    for (const Row& row : m_rows) {
        ids.push_back(row.id);
    }
    return ids;
}

// The pointer leads into m_rows and would dangle if a row were added while it is held. That does
// not happen here, since rows are added only during construction.
const CCommandMap::Row* CCommandMap::Find(int id) const {
    for (const Row& row : m_rows) {
        if (row.id == id) {
            return &row;
        }
    }
    return nullptr;
}

// Answers false both for an unknown id and for a row without a handler; UpdateUi tells the two
// apart, with nullopt for the first and a disabled state for the second.
bool CCommandMap::HasHandler(int id) const {
    const Row* row = Find(id);
    return row && row->handler;
}

std::optional<CommandUi> CCommandMap::UpdateUi(int id, const CommandContext& context,
                                               const CCommandTarget& target) const {
    const Row* row = Find(id);
    if (!row) {
        return std::nullopt;
    }
    CommandUi ui = row->rule(m_state, context);
    // This step can only take the enabled state away, never grant it, and it leaves the pressed
    // state alone. A rule's {true, true} becomes {false, true} when the target says the command is
    // not available.
    if (!row->handler || !target.IsCommandAvailable(id)) {
        ui.enabled = false;
    }
    return ui;
}

bool CCommandMap::Execute(int id, const CommandContext& context, CCommandTarget& target) {
    // The state is worked out afresh from the given context, so a command that has become disabled
    // since the menus were last updated is still refused.
    const std::optional<CommandUi> ui = UpdateUi(id, context, target);
    if (!ui || !ui->enabled) {
        return false;
    }
    // Neither the row nor its handler can be null here: UpdateUi gives nullopt for an unknown id
    // and clears enabled for a missing handler. The true returned below means that the handler
    // ran, not that its work succeeded.
    Find(id)->handler(m_state, target);
    return true;
}

}  // namespace shell
