#pragma once
// How elements reach the application: the open project's scenes and figure lists and the
// default text font and colour of new text controls. One implementation is installed for the
// whole process (the shell's, or a test's fake); elements ask CurrentElementServices(). UI
// thread only; installing is thread-safe.

#include "core/CFontInfo.h"
#include "platform/gfx/Geometry.h"

#include <optional>
#include <string>

class CFigureList;

class CElementServices {
public:
    virtual ~CElementServices() = default;

    // The display name of the scene with exactly this image path; empty when none has it.
    virtual std::string GetSceneName(const std::string& imagePath) const = 0;
    // The panorama kind of that scene (0 and 4 spherical, 1 and 3 cylindrical, 2 flat); 0 when
    // no scene has the path.
    virtual int GetSceneKind(const std::string& imagePath) const = 0;
    // The image path of the first scene in project order; none without scenes.
    virtual std::optional<std::string> GetFirstScenePath() const = 0;
    // The project's tour paths (one row element per path, in row order) and tour-path frames.
    virtual CFigureList& GetPaths() = 0;
    virtual CFigureList& GetFrames() = 0;
    // The default font and text colour new text skin controls start with; the property grid
    // sets them after the font and colour dialogs.
    virtual CFontInfo GetDefaultFont() const = 0;
    virtual void SetDefaultFont(const CFontInfo& font) = 0;
    virtual platform::gfx::Color GetDefaultFontColor() const = 0;
    virtual void SetDefaultFontColor(platform::gfx::Color color) = 0;
};

// The installed services. Asking before one is installed is a programmer error: there is no
// silent stand-in.
CElementServices& CurrentElementServices();
// Installs the services (not owned; they must outlive their use); null removes them.
void SetCurrentElementServices(CElementServices* services);
// The installed services, null when none are.
CElementServices* InstalledElementServices();

// Installs services for its lifetime and restores the ones installed before.
class ScopedElementServices {
public:
    explicit ScopedElementServices(CElementServices& services)
        : m_previous(InstalledElementServices()) {
        SetCurrentElementServices(&services);
    }
    ~ScopedElementServices() { SetCurrentElementServices(m_previous); }
    ScopedElementServices(const ScopedElementServices&) = delete;
    ScopedElementServices& operator=(const ScopedElementServices&) = delete;

private:
    CElementServices* m_previous;
};
