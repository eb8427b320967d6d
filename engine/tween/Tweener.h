#pragma once
// Tweener<T>: a tween of one value read through a getter and written through a setter, from the
// value the getter gives when the tween starts (after its delay) to `end`. T is float, Vector2,
// Vector3 or Color (or any type with +, - and * float).

#include "engine/core/MathTypes.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace Engine::Tweening {

namespace detail {
template <class T>
T Add(const T& a, const T& b) {
    return a + b;
}
template <class T>
T Sub(const T& a, const T& b) {
    return a - b;
}
template <class T>
T Scale(const T& a, float f) {
    return a * f;
}
inline Color Add(const Color& a, const Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline Color Sub(const Color& a, const Color& b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline Color Scale(const Color& a, float f) {
    return {a.r * f, a.g * f, a.b * f, a.a * f};
}
}  // namespace detail

template <class T>
class Tweener final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    Tweener(Getter getter, Setter setter, T end, float duration)
        : m_Getter(std::move(getter)), m_Setter(std::move(setter)), m_End(end) {
        m_Duration = duration > 0 ? duration : 0;
    }

    // Starts from `from` instead of the getter's value (set now, before the tween starts).
    Tweener& From(T from) {
        m_From = from;
        m_HasFrom = true;
        return *this;
    }
    T startValue() const { return m_Start; }
    T endValue() const { return m_End; }
    void ChangeEndValue(T end) {
        m_End = end;
        m_Change = detail::Sub(m_End, m_Start);
    }

protected:
    void Startup() override {
        m_Start = m_HasFrom ? m_From : (m_Getter ? m_Getter() : T{});
        m_Change = detail::Sub(m_End, m_Start);
    }
    void Apply(int loop, float eased, float) override {
        T base = m_Start;
        if (loopType() == LoopType::Incremental)
            base = detail::Add(base, detail::Scale(m_Change, static_cast<float>(loop)));
        if (m_Setter) m_Setter(detail::Add(base, detail::Scale(m_Change, eased)));
    }

private:
    Getter m_Getter;
    Setter m_Setter;
    T m_End{};
    T m_Start{};
    T m_Change{};
    T m_From{};
    bool m_HasFrom = false;
};

}  // namespace Engine::Tweening
