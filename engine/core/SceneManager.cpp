/*
 * Holds the loaded scenes, the active one and the separate DontDestroyOnLoad scene, and replaces
 * or unloads them. Destroying objects runs hooks that can call back into these methods, so lists
 * are moved away or copied before a teardown, and looked up again after it. Scenes taken out of
 * g_Scenes by a load or unload wait in g_Retired until ReleaseRetired, which keeps references to
 * them valid for the rest of the frame.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/ComponentLife.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"

#include <algorithm>

namespace Engine {
namespace {
// Held by pointer, so a Scene keeps its address when the vector grows or the scene moves to
// g_Retired.
std::vector<std::unique_ptr<Scene>> g_Scenes;   // loaded scenes in load order
std::vector<std::unique_ptr<Scene>> g_Retired;  // replaced or unloaded, freed at the end of the frame
std::unique_ptr<Scene> g_DontDestroy;
Scene* g_Active = nullptr;
int g_NextHandle = 1;

Scene& NewScene(std::string name) {
    g_Scenes.push_back(std::make_unique<Scene>(std::move(name), g_NextHandle++));
    return *g_Scenes.back();
}

}  // namespace

void SceneManager::DestroyRoots(Scene& scene) {
    // Destroying a root unlinks it from the scene; hooks may add new roots, which go too.
    struct Unloading {
        Scene& scene;
        // A depth rather than a flag, since a hook may start another teardown of the same scene.
        explicit Unloading(Scene& s) : scene(s) { ++scene.m_Unloading; }
        ~Unloading() {
            --scene.m_Unloading;
            scene.roots();  // drops the destroyed roots
        }
    } unloading(scene);
    // Each round destroys the roots present at its start; roots added by hooks wait for the next
    // round. The limit of 1000 rounds ends the loop even if hooks keep adding roots.
    for (int guard = 0; guard < 1000 && !scene.roots().empty(); ++guard) {
        auto roots = scene.roots();
        for (auto& r : roots) Object::DestroyImmediate(r.get());
    }
}

Scene& SceneManager::GetActiveScene() {
    // Created on demand, so sceneCount() is 0 after DestroyAll until something asks for the active
    // scene.
    if (!g_Active) g_Active = &NewScene("Untitled");
    return *g_Active;
}

void SceneManager::SetActiveScene(Scene& scene) {
    for (auto& s : g_Scenes)
        if (s.get() == &scene) {
            g_Active = &scene;
            return;
        }
    Console::Error("SetActiveScene: \"{}\" is not a loaded scene", scene.name());
}

Scene& SceneManager::LoadScene(std::string name, LoadSceneMode mode, std::vector<std::shared_ptr<GameObject>> roots) {
    AssertMainThread();
    if (mode == LoadSceneMode::Single) {
        // With the list emptied and no active scene, a hook that asks for the active scene gets a
        // new one instead of one being torn down.
        auto old = std::move(g_Scenes);
        g_Scenes.clear();
        g_Active = nullptr;
        for (auto& s : old) {
            DestroyRoots(*s);
            s->m_Loaded = false;
        }
        // Objects created by OnDestroy hooks landed in a fresh "Untitled" scene; they are dropped
        // along with the replaced scenes.
        for (auto& s : g_Scenes) {
            DestroyRoots(*s);
            s->m_Loaded = false;
        }
        for (auto& s : old) g_Retired.push_back(std::move(s));
        for (auto& s : g_Scenes) g_Retired.push_back(std::move(s));
        g_Scenes.clear();
        g_Active = nullptr;
    }
    Scene& scene = NewScene(std::move(name));
    if (mode == LoadSceneMode::Single || !g_Active) g_Active = &scene;
    for (auto& r : roots) {
        // Takes only detached top-level objects; null entries, objects already in a scene and
        // children are skipped.
        if (!r || r->m_Scene || r->transform()->parent()) continue;
        scene.m_Roots.push_back(r);
        ComponentLife::SetSceneRecursive(*r, &scene);
    }
    // A root that an earlier root's Awake moved to the DontDestroyOnLoad scene still comes to life.
    for (auto& r : roots)
        if (r && r->m_Scene) ComponentLife::RefreshActive(*r);
    return scene;
}

bool SceneManager::UnloadScene(Scene& scene) {
    auto it = std::find_if(g_Scenes.begin(), g_Scenes.end(), [&](auto& s) { return s.get() == &scene; });
    if (it == g_Scenes.end()) {
        Console::Error("UnloadScene: \"{}\" is not a loaded scene", scene.name());
        return false;
    }
    if (g_Scenes.size() == 1) {
        Console::Error("UnloadScene: \"{}\" is the only loaded scene", scene.name());
        return false;
    }
    DestroyRoots(scene);
    // Hooks may have loaded or unloaded scenes, so the earlier iterator can no longer be used.
    it = std::find_if(g_Scenes.begin(), g_Scenes.end(), [&](auto& s) { return s.get() == &scene; });
    if (it == g_Scenes.end()) return true;  // a hook replaced the loaded scenes meanwhile
    auto owned = std::move(*it);
    g_Scenes.erase(it);
    owned->m_Loaded = false;
    // With A, B and C loaded and A active, unloading A makes B active.
    if (g_Active == owned.get()) g_Active = g_Scenes.empty() ? nullptr : g_Scenes.front().get();
    g_Retired.push_back(std::move(owned));
    return true;
}

int SceneManager::sceneCount() {
    return static_cast<int>(g_Scenes.size());
}

Scene* SceneManager::GetSceneAt(int index) {
    return index >= 0 && index < sceneCount() ? g_Scenes[static_cast<size_t>(index)].get() : nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& s : g_Scenes)
        if (s->name() == name) return s.get();
    return nullptr;
}

Scene& SceneManager::DontDestroyOnLoadScene() {
    if (!g_DontDestroy) g_DontDestroy = std::make_unique<Scene>("DontDestroyOnLoad", g_NextHandle++);
    return *g_DontDestroy;
}

std::vector<Scene*> SceneManager::AllScenes() {
    std::vector<Scene*> out;
    for (auto& s : g_Scenes) out.push_back(s.get());
    if (g_DontDestroy) out.push_back(g_DontDestroy.get());
    return out;
}

void SceneManager::DestroyAll() {
    // A hook in one scene can add roots to a scene already emptied, so passes repeat until one
    // finds every scene empty, 100 at most.
    for (int guard = 0; guard < 100; ++guard) {
        bool any = false;
        // Walks a snapshot, because hooks may change g_Scenes; a scene unloaded by a hook is only
        // retired, so its pointer still works.
        for (Scene* s : AllScenes()) {
            if (!s->roots().empty()) any = true;
            DestroyRoots(*s);
        }
        if (!any) break;
    }
    g_Scenes.clear();
    g_DontDestroy.reset();
    g_Active = nullptr;
    g_Retired.clear();
}

void SceneManager::ReleaseRetired() {
    // The scenes are freed when this local goes out of scope, after g_Retired is ready for new
    // entries.
    auto retired = std::move(g_Retired);
    g_Retired.clear();
}

}  // namespace Engine
