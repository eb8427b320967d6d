#pragma once
// The nine pooled value boxes offered to scripts. Alloc() takes a box of the type from the pool
// manager (a new one when the pool has none or there is no pool manager), sets Value to the
// type's start value, adds one to the count and returns it; Alloc(value) also stores value.
//
//   auto n = VarInt::Alloc(5);   // count 1
//   n->Retain();                 // count 2
//   n->Release(); n->Release();  // back to the pool on the second Release

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "src/core/Variable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quarn {

namespace detail {
// Takes a box of type Box from GameEntry::Pool (defined in VarBoxes.cpp for the nine boxes).
template <class Box>
std::shared_ptr<Box> TakeVarBox();
}  // namespace detail

template <class Self, class T>
class VarBox : public Variable<T> {
public:
    static std::shared_ptr<Self> Alloc() {
        auto box = detail::TakeVarBox<Self>();
        box->Value = T{};
        ++box->RefernceCount;
        return box;
    }
    static std::shared_ptr<Self> Alloc(T value) {
        auto box = Alloc();
        box->Value = std::move(value);
        return box;
    }
};

class VarBool : public VarBox<VarBool, bool> {};
class VarByte : public VarBox<VarByte, uint8_t> {};
class VarBytes : public VarBox<VarBytes, std::shared_ptr<std::vector<uint8_t>>> {};  // null: nothing
class VarFloat : public VarBox<VarFloat, float> {};
class VarGameObject : public VarBox<VarGameObject, Engine::Ref<Engine::GameObject>> {};
class VarInt : public VarBox<VarInt, int32_t> {};
class VarLong : public VarBox<VarLong, int64_t> {};
class VarString : public VarBox<VarString, std::string> {};  // Alloc gives "", never nothing
class VarTransform : public VarBox<VarTransform, Engine::Ref<Engine::Transform>> {};

}  // namespace Quarn
