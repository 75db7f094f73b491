#pragma once
#include <string>
#include <vector>

namespace engine {

class SceneObject;

// An open scene: its roots in order. Scenes are owned by the SceneManager.
class Scene {
public:
    const std::string& Name() const { return m_Name; }
    int BuildIndex() const { return m_BuildIndex; }
    int Handle() const { return m_Handle; }
    bool IsLoaded() const { return m_IsLoaded; }
    const std::vector<SceneObject*>& RootObjects() const { return m_Roots; }
    // Switches every root of the scene active or inactive.
    void SetRootsActive(bool active);

    // Kept by the engine's scene bookkeeping only.
    std::string m_Name;
    int m_BuildIndex = -1;
    int m_Handle = 0;
    bool m_IsLoaded = false;
    std::vector<SceneObject*> m_Roots;
};

} // namespace engine
