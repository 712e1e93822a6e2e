// The applet configuration text: the writer's frame, the collection pass that fills the look-up
// tables and lists the sounds, the walk over the skin's controls and the shared value forms.
#include "publish/CPublisher.h"

#include "document/tour/CVirtualTourType.h"
#include "platform/xml/Exceptions.h"
#include "publish/OnePerSkin.h"
#include "publish/PublishErrors.h"
#include "publish/SoundWalk.h"
#include "publish/config/ConfigRun.h"

namespace {

using publish::config::Indexed;
using publish::config::Put;

}  // namespace

namespace publish::config {

std::string Colour(const CColorType& colour) {
    return ColourForm(colour.GetRed(), colour.GetGreen(), colour.GetBlue());
}

std::string Bounds(const CLocationType& position, const CSizeType& size) {
    return BoundsForm(position.GetX(), position.GetY(), size.GetWidth(), size.GetHeight());
}

std::string TextAlignWord(int textAlign) {
    switch (textAlign) {
        case 2:
            return "right";
        case 6:
            return "center";
        default:
            return "left";
    }
}

}  // namespace publish::config

bool CPublisher::WriteConfig() {
    if (m_state.document == nullptr) return true;
    m_state.soundPaths.Clear();
    m_state.tourPathNames.Clear();
    try {
        const CVirtualTourType& document = *m_state.document;
        CConfigRun run(document.HasSkin() ? document.GetSkin().GetSkinElementCount() : 0);
        CollectConfigTables(run);
        WriteConfigScenes(run);
        WriteConfigPaths(run);
        if (!WriteConfigSkin(run)) return false;
        return StoreConfig(run);
    } catch (const platform::xml::CXmlException&) {
        // A member the project writer always writes is missing: nothing is stored, and the
        // author is told that the configuration file could not be written.
        m_state.errorCode = publish::kErrorWriteFailed;
        m_state.errorText = m_state.configPath;
        return false;
    }
}

// The sound index of a path is the number of its a<i>.path line: each sound listed once, at its
// first use in the walk the sound copier takes, and only when that copier published it.
void CPublisher::CollectConfigTables(CConfigRun& run) {
    const CVirtualTourType& document = *m_state.document;
    publish::SoundWalkSteps steps;
    steps.sound = [&](const std::string& path) {
        if (FindSoundPath(path) >= 0) return true;
        const std::string reference = GetPublishedName(path);
        if (reference.empty()) return true;
        Put(run.sounds, Indexed("a", run.soundCount) + ".path", reference);
        ++run.soundCount;
        AddSoundPath(path);
        return true;
    };
    publish::WalkSounds(document, steps);
    if (run.soundCount > 0) run.main.AppendSection("audio.num", run.soundCount, run.sounds);
    if (document.HasSceneSet()) {
        for (const CSceneType& scene : document.GetSceneSet().EachScene()) {
            m_state.scenePaths.Add(scene.GetFilePath());
        }
    }
    if (document.HasTourPathSet()) {
        const CTourPathSetType paths = document.GetTourPathSet();
        for (int i = 0; i < paths.GetPathCount(); ++i) {
            m_state.tourPathNames.Add(paths.GetPathAt(i).GetPathName());
        }
    }
}

// Each skin element holds one control; the first kind it holds exactly once is written.
bool CPublisher::WriteConfigSkin(CConfigRun& run) {
    if (!m_state.document->HasSkin()) return true;
    const CSkinType skin = m_state.document->GetSkin();
    COnePerSkin onePerSkin;
    for (int i = 0; i < skin.GetSkinElementCount(); ++i) {
        const CSkinElementType element = skin.GetSkinElementAt(i);
        if (onePerSkin.IsRepeat(element)) continue;
        if (element.GetWindowCount() == 1) {
            WriteConfigWindow(run, element);
        } else if (element.GetViewerCount() == 1) {
            WriteConfigViewer(run, element);
        } else if (element.GetMapCount() == 1) {
            if (!WriteConfigMap(run, element)) return false;
        } else if (element.GetImageSetCount() == 1) {
            WriteConfigImageSet(run, element);
        } else if (element.GetListboxCount() == 1) {
            WriteConfigListbox(run, element);
        } else if (element.GetComboboxCount() == 1) {
            WriteConfigCombobox(run, element);
        } else if (element.GetButtonSetCount() == 1) {
            WriteConfigButton(run, element);
        } else if (element.GetThumbnailCount() == 1) {
            WriteConfigThumbnail(run, element);
        } else if (element.GetAgentInfoCount() == 1) {
            WriteConfigAgentInfo(run, element);
        } else if (element.GetTextLinkSetCount() == 1) {
            WriteConfigTextLink(run, element);
        } else if (element.GetSceneDescriptionCount() == 1) {
            WriteConfigSceneDescription(run, element);
        } else if (element.GetStatusbarCount() == 1) {
            WriteConfigStatusbar(run, element);
        } else if (element.GetLabelSetCount() == 1) {
            WriteConfigLabel(run, element);
        }
    }
    return true;
}
