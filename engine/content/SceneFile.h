#pragma once
// Scene files (.scene): JSON holding the scene's name and its root objects, each an object tree
// as in a template file (TemplateFile.h):
//
//   { "name": "Launch", "roots": [ { "name": "GameEntry", "components": [...], "children": [...] } ] }
//
// Reference paths begin with a root's name ("GameEntry/UI/UIRoot:RectTransform"). Loading builds
// the whole tree detached, resolves references, then hands the roots to SceneManager::LoadScene,
// so hooks run only once everything exists. The roots are handed over in creation order
// (CreationOrder.h). Malformed JSON: a console error and nothing changes.

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

class ContentRoot;

class SceneFile {
public:
    // The scene, or null (console error, the loaded scenes unchanged) when the text is not a scene.
    // The scene's name is the file's "name", else fallbackName.
    static Scene* Load(std::string_view json, std::string_view fallbackName, LoadSceneMode mode);
    static Scene* Load(const ContentRoot& root, std::string_view address, LoadSceneMode mode);

    // The roots alone, detached; false (console error) when the text is not a scene.
    static bool Read(std::string_view json, std::string_view source, std::string& name,
                     std::vector<std::shared_ptr<GameObject>>& roots);
};

}  // namespace Engine
