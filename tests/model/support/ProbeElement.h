#pragma once
// An element that counts the notifications the figure base and the handles send it.

#include "model/figure/CElement.h"
#include "model/figure/CResizeHandle.h"
#include "platform/gfx/Geometry.h"

namespace modeltest {

class ProbeElement : public CElement {
public:
    ProbeElement() = default;
    ProbeElement(int left, int top, int width, int height) { SetRect(left, top, width, height); }

    void FillProperties() override { ++fills; }
    void OnBoundsChanged() override { ++boundsChanges; }

    CResizeHandle& Handle(int index) const {
        return static_cast<CResizeHandle&>(*GetHandle(index));
    }
    platform::gfx::Rect Bounds() const { return {GetLeft(), GetTop(), GetWidth(), GetHeight()}; }

    int fills = 0;
    int boundsChanges = 0;
};

}  // namespace modeltest
