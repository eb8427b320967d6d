/*
 * Installs the scene manager's hook that turns an asynchronous form open into a single call of
 * onOpened. The open callback, the FormLoadFinished notice and a check after OpenUIForm all lead
 * to goOn, and the shared Wait lets the first one through.
 */
#include "src/ui/SceneLoadingForm.h"

#include "engine/core/Console.h"

namespace Quarn {

void ConnectSceneLoadingForm(QuarnSceneManager& scene, const std::shared_ptr<QuarnUIManager>& ui) {
    // Held weakly, so the hook does not keep the UI manager alive; once it is gone, scene changes
    // go on at once.
    std::weak_ptr<QuarnUIManager> weakUi = ui;
    scene.OpenLoadingForm = [weakUi](std::function<void()> onOpened) {
        auto manager = weakUi.lock();
        if (!manager) {
            onOpened();
            return;
        }
        // Goes on once: at the open callback, or when the load of the form ends without it.
        struct Wait {
            std::function<void()> onOpened;
            int listener = 0;
            bool done = false;
        };
        auto wait = std::make_shared<Wait>();
        wait->onOpened = std::move(onOpened);
        auto goOn = [weakUi, wait] {
            if (wait->done) return;
            // Set before the continuation runs, so a call that comes back in here returns at once.
            wait->done = true;
            if (auto m = weakUi.lock()) m->FormLoadFinished.RemoveListener(wait->listener);
            auto next = std::move(wait->onOpened);
            if (next) next();
        };
        // Added before the open, so a load that ends inside OpenUIForm is heard and goOn already
        // has the listener id to remove.
        wait->listener = manager->FormLoadFinished.AddListener([goOn](int32_t id, bool placed) {
            if (id != kSceneLoadingFormId) return;
            if (!placed)
                Engine::Console::Warning(
                    "scene change: the loading form {} did not load; the change goes on without it",
                    kSceneLoadingFormId);
            goOn();
        });
        manager->OpenUIForm(kSceneLoadingFormId, std::any(), "0",
                            BaseAction<std::string>::From([goOn](const std::string&) { goOn(); }));
        // With no callback so far and no load under way, nothing else would continue the change.
        if (!wait->done && !manager->IsLoading(kSceneLoadingFormId)) {
            Engine::Console::Warning("scene change: the loading form {} does not open; the change goes on without it",
                                     kSceneLoadingFormId);
            goOn();
        }
    };
}

}  // namespace Quarn
