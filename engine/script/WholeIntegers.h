#pragma once
// Binds a function whose 32-bit integer parameters are positions or lengths it checks against a
// range: scripts hand 64-bit integers, and the usual conversion narrows them as a cast would
// (4294967297 becomes 1 and passes the check). WholeIntegers<&F>::Call takes those parameters
// as int64_t and refuses, as a script error, a value outside int32 before the function sees it.
//
//   .Method("Substring", &Engine::WholeIntegers<&Slice::Substring>::Call)
//
// Works for const and non-const member functions and for free or static functions; other
// parameters pass through unchanged.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace Engine {

namespace WholeIntegersDetail {

template <class T>
struct Widened {
    using type = T;
};
template <>
struct Widened<int32_t> {
    using type = int64_t;
};

template <class A>
A Narrowed(typename Widened<A>::type value) {
    if constexpr (std::is_same_v<A, int32_t>) {
        if (value < INT32_MIN || value > INT32_MAX)
            throw std::out_of_range("the integer " + std::to_string(value) + " is outside the 32-bit range");
        return static_cast<int32_t>(value);
    } else {
        return static_cast<A>(value);
    }
}

}  // namespace WholeIntegersDetail

template <auto F, class Signature = decltype(F)>
struct WholeIntegers;

template <auto F, class C, class R, class... A>
struct WholeIntegers<F, R (C::*)(A...) const> {
    static R Call(const C& self, typename WholeIntegersDetail::Widened<A>::type... a) {
        return (self.*F)(WholeIntegersDetail::Narrowed<A>(a)...);
    }
};

template <auto F, class C, class R, class... A>
struct WholeIntegers<F, R (C::*)(A...)> {
    static R Call(C& self, typename WholeIntegersDetail::Widened<A>::type... a) {
        return (self.*F)(WholeIntegersDetail::Narrowed<A>(a)...);
    }
};

template <auto F, class R, class... A>
struct WholeIntegers<F, R (*)(A...)> {
    static R Call(typename WholeIntegersDetail::Widened<A>::type... a) {
        return F(WholeIntegersDetail::Narrowed<A>(a)...);
    }
};

}  // namespace Engine
