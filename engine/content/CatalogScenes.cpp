/*
 * Opens and closes scenes as catalog operations. LoadSceneAsync and UnloadSceneAsync only record
 * what is wanted and post the operation; the work is done in FinishScene and FinishSceneUnload
 * when it is delivered. A load leaves a SceneInstance with the scene's handle as its result, and
 * an unload finds its scene through the load operation kept in target.
 */
#include "engine/content/CatalogState.h"
#include "engine/content/SceneFile.h"
#include "engine/core/Console.h"
#include "engine/core/Player.h"

// Scenes by address: loaded in replace or additive mode, closed by the handle of their load.

namespace Engine::CatalogDetail {

// The checks run from cheap to costly, and each failure returns before SceneManager is touched, so
// a scene that cannot be read leaves the loaded ones as they are, in replace mode too.
void FinishScene(CatalogState& s, CatalogOperation& op) {
    if (s.failures.count(op.address)) return Fail(op, fmt::format("load of '{}' failed (injected)", op.address));
    if (auto why = Refusal(s, op.address); !why.empty()) return Fail(op, why);
    std::vector<uint8_t> bytes;
    if (!ReadContent(s, op.address, bytes)) return Fail(op, fmt::format("no scene at '{}'", op.address));
    std::string name;
    std::vector<std::shared_ptr<GameObject>> roots;
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!SceneFile::Read(text, op.address, name, roots))
        return Fail(op, fmt::format("'{}' is not a scene", op.address));
    // A scene file without a name is called after its file, so an address ending in "hall.json"
    // gives "hall".
    if (name.empty()) name = Stem(op.address);
    ++s.loadCount;
    Scene& scene = SceneManager::LoadScene(name, static_cast<LoadSceneMode>(op.sceneMode), std::move(roots));
    Succeed(op);
    op.result = std::make_shared<SceneInstance>(name, scene.handle());
}

// A missing target, a load that did not succeed and a scene already gone all end as a null scene,
// which counts as success: there is nothing left to close.
void FinishSceneUnload(CatalogOperation& op) {
    const auto& target = op.target;
    auto instance = target && target->status == AsyncOperationStatus::Succeeded
                        ? std::dynamic_pointer_cast<SceneInstance>(target->result)
                        : nullptr;
    Scene* scene = instance ? instance->scene() : nullptr;
    if (!scene) {
        Console::Log("catalog: the scene of '{}' is already closed", target ? target->address : std::string());
        // The last scene is kept. With A and B loaded, closing A works and closing B after it
        // fails.
        Succeed(op);
    } else if (SceneManager::sceneCount() == 1) {
        Console::Warning("catalog: '{}' is the only loaded scene and stays open", target->address);
        Fail(op, fmt::format("'{}' is the only loaded scene", target->address));
    } else {
        SceneManager::UnloadScene(*scene);
        Succeed(op);
    }
}

}  // namespace Engine::CatalogDetail

namespace Engine {

using namespace CatalogDetail;

// The two unnamed arguments have no effect. The mode is stored as an int and cast back in
// FinishScene.
AsyncOperationHandle<SceneInstance> Catalog::LoadSceneAsync(std::string_view address, LoadSceneMode mode, bool, int) {
    auto op = NewOperation(CatalogOperationKind::Scene, std::string(address));
    op->type = typeid(SceneInstance);
    op->sceneMode = static_cast<int>(mode);
    Player::PostCompletion([op] { Deliver(op); });
    return AsyncOperationHandle<SceneInstance>(op);
}

CatalogOperationHandle Catalog::UnloadSceneAsync(AsyncOperationHandle<SceneInstance>& handle, bool autoReleaseHandle) {
    auto op = NewOperation(CatalogOperationKind::SceneUnload, handle.Address());
    op->progress.clear();
    op->target = handle.Operation();
    if (autoReleaseHandle && handle.IsValid()) {
        // The load's handle goes once the unload has closed its scene.
        std::weak_ptr<CatalogOperation> target = handle.Operation();
        // The weak pointer and the released test keep a load that the caller has let go of in the
        // meantime from being released twice.
        op->callbacks.push_back([target] {
            if (auto t = target.lock(); t && !t->released) Catalog::ReleaseOperation(t);
        });
    }
    Player::PostCompletion([op] { Deliver(op); });
    return CatalogOperationHandle(op);
}

}  // namespace Engine
