/*
 * Marks each listing page separately; a new ScenePanel value needs its own call here.
 */
#include "editor/common/CPageRegistry.h"

void MarkSceneListsChanged(CPageRegistry& pages) {
    pages.MarkScenePanel(ScenePanel::SceneSettings);
    pages.MarkScenePanel(ScenePanel::Hotspot);
    pages.MarkScenePanel(ScenePanel::Path);
}
