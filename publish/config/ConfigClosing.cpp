// The closing sections of the configuration text, its encoding and its file.
#include "publish/CPublisher.h"

#include "publish/config/ConfigRun.h"

#include <cstdint>
#include <span>

// The sections collected during the walk, each under its count; a section with no control
// written adds nothing, not even its count line.
bool CPublisher::StoreConfig(CConfigRun& run) {
    CConfigText& out = run.main;
    if (run.viewerCount > 0) {
        out.AppendText(run.viewer);
        if (run.viewerHotspotIndex > 0) {
            out.AppendSection("viewer.hotspot.number", run.viewerHotspotIndex, run.viewerHotspots);
        }
    }
    if (run.imageIndex > 0) out.AppendSection("2dimage.num", run.imageIndex, run.images);
    if (run.buttonIndex > 0) out.AppendSection("button.num", run.buttonIndex, run.buttons);
    if (run.textLinkIndex > 0) out.AppendSection("textlink.num", run.textLinkIndex, run.textLinks);
    if (run.labelIndex > 0) out.AppendSection("label.num", run.labelIndex, run.labels);
    out.AddLine("iniversion", "1.25");
    const std::string encoded = CConfigText::Encode(out.Text());
    return WriteBytes(
        m_state.configPath,
        std::span(reinterpret_cast<const std::uint8_t*>(encoded.data()), encoded.size()));
}
