#pragma once
// The active spots of a panorama, placed on a scene's picture in the hotspot page and owned by
// that scene's hotspot list. Four kinds, each naming its target in its own way: an image
// hotspot jumps to another scene (by its image path), a sound hotspot plays a sound file, a
// tour hotspot starts a tour path (by name) and a URL hotspot opens a web address in a target
// frame. Without a picture of their own they draw a disc in a ring, in the hotspot's colour.
//
// Each kind numbers its instances with a class-wide counter of its own (ResetNumbering sets it
// back to 0 before a project is read); InitNew takes the next number. Target paths are absolute
// while the project is open; the tour path name is the name the editor shows (the slide-show
// path under its localized name). No hotspot is ever copied: CloneAt stays null.

#include "model/hotspot/CHotspotElement.h"
#include "model/hotspot/NumberedKind.h"

#include <memory>
#include <string>

class CPropertyWndBase;
class CSceneImageHotspotType;
class CSoundHotspotType;
class CTourHotspotType;
class CUrlHotspotType;

class CSceneHotspot : public CHotspotElement {
public:
    ~CSceneHotspot() override;

    // The common rows with the colour row, and the kind's target rows, in the class-wide
    // window; nothing before the page set one.
    void FillProperties() override;
    // Reads them back while the window shows this hotspot.
    void ApplyProperties() override;
    // The picture centred, or the default mark: a disc of 15 pixels in a ring of 19, centred
    // in the bounds and not clipped to them.
    void Draw(platform::gfx::DrawContext& dc) override;

    // Not owned; the hotspot page sets it once, right after it creates its window.
    static void SetPropertyWnd(CPropertyWndBase* window);
    // Null until the page set it.
    static CPropertyWndBase* GetPropertyWnd();

protected:
    CSceneHotspot() : CHotspotElement(Surface::Scene) {}

    // The kind's target rows, after the common ones, and their reading back.
    virtual void AddTargetRows(fields::TreeBuilder&) {}
    virtual void ApplyTargetRows() {}
};

class CSceneImageHotspot : public CSceneHotspot, public NumberedKind<CSceneImageHotspot> {
public:
    bool Accept(CElementVisitor& visitor) override;
    void InitNew() override;
    std::string GetDisplayName() const override;
    std::unique_ptr<CFigure> CreateAt(int x, int y) const override;
    CSceneHotspotElementType ExportSceneHotspot(const std::string& file) const override;
    // Reads the target from the kind's stored node, paths resolved against the file.
    void LoadTarget(const CSceneImageHotspotType& node, const std::string& file);
    // The hint, else the target scene's name (empty when no scene has the path).
    std::string GetTargetText() const override;

    // The target scene's image path; the link map draws its lines by it.
    std::string GetImage() const { return m_target; }
    void SetImage(std::string path) { m_target = std::move(path); }

protected:
    void AddTargetRows(fields::TreeBuilder& tree) override;
    // Also repaints the link map, whose lines follow the targets.
    void ApplyTargetRows() override;

private:
    std::string m_target;
};

class CSceneSoundHotspot : public CSceneHotspot, public NumberedKind<CSceneSoundHotspot> {
public:
    bool Accept(CElementVisitor& visitor) override;
    void InitNew() override;
    std::string GetDisplayName() const override;
    std::unique_ptr<CFigure> CreateAt(int x, int y) const override;
    CSceneHotspotElementType ExportSceneHotspot(const std::string& file) const override;
    // Reads the target from the kind's stored node, paths resolved against the file.
    void LoadTarget(const CSoundHotspotType& node, const std::string& file);
    // The hint, else the sound file's name without its folder.
    std::string GetTargetText() const override;

    const std::string& GetSoundFile() const { return m_soundFile; }
    void SetSoundFile(std::string path) { m_soundFile = std::move(path); }

protected:
    void AddTargetRows(fields::TreeBuilder& tree) override;
    void ApplyTargetRows() override;

private:
    std::string m_soundFile;
};

class CSceneTourHotspot : public CSceneHotspot, public NumberedKind<CSceneTourHotspot> {
public:
    bool Accept(CElementVisitor& visitor) override;
    // The next number; a new tour hotspot starts the slide show.
    void InitNew() override;
    std::string GetDisplayName() const override;
    std::unique_ptr<CFigure> CreateAt(int x, int y) const override;
    CSceneHotspotElementType ExportSceneHotspot(const std::string& file) const override;
    // Reads the target from the kind's stored node, paths resolved against the file.
    void LoadTarget(const CTourHotspotType& node, const std::string& file);
    // The hint, else the tour path name.
    std::string GetTargetText() const override;

    const std::string& GetTourPath() const { return m_tourPath; }
    void SetTourPath(std::string name) { m_tourPath = std::move(name); }

protected:
    void AddTargetRows(fields::TreeBuilder& tree) override;
    void ApplyTargetRows() override;

private:
    std::string m_tourPath;
};

class CSceneUrlHotspot : public CSceneHotspot, public NumberedKind<CSceneUrlHotspot> {
public:
    bool Accept(CElementVisitor& visitor) override;
    void InitNew() override;
    std::string GetDisplayName() const override;
    std::unique_ptr<CFigure> CreateAt(int x, int y) const override;
    CSceneHotspotElementType ExportSceneHotspot(const std::string& file) const override;
    // Reads the target from the kind's stored node, paths resolved against the file.
    void LoadTarget(const CUrlHotspotType& node, const std::string& file);
    // The hint, else the web address.
    std::string GetTargetText() const override;

    const std::string& GetHref() const { return m_href; }
    void SetHref(std::string address) { m_href = std::move(address); }
    // 0 "_blank", 1 "_parent", 2 "_self", 3 "_top".
    int GetTarget() const { return m_targetKind; }
    void SetTarget(int kind) { m_targetKind = kind; }

protected:
    void AddTargetRows(fields::TreeBuilder& tree) override;
    void ApplyTargetRows() override;

private:
    std::string m_href;
    int m_targetKind = 0;
};
