#pragma once
// The frames of the tour-path page's rows as the scene list sees them. Row 0 holds the slide
// show, which the page rebuilds from the scene list whenever it shows, so it never counts as a
// use of a scene and deleting a scene leaves it alone. The time marker is no frame.

#include <optional>
#include <string>

class CFigure;
class CFigureList;
class CProject;
class CScene;

// True when the figure is a frame outside row 0 that shows the scene file.
bool IsPathFrameOfScene(const CFigure& figure, const std::string& sceneFile);
// True when a frame outside row 0 shows the scene file.
bool IsSceneInPathFrames(const CFigureList& frames, const std::string& sceneFile);
// Destroys every frame outside row 0 that shows the scene file; answers how many went.
int RemovePathFramesOfScene(CFigureList& frames, const std::string& sceneFile);

// The slide show: each scene in project order gets two locked keyframes in row 0, 21 seconds
// apart (6 for a flat picture), with 3 columns to the next scene, from the scene's initial
// view; a scene limited in pan pans from its minimum to its maximum instead. AddSceneKeyframes
// appends one scene's pair 3 columns after `column` (the previous pair's second keyframe, -3
// for the first scene) and answers the column of its own second keyframe.
int AddSceneKeyframes(CFigureList& frames, const CScene& scene, int column);
// Destroys every figure of row 0 but the marker, then adds each scene's pair; answers the left
// edge of the last keyframe added (the timeline must reach it), none without scenes.
std::optional<int> RebuildSlideshowFrames(CProject& project, const CFigure* marker);
// True when row 0 holds, in list order and besides the marker, exactly the keyframes that
// RebuildSlideshowFrames makes of the project's scenes as they are now.
bool SlideshowAgreesWithScenes(CProject& project, const CFigure* marker);
