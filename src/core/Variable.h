#pragma once
// Variable<T>: a value box holding one T (see VariableBase). Converts to its value.

#include "src/core/VariableBase.h"

#include <typeindex>
#include <typeinfo>

namespace Quarn {

template <class T>
class Variable : public VariableBase {
public:
    T Value{};

    std::type_index Type() const override { return std::type_index(typeid(T)); }
    operator T() const { return Value; }
};

}  // namespace Quarn
