#pragma once
// A project as its files hold it: the project records, plus the state that lives on editor
// pages while the program runs (the skin's window control, the map's picture path, the width of
// the tour-path page's path rows), plus what a load found that the caller must tell the user.
// Readers and writers of project and skin files work on one of these and never on a page.
//
// The document borrows the project and the window control. The shell's document is made over
// the open project and the skin page's window control; a load is made into a document over a
// fresh project and a window control of its own, and swapped into the open one only when it
// succeeded (SwapContent), so a failed load changes nothing.
// UI thread only.

#include "project/CProject.h"
#include "project/UniqueControls.h"

#include <string>
#include <vector>

class CPathIconElement;
class CWindowControl;

// A file-level message a load or save leaves for the user: the string id of its text and the
// path it is about (may be empty). Shown after the command, never instead of its result.
struct CFileNotice {
    int stringId = 0;
    std::string path;

    bool operator==(const CFileNotice&) const = default;
};

// What a load met that is no error of the command. The writers add their notices here too (a
// skin file that is missing, a skin preview not written); a caller clears the findings before a
// command whose notices it shows.
struct CLoadFindings {
    // In the order met.
    std::vector<CFileNotice> notices;
    // A stored password of the publish settings did not unprotect with this user's key: it is
    // kept as read and written back unchanged, never used or sent.
    bool unrecoverablePassword = false;
    // The one-per-skin kinds the loaded skin holds, from the controls actually added; the
    // caller's one-per-skin flags take them when the load is swapped in.
    CUniqueControlSet uniqueControls;

    // Adds the notice unless an equal one is already there.
    void AddNotice(int stringId, std::string path = {});
    void Clear() { *this = CLoadFindings(); }
};

class CProjectDocument {
public:
    // The tour-path page's path-row width, in pixels, when no page tells another.
    static constexpr int kDefaultPathRowWidth = 100;

    CProjectDocument(CProject& project, CWindowControl& windowControl)
        : m_project(&project),
          m_windowControl(&windowControl) {}

    CProject& GetProject() const { return *m_project; }
    CWindowControl& GetWindowControl() const { return *m_windowControl; }

    // Absolute path of the map's picture; empty when the map has none.
    const std::string& GetMapImagePath() const { return m_mapImagePath; }
    void SetMapImagePath(std::string path) { m_mapImagePath = std::move(path); }

    int GetPathRowWidth() const { return m_pathRowWidth; }
    void SetPathRowWidth(int width) { m_pathRowWidth = width; }

    // The slide-show path's row, one of the project's path list (not owned); null when the
    // project has none. Whoever removes the row from the list resets it.
    CPathIconElement* GetSlideshowPath() const { return m_slideshowPath; }
    void SetSlideshowPath(CPathIconElement* row) { m_slideshowPath = row; }

    CLoadFindings& GetFindings() { return m_findings; }
    const CLoadFindings& GetFindings() const { return m_findings; }

    // Moves a loaded document's content into this one: the project records are exchanged, this
    // window control takes the other's window values (CWindowControl::TakeWindowValues), the
    // map path, slide-show row, row width and findings are taken over. The other document then
    // holds this one's old project records, for its owner to free after every page let go of them.
    void SwapContent(CProjectDocument& loaded);

private:
    CProject* m_project;
    CWindowControl* m_windowControl;
    std::string m_mapImagePath;
    CPathIconElement* m_slideshowPath = nullptr;
    int m_pathRowWidth = kDefaultPathRowWidth;
    CLoadFindings m_findings;
};
