#pragma once
// The tour paths' frames of one scene, outside the slide-show row (row 0, which the page
// rebuilds from the scene list and so never counts as a use). The time marker is no frame.

#include <string>

class CFigureList;

// True when a frame outside row 0 shows the scene file.
bool IsSceneInPathFrames(const CFigureList& frames, const std::string& sceneFile);
// Destroys every frame outside row 0 that shows the scene file; answers how many went.
int RemovePathFramesOfScene(CFigureList& frames, const std::string& sceneFile);
