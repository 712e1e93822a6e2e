#pragma once
// The eight hotspot kinds as one template: a family (CSceneHotspot or CMapHotspot, where the
// hotspot lies) crossed with a target (what it leads to: a scene by its image path, a sound file,
// a tour path, a web address in a target frame). Each named kind derives from it and adds
// nothing: class CSceneUrlHotspot : public HotspotKind<CSceneUrlHotspot, CSceneHotspot,
// hotspot::UrlTarget> {}.
//
// The kind fills the family's window with the common rows and its target's rows, reads them
// back, writes its node into the family's hotspot element, reads its target from a stored node
// and numbers itself with a counter of its own. A scene kind answers the visitor's operation of
// its kind and names its target in the viewers; a map kind keeps the base Accept and names none.
//
// Only the declarations are here: the bodies, the target tables and the eight instantiations
// are in HotspotKind.cpp, so that an edit of them rebuilds that file alone.

#include "model/hotspot/NumberedKind.h"

#include <memory>
#include <string>
#include <utility>

class CElementVisitor;
class CFigure;
class CMapHotspotElementType;
class CSceneHotspotElementType;
class CSoundHotspotType;
class CTourHotspotType;
class CUrlHotspotType;

namespace hotspot {

// The targets, each over a family: what each kind keeps of its own, and the type of the node it
// is stored as in that family. Target paths are absolute while the project is open.

// An image hotspot's: the image path of the scene it leads to; the link map draws its lines by
// it. On a scene it is named by that scene's name, empty when no scene has the path.
template <class Family>
class ImageTarget : public Family {
public:
    using Node = typename Family::ImageNode;

    std::string GetImage() const { return m_target; }
    void SetImage(std::string path) { m_target = std::move(path); }

protected:
    ImageTarget() = default;

private:
    std::string m_target;
};

// A sound hotspot's: the sound file it plays, named on a scene by its name without the folder.
template <class Family>
class SoundTarget : public Family {
public:
    using Node = CSoundHotspotType;

    const std::string& GetSoundFile() const { return m_soundFile; }
    void SetSoundFile(std::string path) { m_soundFile = std::move(path); }

protected:
    SoundTarget() = default;

private:
    std::string m_soundFile;
};

// A tour hotspot's: the name of the tour path it starts, as the editor shows it (the slide-show
// path under its localized name), which also names it on a scene; a new tour hotspot starts the
// slide show.
template <class Family>
class TourTarget : public Family {
public:
    using Node = CTourHotspotType;

    const std::string& GetTourPath() const { return m_tourPath; }
    void SetTourPath(std::string name) { m_tourPath = std::move(name); }

protected:
    TourTarget() = default;

private:
    std::string m_tourPath;
};

// A URL hotspot's: the web address it opens, which also names it on a scene, and the frame it
// opens it in.
template <class Family>
class UrlTarget : public Family {
public:
    using Node = CUrlHotspotType;

    const std::string& GetHref() const { return m_href; }
    void SetHref(std::string address) { m_href = std::move(address); }
    // 0 "_blank", 1 "_parent", 2 "_self", 3 "_top".
    int GetTarget() const { return m_targetKind; }
    void SetTarget(int kind) { m_targetKind = kind; }

protected:
    UrlTarget() = default;

private:
    std::string m_href;
    int m_targetKind = 0;
};

}  // namespace hotspot

// Kind: the named class deriving from it; Family: CSceneHotspot or CMapHotspot; Target: one of
// hotspot::ImageTarget, SoundTarget, TourTarget and UrlTarget, which derives from the family.
template <class Kind, class Family, template <class> class Target>
class HotspotKind : public Target<Family>, public NumberedKind<Kind> {
public:
    // The stored node of the kind's target.
    using Node = typename Target<Family>::Node;

    // A scene kind's Visit operation; a map kind's base Accept, which answers false.
    bool Accept(CElementVisitor& visitor) override;
    // The next number; a tour kind also takes the slide-show path.
    void InitNew() override;
    std::string GetDisplayName() const override;
    std::unique_ptr<CFigure> CreateAt(int x, int y) const override;
    // The common rows (with the colour row on a scene only) and the target's rows, in the
    // family's class-wide window; nothing before the page set one. An image kind first gives an
    // empty target the first scene's path.
    void FillProperties() override;
    // Reads them back while the window shows this hotspot; a scene image kind then repaints the
    // link map, whose lines follow the targets.
    void ApplyProperties() override;
    // The family's hotspot element holding the kind's node, paths relative to the file; the
    // other family's export stays empty, as the base's is.
    CSceneHotspotElementType ExportSceneHotspot(const std::string& file) const override;
    CMapHotspotElementType ExportMapHotspot(const std::string& file) const override;
    // Reads the target from the kind's stored node, paths resolved against the file.
    void LoadTarget(const Node& node, const std::string& file);
    // On a scene, the hint, else the target's name; on the map, empty.
    std::string GetTargetText() const override;

protected:
    HotspotKind() = default;
};
