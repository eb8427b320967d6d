#pragma once
// The order in which a scene file's objects are created, for component types that must come
// after others (the audio manager reads the saved settings that the entry component sets up).
//
//   Engine::CreationOrder::Set<AudioManager>(100);   // beside the class; lower comes first, default 0
//
// The scene-file reader hands a scene's roots to the scene in creation order: each root counts
// with the lowest order set for a component type in its tree (0 when none is set), and roots of
// equal order keep the file's order. So the roots' Awake hooks run in that order, and the scene
// lists its roots in it. Inside one tree the hierarchy order holds (an object's components, then
// its children).

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Engine {

class GameObject;

class CreationOrder {
public:
    template <class T>
    static bool Set(int order) {
        Set(typeid(T), order);
        return true;
    }
    static void Set(std::type_index type, int order);
    static int Of(std::type_index type);

    // Stable sort of detached roots by the lowest order in each tree.
    static void Sort(std::vector<std::shared_ptr<GameObject>>& roots);
};

}  // namespace Engine
