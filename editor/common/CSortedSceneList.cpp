#include "editor/common/CSortedSceneList.h"

#include "project/CScene.h"

#include <algorithm>

CSortedSceneList::CSortedSceneList(const CProject& project, CSceneListPort& port,
                                   CSceneListOwner& owner, OwnerMode mode)
    : m_project(&project),
      m_port(&port),
      m_owner(&owner),
      m_mode(mode) {}

const CScene* CSortedSceneList::Live(const Item& item) const {
    for (const auto& scene : m_project->GetScenes()) {
        if (scene.get() == item.scene && scene->GetSerial() == item.serial) {
            return scene.get();
        }
    }
    return nullptr;
}

std::vector<const CScene*> CSortedSceneList::Scenes() const {
    std::vector<const CScene*> scenes;
    for (const Item& item : m_items) {
        if (const CScene* scene = Live(item)) {
            scenes.push_back(scene);
        }
    }
    return scenes;
}

void CSortedSceneList::SyncWithScenes() {
    if (!m_resync) {
        const int row = m_port->GetSelectedRow();
        if (row >= 0 && SceneOfRow(row)) {
            // The page is being shown: it hears of its scene again even though the row stays.
            m_port->SelectRow(row);
            NotifyOwner();
        } else {
            SelectRow(0);
        }
        return;
    }
    Prune();
    std::vector<Item> kept = m_items;
    for (const auto& scene : m_project->GetScenes()) {
        const bool listed = std::any_of(kept.begin(), kept.end(), [&](const Item& item) {
            return item.scene == scene.get() && item.serial == scene->GetSerial();
        });
        if (!listed) {
            kept.push_back({scene.get(), scene->GetSerial()});
        }
    }
    m_items = std::move(kept);
    FillList();
    m_resync = false;
    SelectRow(0);
}

void CSortedSceneList::Prune() {
    std::erase_if(m_items, [this](const Item& item) { return Live(item) == nullptr; });
}

const CScene* CSortedSceneList::SceneOfRow(int row) const {
    if (row < 0 || row >= static_cast<int>(m_items.size())) {
        return nullptr;
    }
    return Live(m_items[static_cast<std::size_t>(row)]);
}

void CSortedSceneList::Sort(SortKey key) {
    // Only live scenes have keys.
    Prune();
    std::vector<Item> live = m_items;
    // Names compare by their UTF-8 bytes, so "Z" comes before "a"; equal keys keep their order.
    std::stable_sort(live.begin(), live.end(), [key](const Item& a, const Item& b) {
        if (key == SortKey::Kind) {
            return a.scene->GetKind() < b.scene->GetKind();
        }
        return a.scene->GetName() < b.scene->GetName();
    });
    m_items = std::move(live);
}

void CSortedSceneList::Refill(SortKey key) {
    Sort(key);
    FillList();
    SelectRow(0);
}

void CSortedSceneList::FillList() {
    // Row r shows item r: a scene destroyed since the last catch-up leaves the list here.
    Prune();
    m_port->DeleteAllRows();
    for (const Item& item : m_items) {
        const CScene* scene = item.scene;
        m_port->AppendRow(scene->GetName(), scene->GetKind());
        s_widestName = std::max(s_widestName, m_port->TextWidth(scene->GetName()));
        m_port->SetColumnWidth(static_cast<int>(s_widestName * 1.25 + 50));
    }
}

void CSortedSceneList::Clear() {
    m_items.clear();
    m_port->DeleteAllRows();
}

void CSortedSceneList::SelectByPath(const std::string& imagePath) {
    for (int row = 0; row < static_cast<int>(m_items.size()); ++row) {
        const CScene* scene = SceneOfRow(row);
        if (scene && scene->GetImagePath() == imagePath) {
            SelectRow(row);
            return;
        }
    }
}

std::string CSortedSceneList::GetSelectedScenePath() const {
    const CScene* scene = SceneOfRow(m_port->GetSelectedRow());
    return scene ? scene->GetImagePath() : std::string();
}

void CSortedSceneList::SelectRow(int row) {
    // A list without that row (no scenes) selects nothing and tells nobody.
    const CScene* scene = SceneOfRow(row);
    if (!scene) {
        return;
    }
    // The page host selects the current scene right after the catch-up has told the owner of
    // it; telling again would load the scene a second time (a missing picture's box twice).
    const bool same = m_port->GetSelectedRow() == row && m_told.scene == scene &&
                      m_told.serial == scene->GetSerial();
    m_port->SelectRow(row);
    if (!same) {
        NotifyOwner();
    }
}

void CSortedSceneList::OnRowSelected() { NotifyOwner(); }

void CSortedSceneList::NotifyOwner() {
    const CScene* scene = SceneOfRow(m_port->GetSelectedRow());
    if (!scene) {
        return;
    }
    m_told = {scene, scene->GetSerial()};
    const std::string path = scene->GetImagePath();
    switch (m_mode) {
        case OwnerMode::SceneSettings:
            m_owner->StoreScene();
            m_owner->LoadScene(path);
            return;
        case OwnerMode::Hotspot:
            m_owner->LeaveScene();
            m_owner->LoadScene(path);
            return;
        case OwnerMode::Path:
            m_owner->OnSceneSelected(path);
            return;
    }
}
