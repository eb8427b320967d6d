/*
 * Gives scripts null and component checks, error logging and access to skeleton data. The skeleton
 * methods look up the UI back end on every call and pass the work to it, while PreloadSpine adds a
 * shared counter that turns many completions into one callback.
 */
#include "src/ui/CommonFunc.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "src/ui/QuarnUIManager.h"
#include "src/ui/UISlots.h"

namespace Quarn {

namespace {
constexpr const char* kSkeletonName = ".asset";

UIManager* BackEnd() {
    const auto& ui = UserInterface.UI;
    return ui ? ui->m_UIManager.get() : nullptr;
}
}  // namespace

bool CommonFunc::IsNull(const Engine::Ref<Engine::Object>& target) {
    return target.Get() == nullptr;
}

bool CommonFunc::HasComponent(const Engine::GameObject* obj, const std::string& componentType) {
    // Resolved before obj is checked, so a misspelt type name is reported even when obj is null.
    const Engine::ComponentType* type = Engine::ComponentRegistry::Find(componentType);
    if (!type) {
        Engine::Console::Error("HasComponent: no component type named \"{}\"", componentType);
        return false;
    }
    if (!obj) return false;
    for (int i = 0; i < obj->componentCount(); ++i)
        if (const Engine::Component* c = obj->GetComponentAt(i); c && type->isA(*c)) return true;
    return false;
}

void CommonFunc::LogError(const std::string& errorTxt) {
    // The text goes in as an argument, so braces inside it are not read as format fields.
    Engine::Console::Error("{}", errorTxt);
}

void CommonFunc::PreloadSpine(const std::vector<std::string>& pathList, OnSpine callback) {
    if (pathList.empty()) return;
    UIManager* backEnd = BackEnd();
    if (!backEnd) return;
    // Shared by the batch's completions; some may run inside the loop (paths already cached).
    struct Batch {
        size_t expected = 0;
        size_t finished = 0;
        OnSpine callback;
    };
    // The expected count is fixed before the first load, so completions inside the loop cannot
    // finish the batch early: with three paths, two of them cached, finished reaches 2 in the loop
    // and the third completion calls back. A path listed twice counts twice.
    auto batch = std::make_shared<Batch>(Batch{pathList.size(), 0, std::move(callback)});
    for (const std::string& path : pathList)
        backEnd->LoadSkeletonDataAssetByPath(
            path, kSkeletonName,
            UIManager::OnSkeleton::From([batch](std::string donePath, std::shared_ptr<Engine::SkeletonData> data) {
                if (++batch->finished == batch->expected && batch->callback)
                    batch->callback(std::move(donePath), std::move(data));
            }));
}

std::shared_ptr<Engine::SkeletonData> CommonFunc::TryGetSpineAssets(const std::string& path) {
    UIManager* backEnd = BackEnd();
    return backEnd ? backEnd->TryGetSpineAssets(path) : nullptr;
}

std::shared_ptr<Engine::SkeletonData> CommonFunc::TryGetSpineAssetsWithNoCount(const std::string& path) {
    UIManager* backEnd = BackEnd();
    return backEnd ? backEnd->TryGetSpineAssetsWithNoCount(path) : nullptr;
}

}  // namespace Quarn
