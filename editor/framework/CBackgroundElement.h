#pragma once
// The surface behind figures that lie on a picture (the map, a scene's hotspots): a window
// element whose canvas window shows the picture. With nothing selected its properties are the
// picture's width and height, read-only, in the properties window the page gives it.
//
// Borrows the project and the properties window. UI thread only.

#include "model/skin/CWindowElement.h"

#include <string>

class CProject;
class CPropertyWndBase;

class CBackgroundElement : public CWindowElement {
public:
    // The window may be attached later (SetWindow); the project gives the sizes of scene
    // pictures.
    CBackgroundElement(CProject& project, CCanvasWndBase* window = nullptr)
        : CWindowElement(window),
          m_project(&project) {}

    void SetPropertyWnd(CPropertyWndBase* wnd) { m_propertyWnd = wnd; }
    CPropertyWndBase* GetPropertyWnd() const { return m_propertyWnd; }

    // String 62705.
    std::string GetDisplayName() const override;
    // Placement header, its size group and the picture's width and height, both read-only; the
    // picture is the canvas's background picture, 0 x 0 when it does not load. Nothing without
    // a properties window.
    void FillProperties() override;

private:
    std::string PicturePath() const;

    CProject* m_project;
    CPropertyWndBase* m_propertyWnd = nullptr;
};
