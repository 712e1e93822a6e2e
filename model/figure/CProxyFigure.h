#pragma once
// A snapshot of another figure's rectangle. The figure list keeps one per figure while the
// canvas is zoomed out, so that zooming back in restores the exact rectangles instead of
// multiplying rounded values again. Its own rectangle is the snapshot; the target is borrowed.

#include "model/figure/CElement.h"

class CProxyFigure : public CElement {
public:
    CProxyFigure() = default;
    ~CProxyFigure() override = default;

    void SetTarget(CFigure* target) { m_target = target; }
    CFigure* GetTarget() const { return m_target; }
    // True when the target's left, top, width or height differs from the snapshot's.
    bool IsChanged() const;
    // Gives the target the snapshot through its four setters: its lock flag is not consulted
    // and its OnBoundsChanged is not called.
    void ApplyToTarget() const;

private:
    CFigure* m_target = nullptr;
};
