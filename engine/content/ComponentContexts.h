#pragma once
// The state of one read of a scene or template file (ReadContext) and of one copy of an object
// tree (CopyContext), handed to every field reader and copier of the component registry.

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Engine {

class GameObject;
class Object;

// While one file is read: where errors are reported and how paths resolve.
class ReadContext {
public:
    std::string source;  // file name for messages
    // Roots of the file: a template has one (paths are below it, "" is the root itself); a
    // scene has several (paths begin with a root's name).
    std::vector<GameObject*> roots;
    bool rootIsPathBase = false;  // true for templates
    // Reference fixups, run once every object and component of the file exists.
    std::vector<std::function<void()>> fixups;
    std::string where;  // "Type.field" being read, for messages

    GameObject* FindObject(std::string_view path) const;
    // Resolves "path" or "path:Type" to an object or component; logs and returns null when absent.
    Object* ResolveRef(std::string_view ref, const std::type_info& want, bool wantGameObject,
                       const std::function<Object*(GameObject&)>& firstOfType);
    void Error(std::string_view what) const;
};

// While a tree is copied: original object -> its copy (GameObjects and components).
class CopyContext {
public:
    std::unordered_map<const Object*, Object*> map;
    Object* Remap(Object* original) const {
        auto it = map.find(original);
        return it == map.end() ? original : it->second;
    }
};

}  // namespace Engine
