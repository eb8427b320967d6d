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
    const std::string& name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    bool IsDestroyed() const { return m_Destroyed; }

protected:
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
