#pragma once
// The application's command map: for every command id of the menus, the toolbar and the
// toolboxes, what the command does and how its items show (enabled, pressed). Plain logic over
// CToolState and a CCommandTarget, so the whole table is tested without a window; the wx
// application turns menu and update-UI events into Execute and UpdateUi calls.

#include "editor/common/CToolState.h"
#include "editor/common/PageNumbers.h"
#include "editor/common/PublishKind.h"
#include "editor/common/ToolKinds.h"

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace shell {

// A button-kind command and the kind of button it creates.
struct ButtonKindCommand {
    int id;
    int kind;
};
// The twenty button-kind commands in the order of the tool state's button-kind flags (which is
// also command-id order); no command creates kind 16.
std::span<const ButtonKindCommand> ButtonKindCommands();

// What the handlers act on: the pages and the application's own routines.
class CCommandTarget {
public:
    virtual ~CCommandTarget() = default;

    // Skin page: make the tool (or the button tool with the kind) the editor's current tool.
    virtual void SelectSkinTool(SkinTool tool) = 0;
    virtual void SelectButtonTool(int kind) = 0;
    // Map page.
    virtual void OpenMapImage() = 0;
    virtual void RemoveMap() = 0;
    virtual void SetMapView(ViewMode mode) = 0;
    virtual void SelectMapTool(MapTool tool) = 0;
    // Scene hotspot page.
    virtual void SetHotspotView(ViewMode mode) = 0;
    virtual void SelectHotspotTool(HotspotTool tool) = 0;
    // Page host.
    virtual void ShowPage(Page page) = 0;
    virtual bool IsPageShown(Page page) const = 0;
    // The scene settings and publish pages, where on show, stored into the project, as a page
    // switch stores the page it leaves.
    virtual void StoreShownPages() = 0;
    // Tour-path page: rebuild the slide-show path from the scene list.
    virtual void RebuildSlideshow() = 0;
    // The publish routine. True when the job reported success.
    virtual bool Publish(PublishKind kind) = 0;
    // Project, skin file and help commands, by command id (cmd::kNewProject ... cmd::kAbout).
    virtual void RunAppCommand(int id) = 0;
    // False while the routine behind a command is not part of the program yet; such a
    // command shows disabled and does nothing.
    virtual bool IsCommandAvailable(int id) const = 0;
};

// The project and page state the update rules read besides the tool flags.
struct CommandContext {
    bool hasScenes = false;
    bool hasMapImage = false;
};

struct CommandUi {
    bool enabled = false;
    // Set when the rule gives the pressed (checked) state; none leaves the check as it is.
    std::optional<bool> pressed;
    friend bool operator==(const CommandUi&, const CommandUi&) = default;
};

class CCommandMap {
public:
    CCommandMap();

    // The tool-selection state the commands keep; the skin loaders and the element visitor
    // change its one-per-skin flags directly.
    CToolState& State() { return m_state; }
    const CToolState& State() const { return m_state; }

    // Every command id the map knows, in table order.
    std::vector<int> CommandIds() const;
    // True when the command has a handler.
    bool HasHandler(int id) const;

    // How the command's items show. Nullopt for an id the map does not know.
    std::optional<CommandUi> UpdateUi(int id, const CommandContext& context,
                                      const CCommandTarget& target) const;
    // Runs the command's handler when the command is enabled now. False when the map does not
    // know the id, it has no handler, or it is disabled.
    bool Execute(int id, const CommandContext& context, CCommandTarget& target);

private:
    using Handler = std::function<void(CToolState&, CCommandTarget&)>;
    using Rule = std::function<CommandUi(const CToolState&, const CommandContext&)>;
    struct Row {
        int id;
        Handler handler;  // empty: no handler
        Rule rule;
    };

    const Row* Find(int id) const;
    void AddRows();

    CToolState m_state;
    std::vector<Row> m_rows;
};

}  // namespace shell
