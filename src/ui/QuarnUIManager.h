#pragma once
// Placeholder: the UI manager arrives with its own change; until then Init, OnUpdate and Dispose do nothing.

#include "src/base/BaseAction.h"
#include "src/core/ManagerBase.h"

#include <any>
#include <string>

namespace Quarn {

class QuarnUIManager : public ManagerBase {
public:
    void Init() override {}
    void OnUpdate() {}
    void Dispose() {}

    // Opens a form by its table id (Login opens the login form, 10).
    void OpenUIForm(int uiFormId, std::any userData, const std::string& isNeedLoading, BaseAction<std::string> onOpen) {
        (void)uiFormId, (void)userData, (void)isNeedLoading, (void)onOpen;
    }
};

}  // namespace Quarn
