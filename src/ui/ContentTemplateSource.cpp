/*
 * Supplies the UI manager with templates from the content catalog and with instance records in the
 * pool manager. LoadTemplate starts a catalog load and, at completion, passes done a wrapper
 * around the handle, which the receiver must Release when finished.
 */
#include "src/ui/ContentTemplateSource.h"

#include "engine/content/Catalog.h"
#include "engine/core/Ref.h"
#include "src/resources/PoolManager.h"
#include "src/resources/ResourceSlots.h"

#include <any>

namespace Quarn {
namespace {
class CatalogTemplateLoad final : public UITemplateLoad {
public:
    explicit CatalogTemplateLoad(Engine::AsyncOperationHandle<Engine::GameObject> handle)
        : m_Handle(std::move(handle)) {}
    // Destruction does not call Release, so whoever receives the load has to do so.
    ~CatalogTemplateLoad() override = default;

    bool IsValid() const override { return m_Handle.IsValid(); }
    bool Succeeded() const override { return m_Handle.Status() == Engine::AsyncOperationStatus::Succeeded; }
    // A borrowed pointer: the load owns the template, so copy from it before calling Release.
    const Engine::GameObject* Result() const override { return m_Handle.Result().get(); }
    std::string Error() const override { return m_Handle.ErrorText(); }
    void Release() override {
        if (m_Handle.IsValid()) Engine::Catalog::Release(m_Handle);
    }

private:
    Engine::AsyncOperationHandle<Engine::GameObject> m_Handle;
};
}  // namespace

UITemplateSource ContentTemplateSource() {
    UITemplateSource source;
    source.LoadTemplate = [](const std::string& address, std::function<void(UITemplateLoadPtr)> done) {
        auto handle = Engine::Catalog::LoadAssetAsync<Engine::GameObject>(address);
        // Completion is not success: done also gets failed loads, so the receiver checks Succeeded
        // before using Result.
        handle.Completed([done = std::move(done)](const Engine::AsyncOperationHandle<Engine::GameObject>& h) {
            done(std::make_shared<CatalogTemplateLoad>(h));
        });
    };
    source.RegisterInstanceResource = [](int instanceId, Engine::GameObject* instance) {
        // The slot is read at each call, not captured, so the source can be made before the pool
        // manager exists.
        if (Resources.Pool)
            Resources.Pool->RegisterInstanceResource(instanceId, std::any(Engine::Ref<Engine::GameObject>(instance)));
    };
    source.ReleaseInstanceResource = [](int instanceId) {
        if (Resources.Pool) Resources.Pool->ReleaseInstanceResource(instanceId);
    };
    return source;
}

}  // namespace Quarn
