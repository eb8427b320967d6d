#pragma once
// CommonFunc (GameEntry::CommonFunc): a few host operations for scripts. Stateless; Init and
// Dispose do nothing. Built, initialised and disposed by the entry component.
//
//   IsNull(target)               true when the object is absent or destroyed
//   HasComponent(obj, typeName)  true when obj has a component of the registered component type
//                                of that name or of a type derived from it ("Button",
//                                "UIFormBase"); an unknown type name is a console error and false
//   LogError(text)               the text to the console as an error
//   PreloadSpine(paths, done)    loads each path's skeleton data through the UI back end's
//                                skeleton cache (name ".asset"); the completion that finishes the
//                                batch calls done(path, data) with that load's own path, which
//                                need not be the last path of the list. An empty list starts
//                                nothing and never calls back.
//   TryGetSpineAssets(path)      the cached skeleton data (one more holder), or nil
//   TryGetSpineAssetsWithNoCount(path)   the same without taking a reference
//
// Without a UI manager the skeleton calls find nothing (PreloadSpine then never calls back).

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/skeleton/SkeletonData.h"
#include "src/base/BaseAction.h"
#include "src/core/ManagerBase.h"

#include <memory>
#include <string>
#include <vector>

namespace Quarn {

class CommonFunc : public ManagerBase {
public:
    using OnSpine = BaseAction<std::string, std::shared_ptr<Engine::SkeletonData>>;

    void Init() override {}
    void Dispose() {}

    static bool IsNull(const Engine::Ref<Engine::Object>& target);
    static bool HasComponent(const Engine::GameObject* obj, const std::string& componentType);
    static void LogError(const std::string& errorTxt);
    void PreloadSpine(const std::vector<std::string>& pathList, OnSpine callback);
    std::shared_ptr<Engine::SkeletonData> TryGetSpineAssets(const std::string& path);
    std::shared_ptr<Engine::SkeletonData> TryGetSpineAssetsWithNoCount(const std::string& path);
};

}  // namespace Quarn
