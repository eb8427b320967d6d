#include "src/widgets/BindWidgetsNumbers.h"

#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/VertexHelper.h"
#include "src/base/ScriptNames.h"
#include "src/widgets/AutoPlayTxt.h"
#include "src/widgets/BossBloodstrip.h"
#include "src/widgets/ImageTextSelfAdaption.h"
#include "src/widgets/JumpNumber.h"
#include "src/widgets/NumberJump.h"
#include "src/widgets/TextPointMove.h"
#include "src/widgets/TextScroll.h"
#include "src/widgets/TextSpacing.h"
#include "src/widgets/TmpJump.h"

namespace Quarn::Script {

// clang-format off
template <> inline constexpr std::string_view ScriptName<Engine::UI::VertexHelper> = "Engine.UI.VertexHelper";
template <> inline constexpr std::string_view ScriptName<Engine::UI::BaseMeshEffect> = "Engine.UI.BaseMeshEffect";
template <> inline constexpr std::string_view ScriptName<JumpNumber> = "Quarn.JumpNumber";
template <> inline constexpr std::string_view ScriptName<NumberJump> = "Quarn.NumberJump";
template <> inline constexpr std::string_view ScriptName<BossBloodstrip> = "Quarn.BossBloodstrip";
template <> inline constexpr std::string_view ScriptName<TmpJump> = "Quarn.TmpJump";
template <> inline constexpr std::string_view ScriptName<TextSpacingLine> = "Quarn.Line";
template <> inline constexpr std::string_view ScriptName<TextSpacing> = "Quarn.TextSpacing";
template <> inline constexpr std::string_view ScriptName<TextPointMove> = "Quarn.TextPointMove";
template <> inline constexpr std::string_view ScriptName<ImageTextSelfAdaption> = "Quarn.ImageTextSelfAdaption";
template <> inline constexpr std::string_view ScriptName<TextScroll> = "Quarn.TextScroll";
template <> inline constexpr std::string_view ScriptName<AutoPlayTxt> = "Quarn.AutoPlayTxt";
// clang-format on

namespace {

void BindCounters(Engine::ScriptRegistry& reg) {
    using J = JumpNumber;
    BindClass<J>(reg)
        .Base<Engine::Component>()
        .Field("isInit", &J::isInit)
        .Field("textList", &J::textList)
        .Field("posList", &J::posList)
        .Field("jumpPower", &J::jumpPower)
        .Field("jumpTime", &J::jumpTime)
        .Field("jumpInterval", &J::jumpInterval)
        .Field("hasSecondJump", &J::hasSecondJump)
        .Field("jumpPower2", &J::jumpPower2)
        .Field("jumpTime2", &J::jumpTime2)
        .Field("numberChangeTime", &J::numberChangeTime)
        .Field("easeType", &J::easeType)
        .Field("tweenList", &J::tweenList)
        .Method("PlayAnim", &J::PlayAnim)
        .Method("PlayAnim2", &J::PlayAnim2);

    using N = NumberJump;
    BindClass<N>(reg)
        .Base<Engine::Component>()
        .Field("numberText", &N::numberText)
        .Field("easeType", &N::easeType)
        .Field("duration", &N::duration)
        .Method("JumpNumber", &N::JumpNumber)
        .Method("JumpNumber2", &N::JumpNumber2)
        .Method("SetOldScore", &N::SetOldScore);

    using T = TmpJump;
    BindClass<T>(reg)
        .Base<Engine::Component>()
        .Field("tmp", &T::tmp)
        .Field("jumpHeight", &T::jumpHeight)
        .Field("jumpTime", &T::jumpTime)
        .Field("jumpInterval", &T::jumpInterval)
        .Field("easeType", &T::easeType)
        .Field("isPlay", &T::isPlay)
        .Field("tweenList", &T::tweenList)
        .Method("PlayAnim", &T::PlayAnim)
        .Method("JumpNumber", &T::JumpNumber)
        .Method("Update", &T::OnUpdate);

    using B = BossBloodstrip;
    BindClass<B>(reg)
        .Base<Engine::Component>()
        .Field("currentBar", &B::currentBar)
        .Field("currentBar2", &B::currentBar2)
        .Field("countText", &B::countText)
        .Field("count", &B::count)
        .Field("targetCount", &B::targetCount)
        .Field("nowBlood", &B::nowBlood)
        .Field("oneBarBlood", &B::oneBarBlood)
        .Field("nowTargetValue", &B::nowTargetValue)
        .Field("finalTargetValue", &B::finalTargetValue)
        .Field("minSpeed", &B::minSpeed)
        .Field("maxSpeed", &B::maxSpeed)
        .Field("curSpeed", &B::curSpeed)
        .Field("isHPMove", &B::isHPMove)
        .Field("isInit", &B::isInit)
        .Method("InitBlood", &B::InitBlood)
        .Method("ChangeHP", &B::ChangeHP)
        .Method("Update", &B::OnUpdate);
}

void BindMeshEffects(Engine::ScriptRegistry& reg) {
    using L = TextSpacingLine;
    BindClass<L>(reg)
        .ValueType()
        .Constructor<int32_t, int32_t>()
        .Property("StartVertexIndex", &L::StartVertexIndex)
        .Property("EndVertexIndex", &L::EndVertexIndex)
        .Property("VertexCount", &L::VertexCount);
    BindClass<TextSpacing>(reg)
        .Base<Engine::UI::BaseMeshEffect>()
        .Field("_textSpacing", &TextSpacing::_textSpacing)
        .Method("ModifyMesh", &TextSpacing::ModifyMesh);
    BindClass<TextPointMove>(reg)
        .Base<Engine::UI::BaseMeshEffect>()
        .Field("spacing", &TextPointMove::spacing)
        .Field("_textSpacing", &TextPointMove::_textSpacing)
        .Method("ModifyMesh", &TextPointMove::ModifyMesh);
}

void BindTextWidgets(Engine::ScriptRegistry& reg) {
    using I = ImageTextSelfAdaption;
    BindClass<I>(reg)
        .Base<Engine::Component>()
        .Field("m_aImage", &I::m_aImage)
        .Field("m_aGameObject", &I::m_aGameObject)
        .Field("m_aText", &I::m_aText)
        .Field("IsOnRight", &I::IsOnRight)
        .Method("Refresh", &I::Refresh)
        .Method("SetData", &I::SetData)
        .Method("SetImageState", &I::SetImageState)
        .Method("RefreshRect", &I::RefreshRect);
    BindClass<TextScroll>(reg)
        .Base<Engine::Component>()
        .Field("Speed", &TextScroll::Speed)
        .Field("Len", &TextScroll::Len)
        .Method("Update", &TextScroll::OnUpdate);
    using A = AutoPlayTxt;
    BindClass<A>(reg)
        .Base<Engine::Component>()
        .Field("m_tweenText", &A::m_tweenText)
        .Field("m_speed", &A::m_speed)
        .Field("m_audio", &A::m_audio)
        .Field("verticalScrollbar", &A::verticalScrollbar)
        .Method("SetText", &A::SetText)
        .Method("StartPlay", &A::StartPlay)
        .Method("ClickToEnd", &A::ClickToEnd)
        .Method("GetEndState", &A::GetEndState)
        .Method("Update", &A::OnUpdate);
}

}  // namespace

void BindWidgetsNumbers(Engine::ScriptRegistry& reg) {
    BindCounters(reg);
    BindMeshEffects(reg);
    BindTextWidgets(reg);
}

}  // namespace Quarn::Script
