#pragma once
// The map canvas's selection tool: the properties window follows the selection.
//
// FIXME: the map page's own parts of this tool (its context menu, the hotspot and compass
// commands) are missing.

#include "editor/properties/CPropertySelectionTool.h"

class CMapSelectionTool : public CPropertySelectionTool {};
