#pragma once
// The rules of the action editor and the scene picker without their dialogs: which scenes each
// lists, which entry is selected at opening, what the preview shows and what OK hands back.
//
// An entry stands for the scene listed at its position, not for the first scene of its name:
// two scenes named alike stay apart, and the chosen one is previewed and handed back. A
// panorama is a scene of any kind but 2, a flat picture a scene of kind 2.
//
// UI thread only; the project must outlive the rules.

#include "editor/properties/CValueEditors.h"

#include <string>
#include <vector>

class CProject;

// One listed scene: its name as the list shows it and its image path, the scene's key.
struct SceneEntry {
    std::string name;
    std::string imagePath;

    bool operator==(const SceneEntry&) const = default;
};

// Which scenes a list holds, in project order.
enum class SceneFilter { All, Panoramas, FlatPictures };
std::vector<SceneEntry> ListScenes(const CProject& project, SceneFilter filter);

// The entry of the path, -1 when none lists it; for an empty path the first entry (-1 for an
// empty list).
int EntryAtOpening(const std::vector<SceneEntry>& entries, const std::string& path);

class CActionEditorCore {
public:
    static constexpr int kNoKind = -1;

    CActionEditorCore(const CProject& project, const ActionFields& action);

    // The checked action radio button: 0 panorama, 1 flat picture, 2 web page, kNoKind for an
    // action kind of none of them.
    int GetCheckedKind() const { return m_checkedKind; }
    // The web panel shows for kind 2; the scene list, the preview check box and the picture
    // otherwise.
    bool IsWebPanelShown() const { return m_checkedKind == 2; }
    // The scene list's caption string: the panoramas' or the flat pictures' (0 before either
    // list was filled).
    unsigned GetCaption() const { return m_caption; }
    const std::vector<SceneEntry>& GetEntries() const { return m_entries; }
    int GetSelected() const { return m_selected; }
    bool IsPreviewOn() const { return m_preview; }
    // The web panel's frame radio button (0 to 3), -1 for none; and the address it opens with.
    int GetCheckedTarget() const { return m_checkedTarget; }
    const std::string& GetHref() const { return m_action.href; }

    // A click on an action radio button: a scene kind lists its scenes and selects the first;
    // the web page shows its panel and keeps the caption.
    void ChooseKind(int kind);
    void Select(int entry);
    void TogglePreview() { m_preview = !m_preview; }
    // The image the picture pane shows; empty for none (the preview off, no entry selected).
    std::string GetPreviewPath() const;

    // What OK hands back: a scene kind takes the selected entry's path (empty for none) and
    // keeps the address and frame as they came; the web page takes the typed address and the
    // checked frame (unchanged with none checked) and keeps the path.
    ActionFields Ok(const std::string& typedHref, int checkedTarget) const;

private:
    void FillList(int kind);

    const CProject& m_project;
    ActionFields m_action;
    int m_checkedKind = kNoKind;
    int m_checkedTarget = -1;
    unsigned m_caption = 0;
    std::vector<SceneEntry> m_entries;
    int m_selected = -1;
    bool m_preview = false;
};

class CScenePickerCore {
public:
    CScenePickerCore(const CProject& project, const std::string& scenePath, SceneListKind list);

    const std::vector<SceneEntry>& GetEntries() const { return m_entries; }
    int GetSelected() const { return m_selected; }
    bool IsPreviewOn() const { return m_preview; }
    void Select(int entry);
    void TogglePreview() { m_preview = !m_preview; }
    std::string GetPreviewPath() const;
    // The selected entry's path; the incoming path with none selected.
    std::string Ok() const;

private:
    std::string m_scenePath;
    std::vector<SceneEntry> m_entries;
    int m_selected = -1;
    bool m_preview = true;
};
