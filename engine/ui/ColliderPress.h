#pragma once
// A press on an object's collider. The event system's step sends one when mouse button 0 (or
// finger 0, mirrored onto it) goes down: to the nearest collider under the pointer seen through
// the main camera, whatever UI lies over it. ColliderPress::Send with the object hit; every
// enabled component of that object implementing IColliderPressHandler hears it. A handler that
// raises is logged with the object and the frame goes on.

namespace Engine {

class GameObject;

class IColliderPressHandler {
public:
    virtual ~IColliderPressHandler() = default;
    virtual void OnColliderPress() = 0;
};

class ColliderPress {
public:
    // True when a handler heard it.
    static bool Send(GameObject* pressed);
};

}  // namespace Engine
