#pragma once
// Double dispatch over the element kinds: a figure's CFigure::Accept calls the Visit operation
// of its own kind with itself and returns the answer. One operation per skin control kind and
// per scene hotspot kind, seventeen in all; every other figure (map hotspots, compass,
// tour-path nodes, markers, dialog figures, proxies, the element bases) keeps the base Accept,
// which answers false without calling the visitor. Concrete visitors derive from
// CElementVisitorTrue and override only the kinds they answer differently. Overrides keep the
// order below.

class CAgentInfoControl;
class CButtonControl;
class CComboboxControl;
class CImageControl;
class CLabelControl;
class CListboxControl;
class CMapControl;
class CSceneDescriptionControl;
class CSceneImageHotspot;
class CSceneSoundHotspot;
class CSceneTourHotspot;
class CSceneUrlHotspot;
class CStatusbarControl;
class CTextLinkControl;
class CThumbnailControl;
class CViewerControl;
class CWindowControl;

class CElementVisitor {
public:
    virtual bool VisitSceneUrlHotspot(CSceneUrlHotspot* hotspot) = 0;
    virtual bool VisitSceneTourHotspot(CSceneTourHotspot* hotspot) = 0;
    virtual bool VisitSceneSoundHotspot(CSceneSoundHotspot* hotspot) = 0;
    virtual bool VisitSceneImageHotspot(CSceneImageHotspot* hotspot) = 0;
    virtual bool VisitViewerControl(CViewerControl* control) = 0;
    virtual bool VisitThumbnailControl(CThumbnailControl* control) = 0;
    virtual bool VisitTextLinkControl(CTextLinkControl* control) = 0;
    virtual bool VisitStatusbarControl(CStatusbarControl* control) = 0;
    virtual bool VisitSceneDescriptionControl(CSceneDescriptionControl* control) = 0;
    virtual bool VisitMapControl(CMapControl* control) = 0;
    virtual bool VisitListboxControl(CListboxControl* control) = 0;
    virtual bool VisitLabelControl(CLabelControl* control) = 0;
    virtual bool VisitImageControl(CImageControl* control) = 0;
    virtual bool VisitComboboxControl(CComboboxControl* control) = 0;
    virtual bool VisitWindowControl(CWindowControl* control) = 0;
    virtual bool VisitButtonControl(CButtonControl* control) = 0;
    virtual bool VisitAgentInfoControl(CAgentInfoControl* control) = 0;
    virtual ~CElementVisitor() = default;
};

// Answers true for every kind.
class CElementVisitorTrue : public CElementVisitor {
public:
    bool VisitSceneUrlHotspot(CSceneUrlHotspot*) override { return true; }
    bool VisitSceneTourHotspot(CSceneTourHotspot*) override { return true; }
    bool VisitSceneSoundHotspot(CSceneSoundHotspot*) override { return true; }
    bool VisitSceneImageHotspot(CSceneImageHotspot*) override { return true; }
    bool VisitViewerControl(CViewerControl*) override { return true; }
    bool VisitThumbnailControl(CThumbnailControl*) override { return true; }
    bool VisitTextLinkControl(CTextLinkControl*) override { return true; }
    bool VisitStatusbarControl(CStatusbarControl*) override { return true; }
    bool VisitSceneDescriptionControl(CSceneDescriptionControl*) override { return true; }
    bool VisitMapControl(CMapControl*) override { return true; }
    bool VisitListboxControl(CListboxControl*) override { return true; }
    bool VisitLabelControl(CLabelControl*) override { return true; }
    bool VisitImageControl(CImageControl*) override { return true; }
    bool VisitComboboxControl(CComboboxControl*) override { return true; }
    bool VisitWindowControl(CWindowControl*) override { return true; }
    bool VisitButtonControl(CButtonControl*) override { return true; }
    bool VisitAgentInfoControl(CAgentInfoControl*) override { return true; }
};
