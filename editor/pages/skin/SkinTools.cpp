/*
 * Holds the constant tables behind the skin tools and the lookups over them. Tips and cursors sit
 * in rows searched by command, tool or kind, whereas button texts are plain lists indexed by
 * toolbar position, so a change in button order touches the texts and not the rows. A failed
 * search gives null or 0, which callers have to handle.
 */
#include "editor/pages/skin/SkinTools.h"

#include "resources/CommandIds.h"

namespace skintools {

namespace {

using shell::SkinTool;

// The selection tool must stay in the first row, because ToolboxTip reads its tip by index.
constexpr ToolRow kTools[] = {
    {cmd::kSkinSelection, SkinTool::Selection, 62204, 0, false},
    {cmd::kSkinViewer, SkinTool::Viewer, 62205, 263, true},
    {cmd::kSkinMap, SkinTool::Map, 62206, 256, true},
    {cmd::kSkinImage, SkinTool::Image, 62207, 264, false},
    {cmd::kSkinListbox, SkinTool::Listbox, 62208, 255, true},
    {cmd::kSkinCombobox, SkinTool::Combobox, 62209, 248, true},
    {cmd::kSkinThumbnails, SkinTool::Thumbnails, 62210, 266, true},
    {cmd::kSkinAgentInfo, SkinTool::AgentInfo, 62211, 249, true},
    {cmd::kSkinTextLink, SkinTool::TextLink, 62212, 267, false},
    {cmd::kSkinSceneDescription, SkinTool::SceneDescription, 62213, 260, true},
    {cmd::kSkinStatusBar, SkinTool::StatusBar, 62214, 262, true},
    {cmd::kSkinLabel, SkinTool::Label, 62215, 253, false},
};

// Kind 16 has no row, so a kind can't serve as an index: kind 17 is at index 15.
constexpr ButtonKindRow kButtonKinds[] = {
    {cmd::kSkinButtonKind1, 1, 62216, 254},   {cmd::kSkinButtonKind2, 2, 62217, 259},
    {cmd::kSkinButtonKind3, 3, 62218, 268},   {cmd::kSkinButtonKind4, 4, 62219, 250},
    {cmd::kSkinButtonKind5, 5, 62220, 269},   {cmd::kSkinButtonKind6, 6, 62221, 245},
    {cmd::kSkinButtonKind7, 7, 63873, 403},   {cmd::kSkinButtonKind8, 8, 63872, 402},
    {cmd::kSkinButtonKind9, 9, 62224, 258},   {cmd::kSkinButtonKind10, 10, 62225, 270},
    {cmd::kSkinButtonKind11, 11, 62226, 400}, {cmd::kSkinButtonKind12, 12, 62227, 247},
    {cmd::kSkinButtonKind13, 13, 62228, 257}, {cmd::kSkinButtonKind14, 14, 62229, 252},
    {cmd::kSkinButtonKind15, 15, 62230, 272}, {cmd::kSkinButtonKind17, 17, 62232, 261},
    {cmd::kSkinButtonKind18, 18, 63870, 401}, {cmd::kSkinButtonKind19, 19, 63871, 271},
    {cmd::kSkinButtonKind20, 20, 62223, 246}, {cmd::kSkinButtonKind21, 21, 62222, 251},
};

// The selection tool, then the eleven control kinds.
constexpr unsigned kToolbarTexts[] = {62588, 62608, 62609, 62610, 62611, 62612,
                                      62613, 62614, 62615, 62616, 62617, 62618};
// The selection tool, the button kinds in toolbar 184's order, the separator at 18.
constexpr unsigned kToolboxTexts[] = {62588, 62589, 62590, 62591, 62592, 62593, 62594,
                                      63872, 63873, 62595, 62596, 62597, 62599, 62600,
                                      62601, 62602, 62603, 62605, 0,     63870, 63871};

}  // namespace

// The spans and the row pointers below refer to constant static tables, so they stay valid for the
// whole run.
std::span<const ToolRow> ToolRows() { return kTools; }
std::span<const ButtonKindRow> ButtonKindRows() { return kButtonKinds; }

const ToolRow* FindTool(shell::SkinTool tool) {
    for (const ToolRow& row : kTools)
        if (row.tool == tool) return &row;
    return nullptr;
}

// Returns null for a kind without a row, such as 0 or 16.
const ButtonKindRow* FindButtonKind(int kind) {
    for (const ButtonKindRow& row : kButtonKinds)
        if (row.kind == kind) return &row;
    return nullptr;
}

unsigned ToolbarTip(int command) {
    for (const ToolRow& row : kTools)
        if (row.command == command) return row.tip;
    // Build takes 0 as no tip and uses an empty text instead of loading a string.
    return 0;
}

// The selection tool is the one command here without a button-kind row. Other tool commands give
// 0: kSkinMap has tip 62206 in ToolbarTip but none here.
unsigned ToolboxTip(int command) {
    if (command == cmd::kSkinSelection) return kTools[0].tip;
    for (const ButtonKindRow& row : kButtonKinds)
        if (row.command == command) return row.tip;
    return 0;
}

std::span<const unsigned> ToolbarTexts() { return kToolbarTexts; }
// The 0 at index 18 keeps later texts aligned with their entries, so 63870 belongs to position 19.
// Build skips a separator before it reads a text.
std::span<const unsigned> ToolboxTexts() { return kToolboxTexts; }

}  // namespace skintools
