#pragma once
// The active spots of the project's map, placed on the map picture in the map page and kept,
// with the compasses, in the project's list of map items. The same four targets as the scene
// hotspots, but: without a picture they draw a blue outline of their bounds, no row edits their
// colour or visibility (both are kept as created or loaded, and written), their target text is
// empty, they answer no visitor and they are written as map-hotspot nodes.
//
// Each kind numbers its instances with a counter of its own, apart from the scene kinds' even
// where the display name is the same.

#include "model/hotspot/CHotspotElement.h"
#include "model/hotspot/NumberedKind.h"

#include <memory>
#include <string>

class CPropertyWndBase;
class CMapImageHotspotType;
class CSoundHotspotType;
class CTourHotspotType;
class CUrlHotspotType;

class CMapHotspot : public CHotspotElement {
public:
    static constexpr platform::gfx::Color kOutlineColor = 0xFF0000;  // blue
    static constexpr int kOutlineWidth = 2;

    ~CMapHotspot() override;

    // The common rows without the colour row, and the kind's target rows, in the class-wide
    // window; nothing before the page set one.
    void FillProperties() override;
    void ApplyProperties() override;
    // The picture centred, or a 2-pixel blue outline over the bounds.
    void Draw(platform::gfx::DrawContext& dc) override;
    // Empty, whatever the hint and target.
    std::string GetTargetText() const override { return {}; }

    // Not owned; the map page sets it once, right after it creates its window. The compass
    // shows its rows there too.
    static void SetPropertyWnd(CPropertyWndBase* window);
    static CPropertyWndBase* GetPropertyWnd();

protected:
    CMapHotspot() : CHotspotElement(Surface::Map) {}

    // The kind's target rows, after the common ones, and their reading back.
    virtual void AddTargetRows(fields::TreeBuilder&) {}
    virtual void ApplyTargetRows() {}
};

class CMapImageHotspot : public CMapHotspot, public NumberedKind<CMapImageHotspot> {
public:
    void InitNew() override;
    std::string GetDisplayName() const override;
    std::unique_ptr<CFigure> CreateAt(int x, int y) const override;
    CMapHotspotElementType ExportMapHotspot(const std::string& file) const override;
    // Reads the target from the kind's stored node, paths resolved against the file.
    void LoadTarget(const CMapImageHotspotType& node, const std::string& file);

    std::string GetImage() const { return m_target; }
    void SetImage(std::string path) { m_target = std::move(path); }

protected:
    void AddTargetRows(fields::TreeBuilder& tree) override;
    void ApplyTargetRows() override;

private:
    std::string m_target;
};

class CMapSoundHotspot : public CMapHotspot, public NumberedKind<CMapSoundHotspot> {
public:
    void InitNew() override;
    std::string GetDisplayName() const override;
    std::unique_ptr<CFigure> CreateAt(int x, int y) const override;
    CMapHotspotElementType ExportMapHotspot(const std::string& file) const override;
    // Reads the target from the kind's stored node, paths resolved against the file.
    void LoadTarget(const CSoundHotspotType& node, const std::string& file);

    const std::string& GetSoundFile() const { return m_soundFile; }
    void SetSoundFile(std::string path) { m_soundFile = std::move(path); }

protected:
    void AddTargetRows(fields::TreeBuilder& tree) override;
    void ApplyTargetRows() override;

private:
    std::string m_soundFile;
};

class CMapTourHotspot : public CMapHotspot, public NumberedKind<CMapTourHotspot> {
public:
    // The next number; a new tour hotspot starts the slide show.
    void InitNew() override;
    std::string GetDisplayName() const override;
    std::unique_ptr<CFigure> CreateAt(int x, int y) const override;
    CMapHotspotElementType ExportMapHotspot(const std::string& file) const override;
    // Reads the target from the kind's stored node, paths resolved against the file.
    void LoadTarget(const CTourHotspotType& node, const std::string& file);

    const std::string& GetTourPath() const { return m_tourPath; }
    void SetTourPath(std::string name) { m_tourPath = std::move(name); }

protected:
    void AddTargetRows(fields::TreeBuilder& tree) override;
    void ApplyTargetRows() override;

private:
    std::string m_tourPath;
};

class CMapUrlHotspot : public CMapHotspot, public NumberedKind<CMapUrlHotspot> {
public:
    void InitNew() override;
    std::string GetDisplayName() const override;
    std::unique_ptr<CFigure> CreateAt(int x, int y) const override;
    CMapHotspotElementType ExportMapHotspot(const std::string& file) const override;
    // Reads the target from the kind's stored node, paths resolved against the file.
    void LoadTarget(const CUrlHotspotType& node, const std::string& file);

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
