/*
 * Makes the number, text and mesh effect widgets available to scripts by describing their members
 * to the registry. BindWidgetsNumbers is the entry point and runs three file-local binders in
 * turn, each writing into the same registry. The ScriptName constants come first because the
 * binders identify a class by its C++ type alone. Most script names equal the C++ names, but a few
 * differ, notably the OnUpdate methods, which scripts see as Update.
 */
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
// The engine's mesh effect type gets a script name here because TextSpacing and TextPointMove both
// give it as their base further down.
template <> inline constexpr std::string_view ScriptName<Engine::UI::BaseMeshEffect> = "Engine.UI.BaseMeshEffect";
template <> inline constexpr std::string_view ScriptName<JumpNumber> = "Quarn.JumpNumber";
template <> inline constexpr std::string_view ScriptName<NumberJump> = "Quarn.NumberJump";
template <> inline constexpr std::string_view ScriptName<BossBloodstrip> = "Quarn.BossBloodstrip";
template <> inline constexpr std::string_view ScriptName<TmpJump> = "Quarn.TmpJump";
// The script name is not the C++ name: TextSpacingLine appears to scripts as Quarn.Line. Searching
// script code for TextSpacingLine will not find its uses, and changing this string breaks scripts
// that ask for Quarn.Line.
template <> inline constexpr std::string_view ScriptName<TextSpacingLine> = "Quarn.Line";
template <> inline constexpr std::string_view ScriptName<TextSpacing> = "Quarn.TextSpacing";
template <> inline constexpr std::string_view ScriptName<TextPointMove> = "Quarn.TextPointMove";
template <> inline constexpr std::string_view ScriptName<ImageTextSelfAdaption> = "Quarn.ImageTextSelfAdaption";
template <> inline constexpr std::string_view ScriptName<TextScroll> = "Quarn.TextScroll";
template <> inline constexpr std::string_view ScriptName<AutoPlayTxt> = "Quarn.AutoPlayTxt";
// clang-format on

namespace {

// Four separate component classes are bound here. Several of their fields share a name, such as
// easeType, jumpTime and tweenList, but each entry points at its own class's member, so a change
// to one class has to be repeated by hand if the others should follow.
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
        .Method<&J::PlayAnim>("PlayAnim")
        .Method<&J::PlayAnim2>("PlayAnim2");

    using N = NumberJump;
    // The names are easily confused: JumpNumber is the class bound just above, and it is also a
    // method of this class and of TmpJump. The qualified pointer &N::JumpNumber settles which is
    // meant. JumpNumber2 is a method name of its own, not an overload, so no cast is needed.
    BindClass<N>(reg)
        .Base<Engine::Component>()
        .Field("numberText", &N::numberText)
        .Field("easeType", &N::easeType)
        .Field("duration", &N::duration)
        .Method<&N::JumpNumber>("JumpNumber")
        .Method<&N::JumpNumber2>("JumpNumber2")
        .Method<&N::SetOldScore>("SetOldScore");

    using T = TmpJump;
    // The string differs from the member on the last line: OnUpdate is published as Update. The
    // same mapping is used for BossBloodstrip, TextScroll and AutoPlayTxt below, so a rename on
    // the C++ side must leave the string alone.
    BindClass<T>(reg)
        .Base<Engine::Component>()
        .Field("tmp", &T::tmp)
        .Field("jumpHeight", &T::jumpHeight)
        .Field("jumpTime", &T::jumpTime)
        .Field("jumpInterval", &T::jumpInterval)
        .Field("easeType", &T::easeType)
        .Field("isPlay", &T::isPlay)
        .Field("tweenList", &T::tweenList)
        .Method<&T::PlayAnim>("PlayAnim")
        .Method<&T::JumpNumber>("JumpNumber")
        .Method<&T::OnUpdate>("Update");

    using B = BossBloodstrip;
    // The running values, such as count, nowBlood and curSpeed, are bound as fields next to
    // InitBlood and ChangeHP, the methods of the same class. Their names and types are thus part
    // of what scripts see, and can't be treated as private details when the class changes.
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
        .Method<&B::InitBlood>("InitBlood")
        .Method<&B::ChangeHP>("ChangeHP")
        .Method<&B::OnUpdate>("Update");
}

void BindMeshEffects(Engine::ScriptRegistry& reg) {
    using L = TextSpacingLine;
    // This entry is marked as a value type and has no base. Its only registered constructor takes
    // two 32-bit integers, so the entry offers no way to build one without arguments. The three
    // members are bound as properties, not fields.
    BindClass<L>(reg)
        .ValueType()
        .Constructor<int32_t, int32_t>()
        .Property<&L::StartVertexIndex>("StartVertexIndex")
        .Property<&L::EndVertexIndex>("EndVertexIndex")
        .Property<&L::VertexCount>("VertexCount");
    BindClass<TextSpacing>(reg)
        .Base<Engine::UI::BaseMeshEffect>()
        .Field("_textSpacing", &TextSpacing::_textSpacing)
        .Method<&TextSpacing::ModifyMesh>("ModifyMesh");
    // Both mesh effects have a _textSpacing field and a ModifyMesh method, yet neither is bound as
    // the other's base. They are siblings under BaseMeshEffect, and this one adds spacing.
    BindClass<TextPointMove>(reg)
        .Base<Engine::UI::BaseMeshEffect>()
        .Field("spacing", &TextPointMove::spacing)
        .Field("_textSpacing", &TextPointMove::_textSpacing)
        .Method<&TextPointMove::ModifyMesh>("ModifyMesh");
}

void BindTextWidgets(Engine::ScriptRegistry& reg) {
    using I = ImageTextSelfAdaption;
    // The method entries work without casts because each of these names resolves to a single
    // function. Adding an overload of Refresh or SetData to the class would make the pointer
    // ambiguous and stop this chain from compiling.
    BindClass<I>(reg)
        .Base<Engine::Component>()
        .Field("m_aImage", &I::m_aImage)
        .Field("m_aGameObject", &I::m_aGameObject)
        .Field("m_aText", &I::m_aText)
        .Field("IsOnRight", &I::IsOnRight)
        .Method<&I::Refresh>("Refresh")
        .Method<&I::SetData>("SetData")
        .Method<&I::SetImageState>("SetImageState")
        .Method<&I::RefreshRect>("RefreshRect");
    BindClass<TextScroll>(reg)
        .Base<Engine::Component>()
        .Field("Speed", &TextScroll::Speed)
        .Field("Len", &TextScroll::Len)
        .Method<&TextScroll::OnUpdate>("Update");
    using A = AutoPlayTxt;
    // ClickToEnd and GetEndState are bound as methods, so scripts go through calls for them, while
    // m_speed and the other members above are reached as fields.
    BindClass<A>(reg)
        .Base<Engine::Component>()
        .Field("m_tweenText", &A::m_tweenText)
        .Field("m_speed", &A::m_speed)
        .Field("m_audio", &A::m_audio)
        .Field("verticalScrollbar", &A::verticalScrollbar)
        .Method<&A::SetText>("SetText")
        .Method<&A::StartPlay>("StartPlay")
        .Method<&A::ClickToEnd>("ClickToEnd")
        .Method<&A::GetEndState>("GetEndState")
        .Method<&A::OnUpdate>("Update");
}

}  // namespace

// The order is free as far as these binders go: none of them names a class from another as its
// base.
void BindWidgetsNumbers(Engine::ScriptRegistry& reg) {
    BindCounters(reg);
    BindMeshEffects(reg);
    BindTextWidgets(reg);
}

}  // namespace Quarn::Script
