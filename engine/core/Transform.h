#pragma once
// Transform: position, rotation and scale of a GameObject and the owner of its children.
// A GameObject and its Transform share one instance id. Rotations are quaternions (local
// Euler angles in degrees are offered beside them, see MathTypes.h). World values are composed
// up the parents: world = parent.TransformPoint(local).
//
// Children are ordered (sibling index). SetParent(nullptr) makes the object a root of its
// scene; parenting a detached object (a template being built) under an object of a scene brings
// it into that scene and runs its activation hooks.

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;

class Transform : public Component {
public:
    Transform() = default;

    Transform* parent() const { return m_Parent; }
    // worldPositionStays keeps the world position, rotation and (approximately) scale.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    int childCount() const { return static_cast<int>(m_Children.size()); }
    Transform* GetChild(int index) const;  // null (and a console error) when out of range
    // Relative path of child names, "a/b/c"; inactive children included. Null when absent.
    Transform* Find(std::string_view path) const;
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Virtual: a RectTransform derives its local position from its anchors and anchoredPosition.
    virtual Vector3 localPosition() const { return m_LocalPosition; }
    virtual void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return m_LocalRotation; }
    void SetLocalRotation(Quaternion q);
    Vector3 localEulerAngles() const { return m_LocalRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }
    Vector3 localScale() const { return m_LocalScale; }
    void SetLocalScale(Vector3 s);

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // The children's objects, in sibling order (the owning list).
    const std::vector<std::shared_ptr<GameObject>>& children() const { return m_Children; }

protected:
    // Called after any local value or the parent changed (RectTransform marks layouts dirty).
    virtual void OnTransformChanged() {}
    // Copies the local placement values of another transform of the same kind (Instantiate,
    // replacing the Transform by a RectTransform).
    virtual void CopyPlacementFrom(const Transform& other);

private:
    friend class GameObject;
    friend class ComponentLife;

    Transform* m_Parent = nullptr;
    std::vector<std::shared_ptr<GameObject>> m_Children;

protected:
    Vector3 m_LocalPosition;

private:
    Quaternion m_LocalRotation;
    Vector3 m_LocalScale = Vector3::one();
};

}  // namespace Engine

#include "engine/core/GameObject.h"
