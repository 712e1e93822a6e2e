#pragma once
// The text of the status bar's view pane: "Pan:30,Tilt:-5,Fov:100" with the labels of the
// language library (strings 62707, 62708, 62709).

#include <string>

namespace shell {

struct ViewLabels {
    std::string pan;
    std::string tilt;
    std::string fov;
};

// "%s:%d,%s:%d,%s:%d" with the labels and the values; no blanks anywhere.
std::string FormatViewStatus(const ViewLabels& labels, int pan, int tilt, int fov);

}  // namespace shell
