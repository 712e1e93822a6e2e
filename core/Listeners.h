#pragma once
// The callbacks between the viewer, the tour-path page, the status bar, the publish manager and
// the progress dialog. Listeners are registered by plain pointer and never owned by the caller.

#include <string>

// Receives the view of a viewer (whole degrees, rounded by the viewer). Does nothing by default.
class CViewStatusListener {
public:
    virtual void ShowView(int pan, int tilt, int fov);
    virtual ~CViewStatusListener() = default;
};

// Receives the playback time of a tour path in milliseconds, never decreasing within one
// playback; -1 means playback has stopped.
class CPlaybackListener {
public:
    virtual void OnPlaybackTime(int milliseconds) = 0;
    virtual ~CPlaybackListener() = default;
};

// Receives a publish job's progress: percent and the text of the current step. 100 (success) or
// -1 (failure or cancel) is a job's last report. Called on the publish worker thread, so an
// implementation must hand anything touching a window to the UI thread.
class CProgressListener {
public:
    virtual void OnProgress(int percent, std::string text) = 0;
    virtual ~CProgressListener() = default;
};
