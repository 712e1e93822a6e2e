// Configuration text of the tour paths and their frames.
#include "publish/CPublisher.h"

#include "document/tour/CVirtualTourType.h"
#include "publish/config/ConfigRun.h"

namespace {

using namespace publish;
using namespace publish::config;

constexpr int kFlatScene = 2;
constexpr const char* kSlideShowPath = "_slideshow_";

// How the view moves on from a frame: 0 when it only zooms towards the next frame, else 1 or 2
// from the frame's own Direction (the last frame of a path always takes its Direction).
int DirectionCode(const CFrameType& frame, const CFrameType* next) {
    if (next != nullptr && SaturateToInt(frame.GetPan()) == SaturateToInt(next->GetPan()) &&
        SaturateToInt(frame.GetFov()) != SaturateToInt(next->GetFov())) {
        return 0;
    }
    return frame.GetDirection() ? 1 : 2;
}

}  // namespace

void CPublisher::WriteConfigPaths(CConfigRun& run) {
    int pathCount = 0;
    bool autoPlay = false;
    std::string defaultPath;
    CConfigSection& out = run.paths;
    if (m_state.document->HasTourPathSet()) {
        const CTourPathSetType paths = m_state.document->GetTourPathSet();
        defaultPath = paths.GetDefaultPath().GetValue();
        pathCount = paths.GetPathCount();
        for (int i = 0; i < pathCount; ++i) {
            const CPathType path = paths.GetPathAt(i);
            const std::string name = path.GetPathName();
            // Several paths of the default's name: the last decides.
            if (name == defaultPath) autoPlay = path.GetAutoPlay();
            const std::string p = Indexed("p", i);
            Put(out, p + ".name", name);
            const int sound = FindSoundPath(path.GetSound().GetValue());
            if (sound >= 0) Put(out, p + ".sound", IntegerForm(sound));
            Put(out, p + ".loop", FlagForm(path.GetLoop()));
            const int frameCount = path.GetFrameSetCount();
            Put(out, p + ".frame.num", IntegerForm(frameCount));
            for (int k = 0; k < frameCount; ++k) {
                const CFrameType frame = path.GetFrameSetAt(k);
                const std::string f = p + Indexed(".f", k);
                const int scene = FindScenePath(frame.GetFileName().GetValue());
                Put(out, f + ".s", IntegerForm(scene));
                Put(out, f + ".t", IntegerForm(frame.GetTime()));
                Put(out, f + ".v",
                    DecimalForm(frame.GetPan()) + ", " + DecimalForm(frame.GetTilt()) + ", " +
                        DecimalForm(frame.GetFov()));
                // A frame that names no scene of the project is taken as not flat.
                const bool flat = scene >= 0 &&
                                  scene < static_cast<int>(m_state.sceneKinds.size()) &&
                                  m_state.sceneKinds[scene] == kFlatScene;
                if (flat) continue;
                if (k + 1 < frameCount) {
                    const CFrameType next = path.GetFrameSetAt(k + 1);
                    Put(out, f + ".d", IntegerForm(DirectionCode(frame, &next)));
                } else {
                    Put(out, f + ".d", IntegerForm(DirectionCode(frame, nullptr)));
                }
            }
        }
    }
    run.main.AddLine("path.num", IntegerForm(pathCount));
    run.main.AddLine("path.default", IntegerForm(FindTourPath(defaultPath)));
    run.main.AddLine("path.slideshow", IntegerForm(FindTourPath(kSlideShowPath)));
    run.main.AddLine("path.autoplay", FlagForm(autoPlay));
    run.main.AppendText(run.paths);
    run.main.AddBlankLine();
}
