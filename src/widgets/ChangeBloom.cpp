/*
 * Swaps post-processing profiles behind a bloom flash built from two chained tweens. Every switch,
 * whether plain, timed or a return to the default, goes through SwitchTo, which kills the tweens
 * of the previous one. Update counts down the timed return. Thresholds are written into the
 * profile objects themselves, so a profile keeps the last value a tween gave it.
 */
#include "src/widgets/ChangeBloom.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

#include <utility>

namespace Quarn {

ENGINE_COMPONENT(ChangeBloom, ENGINE_FIELD(stayTime));

namespace {
constexpr float kFlashThreshold = 1.1f;
constexpr float kFlashTime = 0.2f;

void SetThreshold(Engine::PostProcessProfile* profile, float value) {
    if (profile) profile->GetBloom()->threshold = value;
}
}  // namespace

void ChangeBloom::Start() {
    for (ProfileInfo& info : profileList) SetThreshold(info.profile.get(), info.threshold);
}

void ChangeBloom::Update() {
    if (!isStay) return;
    stayT += Engine::Time::deltaTime();
    if (stayT < stayTime) return;
    isStay = false;
    stayT = 0;
    ResetCameraBloom();
}

bool ChangeBloom::ValidIndex(int32_t index) const {
    // The sign is tested first, since a negative index cast to size_t would become a huge number.
    if (index >= 0 && static_cast<size_t>(index) < profileList.size()) return true;
    Engine::Console::Log("序号不存在");
    return false;
}

void ChangeBloom::ChangeCameraBloom(int32_t index) {
    if (!ValidIndex(index)) return;
    SwitchTo(profileList[static_cast<size_t>(index)]);
}

void ChangeBloom::ChangeCameraBloom2(int32_t index, float time) {
    if (!ValidIndex(index)) return;
    stayTime = time;
    // Restarts the countdown, so a second timed switch replaces the first one's return. The time
    // runs from this call, not from the end of the flash.
    stayT = 0;
    isStay = true;
    SwitchTo(profileList[static_cast<size_t>(index)]);
}

void ChangeBloom::ResetCameraBloom() {
    SwitchTo(defaultProfile);
}

void ChangeBloom::SwitchTo(ProfileInfo info) {
    using Engine::Tweening::Tweens;
    if (t1) t1->Kill();
    if (t2) t2->Kill();
    Engine::PostProcessVolume* volume = postProcessVolume.Get();
    if (!volume) {
        Engine::Console::Error("ChangeBloom \"{}\": no post-processing volume; the profile stays", name());
        return;
    }
    Engine::Ref<Engine::PostProcessVolume> vol(volume);
    // Looks the profile up on every call, so the same read and write follow the volume to the new
    // profile and can serve the second tween as well.
    auto current = [vol]() -> Engine::PostProcessProfile* { return vol ? vol->profile.get() : nullptr; };
    // The threshold reached so far is the one the flash starts from: read it, not a copy.
    auto read = [current] {
        Engine::PostProcessProfile* p = current();
        return p ? p->GetBloom()->threshold : 0.0f;
    };
    auto write = [current](float v) { SetThreshold(current(), v); };
    t1 = Tweens::To<float>(read, write, kFlashThreshold, kFlashTime);
    t1->SetTarget(Engine::Ref<Engine::Object>(volume));
    Engine::Ref<ChangeBloom> self(this);
    t1->OnComplete([self, vol, info = std::move(info), read, write] {
        // The component or the volume may be gone by the time the first tween completes.
        if (!self || !vol) return;
        vol->profile = info.profile;
        // Set before the second tween starts, so it begins at the peak: a switch from 0.6 to an
        // entry of 0.8 runs 0.6 to 1.1, swaps, then 1.1 to 0.8.
        SetThreshold(info.profile.get(), kFlashThreshold);
        self->t2 = Tweens::To<float>(read, write, info.threshold, kFlashTime);
        self->t2->SetTarget(Engine::Ref<Engine::Object>(vol.Get()));
    });
}

}  // namespace Quarn
