#pragma once
// An operation handle as scripts read it: a copy with its state. Each binder that hands a kind
// of handle to scripts names it and binds it with this.

#include "src/base/ScriptNames.h"

namespace Quarn::Script {

template <class H>
void BindOperationHandle(Engine::ScriptRegistry& reg) {
    BindClass<H>(reg)
        .ValueType()
        .Method("IsValid", &H::IsValid)
        .Method("IsDone", &H::IsDone)
        .Method(
            "Status", +[](const H& h) { return static_cast<int>(h.Status()); })
        .Property("PercentComplete", &H::Percent)
        .Property(
            "OperationException", +[](const H& h) { return h.ErrorText(); });
}

}  // namespace Quarn::Script
