/*
 * Builds the text by plain concatenation, so a percent sign in a label stays as it is.
 */
#include "app/ViewStatusText.h"

namespace shell {

std::string FormatViewStatus(const ViewLabels& labels, int pan, int tilt, int fov) {
    return labels.pan + ":" + std::to_string(pan) + "," + labels.tilt + ":" + std::to_string(tilt) +
           "," + labels.fov + ":" + std::to_string(fov);
}

}  // namespace shell
