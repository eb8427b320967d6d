#pragma once
// Ref<T>: the non-owning handle to an engine object. Reads as null once the object is
// destroyed (Destroy, DestroyImmediate, or its owner dying), whoever still holds it.
//
//   Engine::Ref<Transform> pivot = go->transform();
//   if (auto* p = pivot.Get()) p->SetLocalPosition(...);   // null once destroyed

#include "engine/core/Object.h"

#include <memory>
#include <type_traits>

namespace Engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : m_Ptr(p) {}
    Ref(T* p) {
        if (p) m_Ptr = std::static_pointer_cast<T>(static_cast<Object*>(p)->shared_from_this());
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : m_Ptr(other.Weak()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const std::shared_ptr<U>& p) : m_Ptr(std::shared_ptr<T>(p)) {}

    // The object, or null when it was never set, has died or was destroyed.
    T* Get() const {
        auto p = m_Ptr.lock();
        if (!p || static_cast<const Object*>(p.get())->IsDestroyed()) return nullptr;
        return p.get();  // the owner tree keeps it alive for the rest of the call
    }
    std::shared_ptr<T> Lock() const {
        auto p = m_Ptr.lock();
        if (!p || static_cast<const Object*>(p.get())->IsDestroyed()) return nullptr;
        return p;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNull() const { return Get() == nullptr; }

    // Dynamic cast to another engine type; null when the object is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(std::dynamic_pointer_cast<U>(Lock()));
    }

    const std::weak_ptr<T>& Weak() const { return m_Ptr; }

    // Identity comparison: two refs to the same object are equal even after it died.
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return !m_Ptr.owner_before(o.Weak()) && !o.Weak().owner_before(m_Ptr);
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    std::weak_ptr<T> m_Ptr;
};

}  // namespace Engine
