#pragma once
// VariableBase: a reference-counted value box that lives in the class-object pool. A box taken
// with Alloc has count 1; each further holder calls Retain, each holder that lets go Release;
// the Release that brings the count to 0 hands the box back to the pool (GameEntry::Pool).
// The count is 8-bit: Release at 0 wraps to 255 and does not pool the box, so callers balance
// Alloc/Retain with Release. Main thread; the pool operations behind it are locked.

#include <cstdint>
#include <memory>
#include <typeindex>

namespace Quarn {

class VariableBase : public std::enable_shared_from_this<VariableBase> {
public:
    virtual ~VariableBase() = default;

    uint8_t RefernceCount = 0;

    // The type of the boxed value.
    virtual std::type_index Type() const = 0;

    void Retain() { ++RefernceCount; }
    void Release();
};

}  // namespace Quarn
