#include "app/CStatusFormatter.h"

#include "app/ViewStatusText.h"
#include "platform/resources/ResourceLibrary.h"

void CStatusFormatter::ShowView(int pan, int tilt, int fov) {
    using platform::resources::LoadString;
    if (m_pane) {
        m_pane(shell::FormatViewStatus({LoadString(62707), LoadString(62708), LoadString(62709)},
                                       pan, tilt, fov));
    }
}
