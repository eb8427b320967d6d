#pragma once
// Base of everything the engine owns and scripts can see: an instance id and a name.
// Ids are unique for the life of the process, never reused, and readable after destruction.
// A destroyed object is still a valid C++ object while somebody holds it, but every Ref to it
// reads as null: that is the engine's null.

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return m_InstanceID; }
    // A component's name is the name of its GameObject.
    virtual const std::string& name() const { return m_Name; }
    virtual void SetName(std::string name) { m_Name = std::move(name); }

    bool IsDestroyed() const { return m_Destroyed; }

    // Destroys obj at the end of the current frame (frame step 8). A GameObject takes its
    // components and children with it; a component leaves its object. Null is ignored.
    static void Destroy(Object* obj);
    // Destroys obj at once: hooks run (OnDisable, OnDestroy) and every Ref reads null on return.
    // The C++ object itself is kept alive until the end of the frame, so a hook that destroys
    // its own object may go on using `this` until it returns.
    static void DestroyImmediate(Object* obj);
    // Keeps a root GameObject (or the object of a component on a root) alive across a replacing
    // scene load. Objects below a root are refused with a console warning.
    static void DontDestroyOnLoad(Object* obj);

protected:
    // The destroy path of the subclass; called once by DestroyImmediate. The base only marks.
    virtual void DestroyNow() { MarkDestroyed(); }

    // Marks the object dead; Refs read null from here on. Subclasses tear down in their own
    // destroy path (GameObject, Component) and call this once.
    void MarkDestroyed() { m_Destroyed = true; }
    // A GameObject and its Transform share one id.
    void ShareInstanceID(const Object& other) { m_InstanceID = other.m_InstanceID; }

private:
    int m_InstanceID;
    std::string m_Name;
    bool m_Destroyed = false;
};

}  // namespace Engine
