#pragma once
// A press on an object's collider. The collider hit test (a ray from the pointer through the
// camera) calls ColliderPress::Send with the object it hit when the pointer goes down; every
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
