/*
 * Shows an integer by switching on one child per decimal digit and playing the particle system
 * there with the texture row of that digit. Both number calls check the template and hand over to
 * ShowDigits; the critical-hit call then adds its mark on the child after the digit slots. No
 * state is kept here between calls: it stays on the template's children, so a reused template must
 * have its slots switched on or off again each time. Loading a material is a separate path that
 * ends in the caller's callback.
 */
#include "src/widgets/ShowNumber.h"

#include "engine/content/Catalog.h"
#include "engine/core/Console.h"
#include "engine/core/ScriptErrorLog.h"
#include "engine/ui/Animator.h"
#include "engine/ui/MaterialLoader.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ParticleSystemRenderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace Quarn {

namespace {
// Six digits at most, the same number as kNumberSlots, so a capped number fits a full critical-hit
// template. Change the two together.
constexpr int32_t kMaxShown = 999999;
constexpr int kNumberSlots = 6;  // of a critical-hit template; its seventh child is the mark
constexpr int kMarkChild = 6;

// The row is set before Play, so the system starts with the right picture. A slot lacking one of
// the two components skips just that half.
void PlaySlot(Engine::GameObject* slot, const std::shared_ptr<Engine::Material>& mat, int row) {
    if (auto* ps = slot->GetComponent<Engine::ParticleSystem>()) {
        ps->textureSheetRowIndex = row;
        ps->Play();
    }
    if (auto* renderer = slot->GetComponent<Engine::ParticleSystemRenderer>()) renderer->material = mat;
}

bool HasAnimator(Engine::GameObject* prefab) {
    return prefab->GetComponent<Engine::Animator>() != nullptr;
}
}  // namespace

// Slots past the last digit are switched off: 42 on six slots fills children 0 and 1 and hides 2
// to 5. Children from index `slots` on are left untouched.
void ShowNumber::ShowDigits(Engine::GameObject* prefab, const std::shared_ptr<Engine::Material>& mat, int32_t num,
                            float size, float interval, int slots) {
    // Must come before the conversion to text: a minus sign would be taken for a digit and give
    // row '-' - '0' = -3.
    if (num < 0) {
        Engine::Console::Error("ShowNumber: {} on \"{}\" is negative; 0 is shown", num, prefab->name());
        num = 0;
    }
    const std::string digits = std::to_string(std::min(num, kMaxShown));
    const int d = static_cast<int>(digits.size());
    Engine::Transform* t = prefab->transform();
    const int walked = std::min(slots, t->childCount());
    if (walked < d) {
        Engine::Console::Error("ShowNumber: \"{}\" has {} digit slots for the {} digits of {}; the first are shown",
                               prefab->name(), walked, d, num);
    }
    const bool animated = HasAnimator(prefab);
    if (animated) prefab->GetComponent<Engine::Animator>()->SetEnabled(true);
    for (int i = 0; i < walked; ++i) {
        Engine::GameObject* slot = t->GetChild(i)->gameObject();
        if (i >= d) {
            slot->SetActive(false);
            continue;
        }
        slot->SetActive(true);  // a shorter number shown before may have hidden it
        if (!animated) {
            // Centres the row on x = 0. With interval 1, three digits land at -1, 0 and 1, and two
            // at -0.5 and 0.5. The half is taken in floats because 3 / 2 in integers would shift
            // odd lengths.
            const float x = (static_cast<float>(i) - static_cast<float>(d) / 2 + 0.5f) * interval;
            slot->transform()->SetLocalPosition({x, 0, 0});
        }
        slot->transform()->SetLocalScale({size, 1.25f * size, size});
        PlaySlot(slot, mat, digits[static_cast<size_t>(i)] - '0');
    }
}

void ShowNumber::SetNumberEffect(Engine::GameObject* numberPrefab, std::shared_ptr<Engine::Material> mat, int32_t num,
                                 float size, float interval) {
    if (!numberPrefab) {
        Engine::Console::Error("ShowNumber.SetNumberEffect: no number template; {} is not shown", num);
        return;
    }
    // Offers every child as a slot, so on a critical-hit template the mark is hidden as well:
    // there are six digits at most, and child 6 is past the last of them.
    ShowDigits(numberPrefab, mat, num, size, interval, numberPrefab->transform()->childCount());
}

void ShowNumber::SetBaoJiNumberEffect(Engine::GameObject* numberPrefab, std::shared_ptr<Engine::Material> mat,
                                      std::shared_ptr<Engine::Material> mat2, int32_t num, float size, float interval) {
    if (!numberPrefab) {
        Engine::Console::Error("ShowNumber.SetBaoJiNumberEffect: no number template; {} is not shown", num);
        return;
    }
    // Stops at the six digit slots, which leaves the mark to the code below. The digits are
    // already showing if the mark turns out to be absent.
    ShowDigits(numberPrefab, mat, num, size, interval, kNumberSlots);
    Engine::Transform* t = numberPrefab->transform();
    if (t->childCount() <= kMarkChild) {
        Engine::Console::Error("ShowNumber: \"{}\" has no seventh child for the critical mark", numberPrefab->name());
        return;
    }
    Engine::GameObject* mark = t->GetChild(kMarkChild)->gameObject();
    mark->SetActive(true);  // a plain number shown on this template before hid it
    if (!HasAnimator(numberPrefab)) mark->transform()->SetLocalPosition({0, 1, 0});
    mark->transform()->SetLocalScale({size, size, size});
    PlaySlot(mark, mat2, 0);
}

void ShowNumber::LoadMat(const std::string& AssetPath, const std::string& ResName, Loaded OnComplete) {
    Engine::RegisterMaterialLoader();
    auto handle = Engine::Catalog::LoadAssetAsync<Engine::Material>(AssetPath);
    // The strings and the callback are captured by value, since the completion may run after
    // LoadMat has returned and its reference parameters are gone.
    handle.Completed([AssetPath, ResName, OnComplete](const Engine::AsyncOperationHandle<Engine::Material>& done) {
        if (done.Status() != Engine::AsyncOperationStatus::Succeeded || !done.Result()) {
            Engine::Console::Error("ShowNumber.LoadMat: the material \"{}\" did not load", AssetPath);
            return;
        }
        if (!OnComplete) return;
        Engine::GuardScript(
            [&] { return fmt::format("ShowNumber.LoadMat \"{}\": the OnComplete of \"{}\"", AssetPath, ResName); },
            [&] { OnComplete(done.Result(), ResName); });
    });
}

}  // namespace Quarn
