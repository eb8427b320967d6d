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

    int rootCount() const { return static_cast<int>(roots().size()); }
    std::vector<GameObject*> GetRootGameObjects() const;
    // The live roots in order. While the scene unloads, a destroyed root leaves this list as it
    // does at any other time; it is only taken out in bulk, when the list is next looked at, so
    // that unloading n roots costs O(n) rather than O(n^2).
    const std::vector<std::shared_ptr<GameObject>>& roots() const {
        if (m_UnlinkedRoots) DropUnlinkedRoots();
        return m_Roots;
    }

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class ComponentLife;

    void DropUnlinkedRoots() const;

    std::string m_Name;
    int m_Handle;
    bool m_Loaded = true;
    int m_Unloading = 0;                 // depth of the scene's teardowns under way
    mutable size_t m_UnlinkedRoots = 0;  // destroyed roots still in m_Roots
    mutable std::vector<std::shared_ptr<GameObject>> m_Roots;
};

}  // namespace Engine
