#pragma once
// What the skin page's commands show and do, in one place: for every tool and button-kind
// command its tip, the cursor the skin editor shows over the canvas while it is pressed, and
// the texts of the controls toolbar's and the buttons toolbox's buttons. The toolbar and
// toolbox windows, the skin editor and the tests read these tables; nothing here needs a window.

#include "editor/common/ToolKinds.h"

#include <optional>
#include <span>

namespace skintools {

// A tool command: the tool it makes current, its tip and its canvas cursor (0: the handle
// cursors decide), and whether a skin holds at most one control of its kind.
struct ToolRow {
    int command;
    shell::SkinTool tool;
    unsigned tip;
    unsigned cursor;
    bool onePerSkin;
};
// A button-kind command: the kind its button is given, its tip and its canvas cursor.
struct ButtonKindRow {
    int command;
    int kind;
    unsigned tip;
    unsigned cursor;
};

// The twelve tool commands, the selection tool first, in the controls toolbar's order.
std::span<const ToolRow> ToolRows();
// The twenty button-kind commands.
std::span<const ButtonKindRow> ButtonKindRows();

const ToolRow* FindTool(shell::SkinTool tool);
const ButtonKindRow* FindButtonKind(int kind);

// The tip strings of the toolbar's and the toolbox's commands; 0 (an empty tip) for any other
// id. The toolbox answers the selection tool's command too.
unsigned ToolbarTip(int command);
unsigned ToolboxTip(int command);

// The string of each button by its position (the toolbox's separator has none: 0).
std::span<const unsigned> ToolbarTexts();
std::span<const unsigned> ToolboxTexts();
// Positions that are no check buttons: the toolbox's separator.
constexpr int kToolboxSeparator = 18;

// The toolbox's scroll step, in pixels.
constexpr int kToolboxScrollStep = 4;

}  // namespace skintools
