/*
 * Both plays follow one path: gather the labels into textList, stop the tweens of the play before,
 * start a chain of hops per label and then a single count. The work happens later, in tween
 * callbacks that hold Refs and check them first, since the component or a label may be gone by
 * then. Each tween started here goes into tweenList, including hops started from a callback, which
 * is how StopAll reaches them. The count writes its text to m_Text, and Show spreads that text
 * over the labels.
 */
#include "src/widgets/JumpNumber.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/widgets/ImageTextSelfAdaption.h"
#include "src/widgets/NumberText.h"
#include "src/widgets/WidgetTweens.h"

#include <string>

namespace Quarn {

ENGINE_COMPONENT(JumpNumber, ENGINE_FIELD(jumpPower), ENGINE_FIELD(jumpTime), ENGINE_FIELD(jumpInterval),
                 ENGINE_FIELD(hasSecondJump), ENGINE_FIELD(jumpPower2), ENGINE_FIELD(jumpTime2),
                 ENGINE_FIELD(numberChangeTime), ENGINE_FIELD(easeType));

namespace W = WidgetTweens;

namespace {

Engine::UI::Text* SlotLabel(Engine::Transform* slot) {
    if (!slot || slot->childCount() == 0) return nullptr;
    return slot->GetChild(0)->gameObject()->GetComponent<Engine::UI::Text>();
}

// A label without a RectTransform gives a zero vector, so posList still gains one entry per label
// and stays in step with textList.
Engine::Vector2 AnchoredOf(const Engine::UI::Text* label) {
    auto* rect = label->gameObject()->GetComponent<Engine::RectTransform>();
    return rect ? rect->anchoredPosition() : Engine::Vector2{};
}

}  // namespace

// Appends to both lists without clearing them, so the callers see to it that they start empty.
// With 5 children, slots = 3 and setActive, children 0 to 2 are activated and collected while 3
// and 4 are switched off. A slot without a label adds no entry, so indexes into textList count
// labels, not slots.
void JumpNumber::Collect(int slots, bool setActive) {
    Engine::Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        Engine::Transform* slot = t->GetChild(i);
        const bool used = i < slots;
        if (setActive) slot->gameObject()->SetActive(used);
        if (!used) continue;
        Engine::UI::Text* label = SlotLabel(slot);
        if (!label) {
            Engine::Console::Error("JumpNumber \"{}\": slot {} has no label", gameObject()->name(), i);
            continue;
        }
        textList.emplace_back(label);
        posList.push_back(AnchoredOf(label));
    }
}

void JumpNumber::StopAll() {
    for (auto& tween : tweenList) W::Stop(tween);
    tweenList.clear();
}

// The delay is a 0 to 1 tween with an empty update; just its completion matters. The callbacks
// hold the label itself rather than its index, so refilling textList cannot turn a hop towards
// another label. The index must lie within textList, as it is not checked here.
void JumpNumber::Hop(int label, float wait) {
    Engine::Ref<JumpNumber> self(this);
    Engine::Ref<Engine::UI::Text> text = textList[static_cast<std::size_t>(label)];
    auto delay = W::FloatFromTo(self, 0, 1, wait, [](float) {});
    delay->OnComplete([self, text] {
        JumpNumber* j = self.Get();
        auto* rect = text ? text->gameObject()->GetComponent<Engine::RectTransform>() : nullptr;
        if (!j || !rect) return;
        auto hop = W::JumpTo(*rect, {0, 0}, j->jumpPower, j->jumpTime);
        j->tweenList.push_back(hop);
        if (!j->hasSecondJump) return;
        hop->OnComplete([self, text] {
            JumpNumber* jj = self.Get();
            auto* r = text ? text->gameObject()->GetComponent<Engine::RectTransform>() : nullptr;
            if (!jj || !r) return;
            jj->tweenList.push_back(W::JumpTo(*r, {0, 0}, jj->jumpPower2, jj->jumpTime2));
        });
    });
    tweenList.push_back(delay);
}

// Fits m_Text to the n labels: "42" on 4 labels becomes "  42" with padLeft and "42  " without.
// After the padding the text has at least n characters, which keeps padded[i] in range in the loop
// below.
void JumpNumber::Show(bool padLeft, bool& warned) {
    const std::size_t n = textList.size();
    std::string& padded = m_Text;
    if (padded.size() < n) {
        if (padLeft)
            padded.insert(0, n - padded.size(), ' ');
        else
            padded.append(n - padded.size(), ' ');
    } else if (padded.size() > n && !warned) {
        warned = true;
        Engine::Console::Warning("JumpNumber \"{}\": \"{}\" is wider than its {} slots, the rest is not shown",
                                 gameObject()->name(), padded, n);
    }
    for (std::size_t i = 0; i < n; ++i)
        if (textList[i]) textList[i]->SetText(std::string(1, padded[i]));
}

void JumpNumber::Count(float oldScore, float newScore, bool padLeft) {
    Engine::Ref<JumpNumber> self(this);
    // The flag must outlive this call, because the update runs on later frames. A new one for each
    // count lets the next play warn again.
    auto warned = std::make_shared<bool>(false);
    auto count = W::FloatFromTo(self, oldScore, newScore, numberChangeTime, [self, padLeft, warned](float v) {
        JumpNumber* j = self.Get();
        if (!j) return;
        j->m_Text.clear();
        NumberText::AppendFloat(j->m_Text, v);
        j->Show(padLeft, *warned);
    });
    count->SetEase(easeType);
    // Kept with the hops so a new play stops the count too.
    tweenList.push_back(count);
}

void JumpNumber::PlayAnim(float oldScore, float newScore) {
    if (!isInit) {
        isInit = true;
        Collect(transform()->childCount(), false);
    }
    StopAll();
    const int n = static_cast<int>(textList.size());
    // The rightmost label goes first: with 3 labels and an interval of 0.1, label 2 waits 0, label
    // 1 waits 0.1 and label 0 waits 0.2.
    for (int i = 0; i < n; ++i) Hop(n - 1 - i, jumpInterval * static_cast<float>(i));
    Count(oldScore, newScore, true);
}

void JumpNumber::PlayAnim2(float oldScore, float newScore) {
    // Marks the lists as filled, so a later PlayAnim works with the labels collected here.
    isInit = true;
    textList.clear();
    posList.clear();
    // The width comes from the new value alone. Counting from 1000 down to 5 leaves one slot, and
    // "1000" shows there as "1" at first.
    const int length = static_cast<int>(NumberText::FloatText(newScore).size());
    if (length > transform()->childCount())
        Engine::Console::Warning("JumpNumber \"{}\": {} digits on {} slots", gameObject()->name(), length,
                                 transform()->childCount());
    Collect(length, true);
    if (Engine::Transform* parent = transform()->parent())
        if (auto* pair = parent->gameObject()->GetComponent<ImageTextSelfAdaption>()) pair->RefreshRect();
    StopAll();
    const int n = static_cast<int>(textList.size());
    for (int i = 0; i < n; ++i) Hop(i, jumpInterval * static_cast<float>(i));
    Count(oldScore, newScore, false);
}

}  // namespace Quarn
