#pragma once
// What the UI manager needs from the resources side, as a seam (filled at construction with
// ContentTemplateSource; tests put their own):
//  - a loader of object templates by content address (the catalog's template loads), whose
//    completion arrives in a later frame, never inside the call;
//  - the pool manager's instance records (RegisterInstanceResource / ReleaseInstanceResource).
// Without a loader a load fails at once with a console warning (nothing is wired yet); without
// records nothing is recorded.

#include "engine/core/GameObject.h"

#include <functional>
#include <memory>
#include <string>

namespace Quarn {

// One template load. Released once; a second release is harmless.
class UITemplateLoad {
public:
    virtual ~UITemplateLoad() = default;
    virtual bool IsValid() const = 0;  // not yet released
    virtual bool Succeeded() const = 0;
    virtual const Engine::GameObject* Result() const = 0;  // the template root, while valid
    virtual std::string Error() const = 0;
    virtual void Release() = 0;
};
using UITemplateLoadPtr = std::shared_ptr<UITemplateLoad>;

struct UITemplateSource {
    std::function<void(const std::string& address, std::function<void(UITemplateLoadPtr)> done)> LoadTemplate;
    std::function<void(int instanceId, Engine::GameObject* instance)> RegisterInstanceResource;
    std::function<void(int instanceId)> ReleaseInstanceResource;
};

}  // namespace Quarn
