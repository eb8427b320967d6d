/*
 * Supplies the boxes behind VarBox::Alloc, from the pool when there is a pool manager and from the
 * heap otherwise.
 */
#include "src/core/VarBoxes.h"

#include "src/core/ClassObjectPool.h"
#include "src/core/FrameworkSlots.h"

namespace Quarn::detail {

template <class Box>
std::shared_ptr<Box> TakeVarBox() {
    if (auto pool = Framework.ClassObjects) return pool->Dequeue<Box>();
    return std::make_shared<Box>();
}

// The template body is visible in this file alone, so a new box type needs its own line here or
// its Alloc fails to link.
template std::shared_ptr<VarBool> TakeVarBox<VarBool>();
template std::shared_ptr<VarByte> TakeVarBox<VarByte>();
template std::shared_ptr<VarBytes> TakeVarBox<VarBytes>();
template std::shared_ptr<VarFloat> TakeVarBox<VarFloat>();
template std::shared_ptr<VarGameObject> TakeVarBox<VarGameObject>();
template std::shared_ptr<VarInt> TakeVarBox<VarInt>();
template std::shared_ptr<VarLong> TakeVarBox<VarLong>();
template std::shared_ptr<VarString> TakeVarBox<VarString>();
template std::shared_ptr<VarTransform> TakeVarBox<VarTransform>();

}  // namespace Quarn::detail
