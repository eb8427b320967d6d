#pragma once
// SceneManager: the loaded scenes and the active one. There is always an active scene (an empty
// "Untitled" one after a reset). New objects without a parent go to the active scene.
//
// LoadScene with Single replaces: every object of every loaded scene is destroyed at once
// (hooks run), except the DontDestroyOnLoad objects, then the new scene becomes active with the
// given roots. Additive adds the scene beside the others and keeps the active one. The roots
// are detached objects (built from a scene file, engine/content/SceneFile.h); they come to life
// in order once all of them are in the scene, so every Awake sees the whole scene.
//
// A replaced or unloaded Scene stays readable (isLoaded false, no roots) until the end of the
// frame, so a load started from a hook of the scene being loaded (an Awake that loads the next
// scene) leaves the outer caller a valid, unloaded scene rather than a freed one.

#include "engine/core/Scene.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LoadSceneMode { Single = 0, Additive = 1 };

class SceneManager {
public:
    static Scene& GetActiveScene();
    static void SetActiveScene(Scene& scene);

    static Scene& LoadScene(std::string name, LoadSceneMode mode, std::vector<std::shared_ptr<GameObject>> roots = {});
    // Destroys the scene's objects at once and forgets it. The active scene cannot be unloaded
    // while it is the only one (a console error); otherwise the first other scene becomes active.
    static bool UnloadScene(Scene& scene);

    static int sceneCount();  // loaded scenes, the DontDestroyOnLoad scene not counted
    static Scene* GetSceneAt(int index);
    static Scene* GetSceneByName(std::string_view name);
    // The scene holding the DontDestroyOnLoad objects (not counted, never active).
    static Scene& DontDestroyOnLoadScene();

    // Every loaded scene, the DontDestroyOnLoad scene last (GameObject::Find walks them).
    static std::vector<Scene*> AllScenes();

    // Destroys every scene and object (hooks run) and leaves an empty active scene.
    static void DestroyAll();

private:
    friend class Player;
    // Frees the scenes replaced or unloaded so far (the end of the frame).
    static void ReleaseRetired();
    // Destroys the roots of `scene` in order, and any root its hooks add meanwhile.
    static void DestroyRoots(Scene& scene);
};

}  // namespace Engine
