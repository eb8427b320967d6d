// The UI back end's shared assets, images and UI items (see UIManager.h).
#include "engine/content/Catalog.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Console.h"
#include "engine/core/Time.h"
#include "engine/skeleton/SkeletonDataLoader.h"
#include "engine/ui/SpriteRenderer.h"
#include "src/base/platform/GameUtil.h"
#include "src/resources/PoolManager.h"
#include "src/resources/ResourceSlots.h"
#include "src/ui/UIManager.h"
#include "src/ui/UISpriteHolder.h"

#include <algorithm>

namespace Quarn {
namespace {

// The size check must come first: for a tail longer than s the unsigned subtraction would wrap and
// substr would throw. For "a.png" and ".png", 5 - 4 = 1, so the text from index 1 is compared.
bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

template <class T>
Engine::AsyncOperationHandle<Engine::Object> LoadAs(const std::string& address) {
    return Engine::AsyncOperationHandle<Engine::Object>(Engine::Catalog::LoadAssetAsync<T>(address).Operation());
}

// An asset of any kind, its type following the extension of its address.
Engine::AsyncOperationHandle<Engine::Object> LoadAnyAsset(const std::string& address) {
    if (EndsWith(address, ".prefab")) return LoadAs<Engine::GameObject>(address);
    if (EndsWith(address, ".png") || EndsWith(address, ".jpg")) return LoadAs<Engine::Sprite>(address);
    if (EndsWith(address, ".asset")) return LoadAs<Engine::SkeletonData>(address);
    return LoadAs<Engine::TextAsset>(address);
}

// An instance counts as the pools' when its id is listed in their instance map. A null transform
// or an absent pool manager gives false, so callers need no check of their own before asking.
bool SpawnedByPools(Engine::Transform* t) {
    return t && Resources.Pool && Resources.Pool->GameObjectPool.m_InstanceIdPoolIdDic.count(t->GetInstanceID()) > 0;
}

}  // namespace

// ObjDic gets LoadAnyAsset as its loader because its entries are of mixed types; skeleDic holds
// one type and is default-constructed.
UIManager::UIManager(QuarnUIManager& owner) : ObjDic(LoadAnyAsset), m_Owner(owner) {
    Engine::RegisterSkeletonDataLoader();
}

// ---- counted caches ----

void UIManager::LoadSkeletonDataAssetByPath(const std::string& skeletonPath, const std::string& name,
                                            OnSkeleton OnComplete) {
    // The cache key is skeletonPath alone, while the address is path plus name: "spine/a/" with
    // "b.asset" loads "spine/a/b.asset" under the key "spine/a/". Lookups and releases must
    // therefore pass the path without the name.
    skeleDic.Load(skeletonPath, skeletonPath + name,
                  [skeletonPath, OnComplete](std::shared_ptr<Engine::SkeletonData> d) {
                      if (OnComplete) OnComplete(skeletonPath, std::move(d));
                  });
}

std::shared_ptr<Engine::SkeletonData> UIManager::TryGetSpineAssets(const std::string& path) {
    return skeleDic.TryGet(path, true);
}

std::shared_ptr<Engine::SkeletonData> UIManager::TryGetSpineAssetsWithNoCount(const std::string& path) {
    return skeleDic.TryGet(path, false);
}

bool UIManager::ReleaseSkeletonDataAssetByPath(const std::string& skeletonPath) {
    return skeleDic.Release(skeletonPath);
}

void UIManager::DebugskeleDicHandleCount() {
    const float now = Engine::Time::time();
    // timer holds the time of the last report. After a report at 12 with time at 10, calls before
    // 22 return here, and the one at 22 reports again.
    if (now - timer < time) return;
    timer = now;
    Engine::Console::Error("skeleDicHandleCount数量=={}", skeleDic.Size());
}

void UIManager::LoadAssets(const std::string& path, BaseAction<std::shared_ptr<Engine::Object>> OnComplete) {
    // Key and address are the same here, so a release takes the very path that was loaded. An
    // empty OnComplete still loads the asset.
    ObjDic.Load(path, path, [OnComplete](std::shared_ptr<Engine::Object> asset) {
        if (OnComplete) OnComplete(std::move(asset));
    });
}

bool UIManager::ReleaseLoadAssetsDataAssetByPath(const std::string& path) {
    return ObjDic.Release(path);
}

// ---- images ----

namespace {
using Target = UISpriteHolder::Target;

// Loads the sprite of a UI image path for the target on go; apply shows it once it is the
// latest request of that target and the target still lives.
void LoadSpriteFor(Engine::GameObject& go, Target target, const std::string& path,
                   std::function<bool(const std::shared_ptr<Engine::Sprite>&)> apply) {
    UISpriteHolder& holder = UISpriteHolder::Of(go);
    // The number is taken before the load starts, so completion order does not matter. If request
    // 2 completes first and is kept, request 1 then fails IsLatest and its handle is released.
    const uint64_t request = holder.NextRequest(target);
    Engine::Ref<UISpriteHolder> keep(&holder);
    auto handle = Engine::Catalog::LoadAssetAsync<Engine::Sprite>(GameUtil::GetUIResPaths(path));
    handle.Completed([keep, target, request, apply = std::move(apply)](const UISpriteHolder::Handle& done) {
        UISpriteHolder::Handle loaded = done;
        UISpriteHolder* h = keep.Get();
        const bool ok = loaded.Status() == Engine::AsyncOperationStatus::Succeeded && loaded.Result();
        if (!ok)
            Engine::Console::Error("UI image: the sprite {} did not load: {}", loaded.Address(), loaded.ErrorText());
        // The order of these tests matters: apply changes what is on screen, so it runs last, and
        // only for a loaded sprite whose holder lives and whose request is the latest. On any
        // failure the target keeps its present sprite and handle.
        if (!ok || !h || !h->IsLatest(target, request) || !apply(loaded.Result())) {
            if (loaded.IsValid()) Engine::Catalog::Release(loaded);
            return;
        }
        // Keep comes after apply because it releases the previous handle; by then the target
        // already shows the new sprite.
        h->Keep(target, std::move(loaded));
    });
}
}  // namespace

void UIManager::SetImage(Engine::UI::Image* image, const std::string& path, bool SetNativeSize) {
    if (!image) return;
    // The load may complete after the image is destroyed, so the callback holds a Ref and looks
    // the image up again instead of capturing the raw pointer.
    Engine::Ref<Engine::UI::Image> target(image);
    LoadSpriteFor(*image->gameObject(), Target::Image, path,
                  [target, SetNativeSize](const std::shared_ptr<Engine::Sprite>& sprite) {
                      Engine::UI::Image* img = target.Get();
                      if (!img) return false;
                      img->SetSprite(sprite);
                      // The size is taken from the sprite, so this must follow SetSprite.
                      if (SetNativeSize) img->SetNativeSize();
                      return true;
                  });
}

// onComplete runs only once the sprite is set. With no renderer, a failed load or a newer request
// for the same renderer it is not called, so callers must not wait on it.
void UIManager::SetSpriteRenderer(Engine::GameObject* go, const std::string& path, BaseAction<> onComplete) {
    auto* renderer = go ? go->GetComponent<Engine::SpriteRenderer>() : nullptr;
    if (!renderer) return;
    Engine::Ref<Engine::SpriteRenderer> target(renderer);
    LoadSpriteFor(*go, Target::Renderer, path, [target, onComplete](const std::shared_ptr<Engine::Sprite>& sprite) {
        Engine::SpriteRenderer* r = target.Get();
        if (!r) return false;
        r->SetSprite(sprite);
        if (onComplete) onComplete();
        return true;
    });
}

void UIManager::ReleaseSpriteRenderer(Engine::GameObject* go) {
    auto* renderer = go ? go->GetComponent<Engine::SpriteRenderer>() : nullptr;
    if (!renderer || !renderer->sprite()) return;
    // GetComponent is used rather than UISpriteHolder::Of, so that releasing does not add a holder
    // to an object that never loaded a sprite through one.
    if (auto* holder = go->GetComponent<UISpriteHolder>()) {
        holder->NextRequest(Target::Renderer);  // a load still under way shows nothing now
        holder->ReleaseHeld(Target::Renderer);
    }
    renderer->SetSprite(nullptr);
}

// ---- UI items ----

void UIManager::CreateUIItem(int32_t UIItemId, BaseAction<Engine::GameObject*> OnComplete) {
    // A live entry in PrefabDic is handed out itself, at once and without spawning, so repeated
    // calls for that id share one object.
    if (auto it = PrefabDic.find(UIItemId); it != PrefabDic.end() && it->second.Get()) {
        if (OnComplete) OnComplete(it->second.Get());
        return;
    }
    if (!Resources.Pool) {
        Engine::Console::Error("CreateUIItem {}: there is no pool manager; nothing is spawned", UIItemId);
        return;
    }
    Resources.Pool->GameObjectSpawn(
        UIItemId, BaseAction<Engine::Transform*, int32_t>::From([OnComplete](Engine::Transform* t, int32_t) {
            // A spawn that yields no transform is still reported, as a null object, so OnComplete
            // must accept null.
            if (OnComplete) OnComplete(t ? t->gameObject() : nullptr);
        }));
}

// This overload only looks in PrefabDic and never spawns; it returns null for an id that is absent
// or whose object is gone.
Engine::GameObject* UIManager::CreateUIItem(int32_t UIItemId) {
    auto it = PrefabDic.find(UIItemId);
    return it == PrefabDic.end() ? nullptr : it->second.Get();
}

void UIManager::CreateUIItemString(const std::string& AssetPath, const std::string& ResName,
                                   BaseAction<Engine::GameObject*, std::string> OnComplete) {
    // A live object under ResName wins whatever AssetPath says, so one name should stand for one
    // asset until ReleaseBattleResDic clears the names.
    if (auto it = BattleResDic.find(ResName); it != BattleResDic.end() && it->second.Get()) {
        if (OnComplete) OnComplete(it->second.Get(), ResName);
        return;
    }
    if (!Resources.Pool) {
        Engine::Console::Error("CreateUIItemString {}: there is no pool manager; nothing is spawned", AssetPath);
        return;
    }
    // The spawn can finish after this manager is destroyed. m_Alive dies with it, so the callbacks
    // test the weak pointer before they touch any member.
    std::weak_ptr<bool> alive = m_Alive;
    Resources.Pool->GameObjectSpawn(
        AssetPath, BaseAction<Engine::Transform*>::From([this, alive, ResName, OnComplete](Engine::Transform* t) {
            if (alive.expired() || !t) return;
            // The instance is tracked before OnComplete runs, and whether or not it gets the name
            // below.
            m_BattleResInstances.emplace_back(t);
            if (OnComplete) OnComplete(t->gameObject(), ResName);
            auto& stored = BattleResDic[ResName];
            // The first live instance keeps the name. Two calls for one name made before either
            // spawn finishes both spawn; the second instance reaches its caller but is only
            // tracked, not stored.
            if (!stored.Get() && t->gameObject()) stored = Engine::Ref<Engine::GameObject>(t->gameObject());
        }),
        BaseAction<Engine::GameObject*>::From([this, alive](Engine::GameObject* tmpl) {
            if (!alive.expired() && tmpl) releaseBattleResDic.emplace_back(tmpl);
        }));
}

void UIManager::ReleaseBattleResDic() {
    // The list is moved to a local so that the loop does not walk a member that could change while
    // instances are released. The clear makes the moved-from vector surely empty.
    auto instances = std::move(m_BattleResInstances);
    m_BattleResInstances.clear();
    for (auto& ref : instances) {
        // One despawned back into its pool is the pool's to reuse; only those still out go.
        Engine::Transform* t = ref.Get();
        if (SpawnedByPools(t)) Resources.Pool->GameObjectPool.Release(t);
    }
    auto templates = std::move(releaseBattleResDic);
    releaseBattleResDic.clear();
    // Template references go back after the instances made from them have been released, and the
    // sweep below comes last so that it can find those assets unreferenced.
    for (auto& ref : templates)
        if (const Engine::GameObject* tmpl = ref.Get()) Engine::Catalog::Release(tmpl);
    BattleResDic.clear();
    Engine::Catalog::UnloadUnreferencedAssets();
    // Nothing to collect beyond that: the host's memory has no collector.
}

void UIManager::ClearChildAll(Engine::Transform* parent) {
    if (!parent) return;
    // Despawning can take a child away from parent and shift the indices, so the children are
    // copied first. Refs are used because an earlier despawn may destroy a later child, which is
    // then skipped.
    std::vector<Engine::Ref<Engine::Transform>> children;
    const int n = parent->childCount();
    children.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) children.emplace_back(parent->GetChild(i));
    for (auto& ref : children) {
        Engine::Transform* child = ref.Get();
        if (!child) continue;
        if (SpawnedByPools(child))
            Resources.Pool->GameObjectDespawn(child);
        else
            Engine::Console::Warning("ClearChildAll: \"{}\" was not spawned from the pools; it stays", child->name());
    }
}

// Unlike ClearChildAll, this does not check that the pools spawned the item; it passes it straight
// on.
void UIManager::ClearChild(Engine::Transform* item) {
    if (Resources.Pool) Resources.Pool->GameObjectDespawn(item);
}

}  // namespace Quarn
