#pragma once
// The rules of the sortable scene list panel, without a window: the panel's own order of the
// project's scenes, sorting by kind or name, catching up with the project after a change, the
// selection and telling the owning page which scene was chosen. The rows live behind a port
// (the list control in the program, a fake in tests).
//
// The list holds the project's scenes by address and by serial and reads a scene only while
// the project still holds that very scene, so a scene destroyed since the last catch-up is
// never touched, and a new scene at a freed address counts as new. UI thread only.

#include "project/CProject.h"

#include <cstdint>
#include <string>
#include <vector>

class CScene;

// The rows of the list as the rules use them.
class CSceneListPort {
public:
    virtual ~CSceneListPort() = default;
    virtual void DeleteAllRows() = 0;
    // Appends a row with the text and the icon of the panorama kind.
    virtual void AppendRow(const std::string& text, int kind) = 0;
    // Selects and focuses the row, deselecting the others; tells nobody.
    virtual void SelectRow(int row) = 0;
    // The first selected row, -1 for none.
    virtual int GetSelectedRow() const = 0;
    virtual int TextWidth(const std::string& text) const = 0;
    virtual void SetColumnWidth(int width) = 0;
};

// The page that owns a panel, told when a row becomes selected.
class CSceneListOwner {
public:
    virtual ~CSceneListOwner() = default;
    // Scene settings page (mode 1): writes its controls into the scene it shows.
    virtual void StoreScene() {}
    // Hotspot page (mode 2): leaves the scene it shows.
    virtual void LeaveScene() {}
    // Modes 1 and 2: shows the scene.
    virtual void LoadScene(const std::string& /*imagePath*/) {}
    // Tour-path page (mode 3).
    virtual void OnSceneSelected(const std::string& /*imagePath*/) {}
};

class CSortedSceneList {
public:
    enum class OwnerMode { SceneSettings = 1, Hotspot = 2, Path = 3 };
    enum class SortKey { Kind, Name };

    // The project, port and owner must outlive the list.
    CSortedSceneList(const CProject& project, CSceneListPort& port, CSceneListOwner& owner,
                     OwnerMode mode);

    // The next SyncWithScenes catches up with the project's scenes.
    void MarkChanged() { m_resync = true; }
    bool IsMarked() const { return m_resync; }
    // Catches up when marked (drops scenes the project no longer holds, keeps the order of the
    // rest, appends new ones in project order, fills and selects row 0), else selects the
    // selected row, or row 0, again. Either way the owner hears of the selected scene.
    void SyncWithScenes();
    // Sorts by the key (a stable sort), fills, selects row 0 and tells the owner.
    void Refill(SortKey key);
    // Rebuilds the rows from the list's order.
    void FillList();
    // Forgets every scene and row; nothing is read of the scenes.
    void Clear();

    // Selects the row of the scene with exactly that path and tells the owner unless that row
    // was selected already and the owner heard of its scene; nothing when no listed scene has it.
    void SelectByPath(const std::string& imagePath);
    // The path of the first selected row's scene; empty for none.
    std::string GetSelectedScenePath() const;
    // A row became selected (by the user or the code): the owner is told.
    void OnRowSelected();

    // The listed scenes that still exist, in the list's order (tests and the rows' texts).
    std::vector<const CScene*> Scenes() const;

    // The widest name measured by any panel of the run; the column is 1.25 times it plus 50.
    static int WidestName() { return s_widestName; }

private:
    struct Item {
        const CScene* scene;
        std::uint64_t serial;
    };

    // The item's scene while the project holds it, else null.
    const CScene* Live(const Item& item) const;
    // The scene of the row while it exists; null for no such row.
    const CScene* SceneOfRow(int row) const;
    // Drops the items whose scene is gone.
    void Prune();
    void Sort(SortKey key);
    void SelectRow(int row);
    void NotifyOwner();

    static inline int s_widestName = 0;

    const CProject* m_project;
    CSceneListPort* m_port;
    CSceneListOwner* m_owner;
    OwnerMode m_mode;
    bool m_resync = false;
    std::vector<Item> m_items;
    // The scene the owner was told of last.
    Item m_told{nullptr, 0};
};
