/*
 * Links objects into a tree and derives world placement from it on demand. Only local values are
 * stored; each world getter recurses through the parents, and each world setter converts into the
 * parent's space and stores a local value. Order among siblings lives in the owning list, either
 * the parent's children or the scene's roots, so reparenting and reordering edit those lists and
 * then call OnTransformChanged.
 */
#include "engine/core/Transform.h"

#include "engine/core/ComponentLife.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <algorithm>

namespace Engine {
namespace {
// A zero scale on an axis yields 0 instead of infinity or NaN; the original coordinate on that
// axis cannot be recovered.
float SafeDiv(float a, float b) {
    return b == 0 ? 0 : a / b;
}

// Picks the list that holds this object: the parent's children, else the scene's roots, else null
// for a detached object. The const is cast away so that callers can reorder it.
std::vector<std::shared_ptr<GameObject>>* SiblingList(const Transform& t) {
    if (t.parent()) return const_cast<std::vector<std::shared_ptr<GameObject>>*>(&t.parent()->children());
    GameObject* go = t.gameObject();
    if (go && go->scene()) return const_cast<std::vector<std::shared_ptr<GameObject>>*>(&go->scene()->roots());
    return nullptr;
}

int IndexIn(const std::vector<std::shared_ptr<GameObject>>& list, const GameObject* go) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == go) return static_cast<int>(i);
    return -1;
}
}  // namespace

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* go = gameObject();
    if (!go || IsDestroyed()) return;
    // A null parent for an object without a scene is not a no-op: it goes on and becomes a root of
    // the active scene.
    if (newParent == m_Parent && (newParent || go->m_Scene)) return;
    if (newParent && (newParent->IsDestroyed() || !newParent->gameObject())) {
        Console::Error("SetParent of \"{}\": the new parent is destroyed", go->name());
        return;
    }
    // IsChildOf is true for the object itself, so this refuses self-parenting as well as cycles,
    // on which root() and position() would never end.
    if (newParent && newParent->IsChildOf(this)) {
        Console::Error("SetParent of \"{}\": the new parent is below it", go->name());
        return;
    }
    // Read before relinking, because these values are composed through the old parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    // The list entry erased below may be the last owner; this reference keeps the object and this
    // Transform alive until it is listed again.
    auto self = std::static_pointer_cast<GameObject>(go->shared_from_this());
    Scene* oldScene = go->m_Scene;
    // Must run while m_Parent is still the old one, since SiblingList chooses by it.
    if (auto* list = SiblingList(*this)) {
        int i = IndexIn(*list, go);
        if (i >= 0) list->erase(list->begin() + i);
    }
    Scene* scene = nullptr;
    if (newParent) {
        newParent->m_Children.push_back(self);
        m_Parent = newParent;
        scene = newParent->gameObject()->m_Scene;
    } else {
        m_Parent = nullptr;
        scene = oldScene ? oldScene : &SceneManager::GetActiveScene();
        scene->m_Roots.push_back(self);
    }
    ComponentLife::SetSceneRecursive(*go, scene);

    // The setters now convert through the new parent. Scale is divided per axis, so world scale 6
    // under a parent of 2 becomes 3. Without this branch the local values stay and the object
    // moves in the world.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = m_Parent ? m_Parent->lossyScale() : Vector3::one();
        m_LocalScale = {SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y), SafeDiv(worldScale.z, ps.z)};
    }
    OnTransformChanged();
    // Comes last, when links, scene and placement are final.
    ComponentLife::RefreshActive(*go);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Console::Error("Transform child index {} out of range ({} children of \"{}\")", index, childCount(), name());
        return nullptr;
    }
    return m_Children[static_cast<size_t>(index)]->transform();
}

// Takes the first live match at each level and never backtracks: with two children "a" of which
// only the second has "b", "a/b" gives null. Empty segments are skipped, and an empty path returns
// this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view seg = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (seg.empty()) continue;
        const Transform* next = nullptr;
        for (auto& child : t->m_Children)
            if (!child->IsDestroyed() && child->name() == seg) {
                next = child->transform();
                break;
            }
        if (!next) return nullptr;
        t = next;
    }
    return const_cast<Transform*>(t);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->m_Parent) t = t->m_Parent;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->m_Parent)
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    auto* list = SiblingList(*this);
    return list ? std::max(0, IndexIn(*list, gameObject())) : 0;
}

void Transform::SetSiblingIndex(int index) {
    auto* list = SiblingList(*this);
    if (!list) return;
    int from = IndexIn(*list, gameObject());
    if (from < 0) return;
    // The target counts positions after removal: moving A to 2 in [A, B, C] leaves [B, C], then
    // inserts at the end for [B, C, A].
    int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to) return;
    auto item = (*list)[static_cast<size_t>(from)];
    list->erase(list->begin() + from);
    list->insert(list->begin() + to, std::move(item));
    OnTransformChanged();
}

void Transform::SetAsLastSibling() {
    auto* list = SiblingList(*this);
    if (list) SetSiblingIndex(static_cast<int>(list->size()) - 1);
}

void Transform::SetLocalPosition(Vector3 p) {
    m_LocalPosition = p;
    OnTransformChanged();
}
void Transform::SetLocalRotation(Quaternion q) {
    m_LocalRotation = q.Normalized();
    OnTransformChanged();
}
void Transform::SetLocalScale(Vector3 s) {
    m_LocalScale = s;
    OnTransformChanged();
}

// Scales, rotates, then translates at each level up to the root. Unrotated, with scale 2 and
// position (5, 0, 0), the point (1, 0, 0) becomes (7, 0, 0).
Vector3 Transform::TransformPoint(Vector3 p) const {
    Vector3 local = localPosition() + m_LocalRotation * Vector3::Scale(m_LocalScale, p);
    return m_Parent ? m_Parent->TransformPoint(local) : local;
}

// Undoes the outermost ancestor first, then reverses this level's steps: (7, 0, 0) minus 5,
// divided by 2, is (1, 0, 0) again.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 inParent = m_Parent ? m_Parent->InverseTransformPoint(world) : world;
    Vector3 r = Quaternion::Inverse(m_LocalRotation) * (inParent - localPosition());
    return {SafeDiv(r.x, m_LocalScale.x), SafeDiv(r.y, m_LocalScale.y), SafeDiv(r.z, m_LocalScale.z)};
}

Vector3 Transform::position() const {
    return m_Parent ? m_Parent->TransformPoint(localPosition()) : localPosition();
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(m_Parent ? m_Parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    return m_Parent ? m_Parent->rotation() * m_LocalRotation : m_LocalRotation;
}

void Transform::SetRotation(Quaternion q) {
    SetLocalRotation(m_Parent ? Quaternion::Inverse(m_Parent->rotation()) * q : q);
}

// Multiplies per axis and ignores rotation, so it is only approximate when a rotated child sits
// under an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    return m_Parent ? Vector3::Scale(m_Parent->lossyScale(), m_LocalScale) : m_LocalScale;
}

void Transform::CopyPlacementFrom(const Transform& other) {
    // Reads through the virtual getter but writes the field directly, so one change notice covers
    // all three values.
    m_LocalPosition = other.localPosition();
    m_LocalRotation = other.m_LocalRotation;
    m_LocalScale = other.m_LocalScale;
    OnTransformChanged();
}

}  // namespace Engine
