#pragma once
// SceneInstance: the result of a scene load through the catalog. It names the scene it opened;
// scene() is null once that scene was replaced or unloaded.

#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"

#include <string>

namespace Engine {

class SceneInstance : public Object {
public:
    SceneInstance(std::string name, int sceneHandle) : Object(std::move(name)), m_SceneHandle(sceneHandle) {}

    int sceneHandle() const { return m_SceneHandle; }
    Scene* scene() const {
        for (int i = 0; i < SceneManager::sceneCount(); ++i)
            if (Scene* s = SceneManager::GetSceneAt(i); s->handle() == m_SceneHandle) return s;
        return nullptr;
    }

private:
    int m_SceneHandle;
};

}  // namespace Engine
