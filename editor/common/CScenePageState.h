#pragma once
// What a page with a scene list keeps of it until the sortable scene list exists: the scene
// chosen on the page, by image path (empty for none).

#include <string>

class CSceneChoice {
public:
    const std::string& Current() const { return m_path; }
    void Select(const std::string& path) { m_path = path; }

private:
    std::string m_path;
};
