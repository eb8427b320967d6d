/*
 * Runs a row of tab buttons in which a click raises one and lowers its siblings. Start looks up
 * the children by name and hooks the button's click; OnButtonClick then branches on state, which
 * MoveToEndPos and MoveToStartPos set at once, before their slide has finished. The slide lives in
 * m_CurSequence, and a new slide or destruction stops the running one first.
 */
#include "src/widgets/TrainBtnMove.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScriptErrorLog.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/widgets/AllTrainBtn.h"

#include <fmt/format.h>

namespace Quarn {

ENGINE_COMPONENT(TrainBtnMove, ENGINE_FIELD(state));

namespace {
void Show(const Engine::Ref<Engine::Transform>& t, bool on) {
    if (Engine::Transform* x = t.Get()) x->gameObject()->SetActive(on);
}

// Tweens local y alone: the setter rereads the position at each step and puts x and z back, so
// other code may change those meanwhile. The result is null when the target is gone, which callers
// test before appending.
std::shared_ptr<Engine::Tweening::Tween> MoveLocalY(const Engine::Ref<Engine::Transform>& target, float y,
                                                    float seconds) {
    Engine::Transform* t = target.Get();
    if (!t) return nullptr;
    auto tween =
        Engine::Tweening::Tweens::To<float>([target] { return target.Get() ? target->localPosition().y : 0.0f; },
                                            [target](float v) {
                                                if (Engine::Transform* x = target.Get()) {
                                                    Engine::Vector3 p = x->localPosition();
                                                    x->SetLocalPosition({p.x, v, p.z});
                                                }
                                            },
                                            y, seconds);
    tween->SetTarget(Engine::Ref<Engine::Object>(t->gameObject()));
    return tween;
}
}  // namespace

bool TrainBtnMove::CheckPointInRectTransform(const Engine::RectTransform* rect, Engine::Vector2 point) {
    return AllTrainBtn::CheckPointInRectTransform(rect, point);
}

void TrainBtnMove::Start() {
    auto* button = gameObject()->GetComponent<Engine::UI::Button>();
    m_Button = Engine::Ref<Engine::UI::Button>(button);
    m_ImageName = name();
    m_BtnIcon = Engine::Ref<Engine::Transform>(transform()->Find("Btn"));
    m_Arrow = Engine::Ref<Engine::Transform>(transform()->Find("Arrow"));
    m_RatioBg = Engine::Ref<Engine::Transform>(transform()->Find("Btn/RatioBg"));
    // The sweep button is a sibling, so the search starts at the parent. If it is not found, the
    // reference stays empty and clicks on a raised tab are not held back.
    if (Engine::Transform* parent = transform()->parent())
        if (Engine::Transform* sweep = parent->Find("AllTrainBtn"))
            m_AllTrainBtn = Engine::Ref<AllTrainBtn>(sweep->gameObject()->GetComponent<AllTrainBtn>());
    m_OriginalScale = transform()->localScale();
    if (button) {
        // The listener holds a Ref instead of this, so a click arriving after the component is
        // gone does nothing.
        Engine::Ref<TrainBtnMove> self(this);
        button->onClick.AddListener([self] {
            if (TrainBtnMove* t = self.Get()) t->OnButtonClick();
        });
    }
}

void TrainBtnMove::OnDestroy() {
    StopSequence();
}

void TrainBtnMove::AddLuaFunction(LuaFunction function, std::vector<std::any> args) {
    m_LuaFunction1 = std::move(function);
    m_Args1 = std::move(args);
}

void TrainBtnMove::AddLuaFunction2(LuaFunction function) {
    m_LuaFunction2 = std::move(function);
}

// The arguments come by value because the call moves them away; m_Args1 is copied for each click
// and stays whole for the next.
void TrainBtnMove::Call(const LuaFunction& fn, std::vector<std::any> args, const char* which) {
    if (!fn) return;
    LuaFunction f = fn;  // the function may replace itself
    Engine::GuardScript([&] { return fmt::format("TrainBtnMove on \"{}\": its {} script function", name(), which); },
                        [&] { f(std::move(args)); });
}

void TrainBtnMove::OnButtonClick() {
    if (state == 2) {
        const AllTrainBtn* sweep = m_AllTrainBtn.Get();
        const bool sweeping = sweep && sweep->isMove;
        Engine::Console::Log("执行2点击{}", sweeping ? "True" : "False");
        if (sweeping) return;
        Engine::Console::Log("执行2点击2");
        Call(m_LuaFunction2, {}, "second");
        return;
    }
    // Raising comes before the script call, so a script that reads state already sees 2. The
    // siblings go down only after that call.
    MoveToEndPos();
    Call(m_LuaFunction1, m_Args1, "first");
    MoveOthersToStartPos();
}

void TrainBtnMove::StopSequence() {
    // Killed without being completed, so the icon stays where it is and the next slide starts from
    // there.
    if (m_CurSequence) m_CurSequence->Kill(false);
    m_CurSequence = nullptr;
}

void TrainBtnMove::MoveToEndPos() {
    StopSequence();
    m_CurSequence = Engine::Tweening::Tweens::NewSequence();
    if (auto move = MoveLocalY(m_BtnIcon, 60, 0.1f)) m_CurSequence->Append(move);
    // The callback captures copies of the two references and needs nothing from this component.
    Engine::Ref<Engine::Transform> arrow = m_Arrow, ratio = m_RatioBg;
    m_CurSequence->AppendCallback([arrow, ratio] {
        Show(arrow, true);
        Show(ratio, true);
    });
    m_CurSequence->SetTarget(Engine::Ref<Engine::Object>(gameObject()));
    state = 2;
}

void TrainBtnMove::MoveToStartPos() {
    // Stopping a raise also drops its pending callback, which would otherwise show the arrow again
    // on a lowered tab.
    StopSequence();
    Show(m_Arrow, false);
    Show(m_RatioBg, false);
    m_CurSequence = Engine::Tweening::Tweens::NewSequence();
    if (auto move = MoveLocalY(m_BtnIcon, -32, 0.1f)) m_CurSequence->Append(move);
    Engine::Ref<Engine::Transform> arrow = m_Arrow, ratio = m_RatioBg;
    m_CurSequence->AppendCallback([arrow, ratio] {
        Show(arrow, false);
        Show(ratio, false);
    });
    m_CurSequence->SetTarget(Engine::Ref<Engine::Object>(gameObject()));
    state = 1;
}

void TrainBtnMove::MoveOthersToStartPos() {
    Engine::Transform* parent = transform()->parent();
    if (!parent) return;
    for (int i = 1; i <= 5; ++i) {
        Engine::Transform* sibling = parent->Find("Btn" + std::to_string(i));
        // Without the self test the tab just raised would be lowered again. Tabs already at state
        // 1 are also sent to -32, and missing numbers are passed over.
        if (!sibling || sibling == transform()) continue;
        if (auto* other = sibling->gameObject()->GetComponent<TrainBtnMove>()) other->MoveToStartPos();
    }
}

}  // namespace Quarn
