#pragma once
// The toolkit half of the surface seam (part of bv_platform_wx): one wxWindow per surface. A
// present fills one persistent toolkit bitmap in a single pass over the frame and paints it;
// paint events repaint that bitmap after asking the client for a fresh frame.

#include "platform/ui/Surface.h"

namespace platform::ui {

class WxSurfaceServices final : public SurfaceServices {
public:
    std::unique_ptr<Surface> CreateSurface(WindowHandle parent, const gfx::Rect& rect,
                                           SurfaceClient& client) override;
    Clock& GetClock() override { return m_clock; }

private:
    SystemClock m_clock;
};

}  // namespace platform::ui
