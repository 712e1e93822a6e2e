#pragma once
// Writes the view a viewer reports into the status bar's pane as "Pan:30,Tilt:-5,Fov:100",
// with the labels of strings 62707, 62708 and 62709.

#include "core/Listeners.h"

#include <functional>
#include <string>

class CStatusFormatter : public CViewStatusListener {
public:
    // pane receives each text; the application passes the main frame's status pane.
    explicit CStatusFormatter(std::function<void(const std::string&)> pane)
        : m_pane(std::move(pane)) {}

    void ShowView(int pan, int tilt, int fov) override;

private:
    std::function<void(const std::string&)> m_pane;
};
