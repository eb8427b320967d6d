#pragma once
// Scene: a named set of root GameObjects, owned by the SceneManager. The scene owns its roots.

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name, int handle) : m_Name(std::move(name)), m_Handle(handle) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_Name; }
    int handle() const { return m_Handle; }  // unique per scene created in the process
    bool isLoaded() const { return m_Loaded; }

    int rootCount() const { return static_cast<int>(m_Roots.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return m_Roots; }

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class ComponentLife;

    std::string m_Name;
    int m_Handle;
    bool m_Loaded = true;
    std::vector<std::shared_ptr<GameObject>> m_Roots;
};

}  // namespace Engine
