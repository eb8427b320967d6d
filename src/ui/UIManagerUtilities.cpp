// The back end's small utilities for scripts.

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScriptErrorLog.h"
#include "engine/tween/Tweens.h"
#include "src/ui/ILongPressButton.h"
#include "src/ui/UIManager.h"
#include "src/ui/UISlots.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <exception>

namespace Quarn {
namespace {

// A channel times 255, rounded to even, as a 32-bit integer (saturated far outside 0..1).
int32_t Channel(float c) {
    // Halves go to the even neighbour under the default rounding mode: 0.5 gives 127.5, which
    // becomes 128.
    const double v = std::nearbyint(static_cast<double>(c * 255.0f));
    // The range is checked before the cast because converting an out-of-range double to an integer
    // is undefined. The negated test catches NaN, for which every comparison is false.
    if (!(v > -2147483648.0)) return INT32_MIN;  // also NaN
    if (v > 2147483647.0) return INT32_MAX;
    return static_cast<int32_t>(v);
}

}  // namespace

bool UIManager::IsActive(Engine::GameObject* go) const {
    return go && go->activeSelf();
}

void UIManager::DestroyGameObject(Engine::GameObject* go) {
    if (go) Engine::Object::Destroy(go);
}

void UIManager::DestroyGameObjectImmediate(Engine::GameObject* go) {
    if (go) Engine::Object::DestroyImmediate(go);
}

Engine::Transform* UIManager::GetGameEntryTransform() const {
    return UserInterface.LuaTransform.Get();
}

void UIManager::AddButtonLongonClick(Engine::GameObject* go, BaseAction<> action) {
    if (!go) {
        Engine::Console::Log("按钮为空");
        return;
    }
    if (auto* button = go->GetComponent<ILongPressButton>()) button->SetCallback(std::move(action));
}

// Colour (1, 0.5, 0) gives "FF8000". Two digits are a minimum and channels are not clamped, so a
// channel of 2 gives 510 and prints as "1FE", making the string longer than six characters.
std::string UIManager::ColorToHex(Engine::Color color) const {
    // Negative values show as 32-bit two's complement, as the integer format does.
    return fmt::format("{:02X}{:02X}{:02X}", static_cast<uint32_t>(Channel(color.r)),
                       static_cast<uint32_t>(Channel(color.g)), static_cast<uint32_t>(Channel(color.b)));
}

std::shared_ptr<Engine::Tweening::Tweener<Engine::Vector2>> UIManager::DoVector2(Engine::Vector2 start,
                                                                                 Engine::Vector2 end, float duration,
                                                                                 BaseAction<Engine::Vector2> callback) {
    // Shared by the getter and setter below, which each hold a shared_ptr to it, so it lives as
    // long as the tween keeps either of them.
    struct State {
        Engine::Vector2 value;
        BaseAction<Engine::Vector2> callback;
        bool failed = false;
    };
    auto state = std::make_shared<State>(State{start, std::move(callback)});
    return Engine::Tweening::Tweens::To<Engine::Vector2>(
        [state] { return state->value; },
        [state](Engine::Vector2 v) {
            // The value is stored before the callback is considered, so the getter keeps following
            // the tween when there is no callback or it has failed.
            state->value = v;
            if (state->failed || !state->callback) return;
            if (!Engine::GuardScript("UIManager: the DoVector2 callback (not called again)",
                                     [&] { state->callback(v); }))
                state->failed = true;
        },
        end, duration);
}

}  // namespace Quarn
