// Scene and template files from outside: read, resolve references, copy the result.
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/content/SceneFile.h"
#include "engine/content/TemplateFile.h"
#include "engine/core/Console.h"
#include "engine/core/Player.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace FuzzContent {
// References of every shape, so the fixups that resolve them run on hostile files too.
struct Linked : Engine::Component {
    Engine::Ref<Engine::GameObject> target;
    Engine::Ref<Engine::Transform> pivot;
    // A reference to its own type lets a file link components in a ring.
    Engine::Ref<Linked> peer;
    std::vector<Engine::Ref<Engine::GameObject>> group;
};
ENGINE_COMPONENT(Linked, ENGINE_FIELD(target), ENGINE_FIELD(pivot), ENGINE_FIELD(peer), ENGINE_FIELD(group));
}  // namespace FuzzContent

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Runs for the first input only; the player is not reset between inputs, so its state carries
    // over from one to the next.
    static bool once = [] {
        Engine::Console::SetEcho(false);
        Engine::Player::ResetForTests();
        return true;
    }();
    (void)once;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // The same bytes are tried as a template and then as a scene, whatever the first attempt gave.
    if (auto root = Engine::TemplateFile::Read(text, "fuzz.prefab")) {
        auto copy = Engine::CloneDetached(*root);
        (void)copy;
    }
    std::string name;
    std::vector<std::shared_ptr<Engine::GameObject>> roots;
    // The size test comes last, so larger files are still read: one of 4095 bytes can be loaded
    // and stepped, one of 4096 is only parsed.
    if (Engine::SceneFile::Read(text, "fuzz.scene", name, roots) && size < 4096) {
        Engine::SceneManager::LoadScene(name, Engine::LoadSceneMode::Single, std::move(roots));
        Engine::Player::Step(0.02f);
    }
    return 0;
}
