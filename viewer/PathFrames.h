#pragma once
// A tour-path row of the project as the viewer's path: the keyframes standing on the row, in
// time order, as the records a viewer copies. The tour-path page hands its rows over this way,
// and the hidden thumbnail viewer gets a frame's row the same way before it renders it.

#include <memory>
#include <vector>

class CPathFrameInfo;
class CProject;
class CViewerBase;

// The records of the frames of the project's frame list whose top is rowTop, the time marker
// excluded, ordered by left edge (equal edges keep their list order): scene file, view,
// direction, whether the scene is a flat picture, and the time at the frame's left edge.
std::vector<std::unique_ptr<CPathFrameInfo>> CollectPathFrames(CProject& project, int rowTop);

// Hands those records to the viewer as its tour path (an empty row gives an empty path).
void LoadPathIntoViewer(CProject& project, int rowTop, CViewerBase& viewer);
