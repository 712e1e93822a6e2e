/*
 * Loads the three labels anew at each call and hands the finished text to the pane, keeping none
 * of it.
 */
#include "app/CStatusFormatter.h"

#include "app/ViewStatusText.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

void CStatusFormatter::ShowView(int pan, int tilt, int fov) {
    using platform::resources::LoadString;
    // Calling an empty std::function would throw.
    if (m_pane) {
        m_pane(
            shell::FormatViewStatus({LoadString(res::kStrPanLabel), LoadString(res::kStrTiltLabel),
                                     LoadString(res::kStrFovLabel)},
                                    pan, tilt, fov));
    }
}
