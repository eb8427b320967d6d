#pragma once
// Component: a part of a GameObject with the frame hooks. Every component is a behaviour with
// an `enabled` switch (Transforms are always enabled). Hook rules:
//   Awake       once, when the object is first active in hierarchy (at creation of an active
//               object, or at its first activation), whether or not the component is enabled
//   OnEnable    each time it becomes enabled and active in hierarchy (right after Awake the first time)
//   Start       once, in frame step 4 before its first Update
//   Update, LateUpdate, FixedUpdate   while enabled and active, after Start
//   OnDisable   each time it stops being enabled and active (also before OnDestroy)
//   OnDestroy   once at destruction, if it had its Awake
// An exception escaping a hook is caught, written to the console as an error with the type name
// and what(), and the frame goes on.
//
// Include "engine/core/GameObject.h" for the GetComponent templates.

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <any>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    // Null once the component is destroyed.
    GameObject* gameObject() const { return m_GameObject; }
    Transform* transform() const;

    const std::string& name() const override;  // the object's name
    void SetName(std::string name) override;   // renames the object

    bool enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Routines owned by this component (stopped when it is destroyed).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // The type's name for logs: its registered content name, else the C++ class name.
    std::string TypeName() const;

    // A named message sent to this component (GameObject::BroadcastMessage); ignored unless
    // overridden. An exception escaping it is logged like one escaping a hook.
    virtual void OnMessage(const std::string& name, const std::any& arg) {
        (void)name;
        (void)arg;
    }

    bool awoken() const { return m_Awoken; }
    bool started() const { return m_Started; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    void DestroyNow() override;

private:
    friend class GameObject;
    friend class Transform;
    friend class ComponentLife;  // the lifecycle driver (engine/core/Component.cpp, Player.cpp)

    GameObject* m_GameObject = nullptr;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_Live = false;     // OnEnable ran and OnDisable not yet: in the frame lists
    int m_Slot = -1;         // index in the frame list while live
    int m_PendingSlot = -1;  // index in the list waiting for Start
};

}  // namespace Engine

// The GetComponent templates need the whole object model.
#include "engine/core/Transform.h"
