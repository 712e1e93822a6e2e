#pragma once
// The skin canvas's selection tool: the properties window follows the selection.
//
// FIXME: the skin page's own parts of this tool (its context menu) are missing.

#include "editor/properties/CPropertySelectionTool.h"

class CSkinSelectionTool : public CPropertySelectionTool {};
