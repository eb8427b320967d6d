/*
 * Registers the battle widgets, camera shake, bloom switching and the engine rendering classes
 * around them with the script registry. BindWidgetsBattle is the entry point and runs four
 * file-local groups in turn, each adding its classes to the registry it is given. As in the other
 * binding sources, the ScriptName specialisations at the top supply the names and the BindClass
 * chains supply the members. Nothing is kept between the groups except what they put into the
 * registry.
 */
#include "src/widgets/BindWidgetsBattle.h"

#include "engine/core/Random.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Material.h"
#include "engine/ui/ParticleSystemRenderer.h"
#include "engine/ui/PostProcessProfile.h"
#include "engine/ui/RenderTexture.h"
#include "engine/ui/Shader.h"
#include "src/base/ScriptNames.h"
#include "src/widgets/Bloom.h"
#include "src/widgets/ChangeBloom.h"
#include "src/widgets/HPFollow.h"
#include "src/widgets/SC_shakeCamera.h"
#include "src/widgets/ShowNumber.h"
#include "src/widgets/UpdateSortingOrder.h"
#include "src/widgets/shakecameraControl.h"

namespace Quarn::Script {

// clang-format off
template <> inline constexpr std::string_view ScriptName<Engine::Random> = "Engine.Random";
// The prefix is plain text in the string and is not derived from the C++ namespace, so moving a
// class to another namespace leaves its script name as it is until the string is edited too.
template <> inline constexpr std::string_view ScriptName<Engine::PostProcessProfile> = "Engine.PostProcessProfile";
template <> inline constexpr std::string_view ScriptName<Engine::PostProcessVolume> = "Engine.PostProcessVolume";
template <> inline constexpr std::string_view ScriptName<Engine::Material> = "Engine.Material";
template <> inline constexpr std::string_view ScriptName<Engine::Animator> = "Engine.Animator";
template <> inline constexpr std::string_view ScriptName<Engine::ParticleSystemRenderer> = "Engine.ParticleSystemRenderer";
template <> inline constexpr std::string_view ScriptName<UpdateSortingOrder> = "Quarn.UpdateSortingOrder";
template <> inline constexpr std::string_view ScriptName<HPFollow> = "Quarn.HPFollow";
template <> inline constexpr std::string_view ScriptName<ShowNumber> = "Quarn.ShowNumber";
template <> inline constexpr std::string_view ScriptName<Engine::Shader> = "Engine.Shader";
template <> inline constexpr std::string_view ScriptName<Engine::RenderTexture> = "Engine.RenderTexture";
// The two Effect classes have no Quarn prefix: scripts reach them as CS.Effect.PostEffectsBase and
// CS.Effect.Bloom.
template <> inline constexpr std::string_view ScriptName<Effect::PostEffectsBase> = "Effect.PostEffectsBase";
template <> inline constexpr std::string_view ScriptName<Effect::Bloom> = "Effect.Bloom";
template <> inline constexpr std::string_view ScriptName<SC_shakeCamera> = "Quarn.SC_shakeCamera";
template <> inline constexpr std::string_view ScriptName<shakecameraControl> = "Quarn.shakecameraControl";
template <> inline constexpr std::string_view ScriptName<ChangeBloom::ProfileInfo> = "Quarn.ChangeBloom.ProfileInfo";
template <> inline constexpr std::string_view ScriptName<ChangeBloom> = "Quarn.ChangeBloom";
// clang-format on

namespace {

// Binds the random source and the two post-processing classes, the volume and the profile.
void BindPostProcessing(Engine::ScriptRegistry& reg) {
    // Everything here is static, so scripts use the class itself and need no instance. value is a
    // property and is read without a call, while Range and InitState are called.
    BindClass<Engine::Random>(reg)
        .Static<&Engine::Random::InitState>("InitState")
        .Static<&Engine::Random::Range>("Range")
        .StaticProperty("value", &Engine::Random::value);
    using P = Engine::PostProcessProfile;
    // The threshold is a property with a setter: a script's assignment goes through
    // SetBloomThreshold, whereas the volume's profile below is a plain field.
    BindClass<P>(reg).Base<Engine::Object>().Property("bloomThreshold", &P::bloomThreshold, &P::SetBloomThreshold);
    using V = Engine::PostProcessVolume;
    BindClass<V>(reg).Base<Engine::Component>().Field("profile", &V::profile);
}

void BindShakeAndBloom(Engine::ScriptRegistry& reg) {
    using S = SC_shakeCamera;
    // isshakeCamera and shakeCamera belong to the class and are shared by all cameras that carry
    // the component; the five fields before them are set per instance. The two names differ only
    // by the leading is, one being a flag to read and the other a function to call.
    BindClass<S>(reg)
        .Base<Engine::Component>()
        .Field("shakeTime", &S::shakeTime)
        .Field("fps", &S::fps)
        .Field("frameTime", &S::frameTime)
        .Field("shakeamp", &S::shakeamp)
        .Field("cam", &S::cam)
        .StaticField("isshakeCamera", &S::isshakeCamera)
        .Static<&S::shakeCamera>("shakeCamera");
    using C = shakecameraControl;
    BindClass<C>(reg)
        .Base<Engine::Component>()
        .Field("time", &C::time)
        .Field("StartTime", &C::StartTime)
        .Field("Time0", &C::Time0)
        .Field("shakeTime", &C::shakeTime)
        .Field("end", &C::end);
    using I = ChangeBloom::ProfileInfo;
    // The empty constructor entry lets a script create a ProfileInfo and then fill in profile and
    // threshold. There is no base, as this is a plain record and not a component.
    BindClass<I>(reg).Constructor<>().Field("profile", &I::profile).Field("threshold", &I::threshold);
    using B = ChangeBloom;
    // The state fields, such as isStay and stayT, are open to scripts along with the three
    // methods. Writing one of them changes only that value and runs none of the methods.
    BindClass<B>(reg)
        .Base<Engine::Component>()
        .Field("postProcessVolume", &B::postProcessVolume)
        .Field("defaultProfile", &B::defaultProfile)
        .Field("profileList", &B::profileList)
        .Field("stayTime", &B::stayTime)
        .Field("stayT", &B::stayT)
        .Field("isStay", &B::isStay)
        .Field("t1", &B::t1)
        .Field("t2", &B::t2)
        .Method<&B::ChangeCameraBloom>("ChangeCameraBloom")
        .Method<&B::ChangeCameraBloom2>("ChangeCameraBloom2")
        .Method<&B::ResetCameraBloom>("ResetCameraBloom");
}

void BindBattle(Engine::ScriptRegistry& reg) {
    // Engine.Material itself is bound with the UI toolkit's graphics.
    BindClass<Engine::Animator>(reg).Base<Engine::Component>();
    using PR = Engine::ParticleSystemRenderer;
    // The base is Engine::Renderer and not Engine::Component, so what is bound for renderers
    // applies to particle renderers too, and only material is added.
    BindClass<PR>(reg).Base<Engine::Renderer>().Field("material", &PR::material);

    using U = UpdateSortingOrder;
    // _baseOrder and _extraOrder are open as raw fields beside the methods. Assigning _extraOrder
    // stores the number without running SetExtraOrder, so a script that wants the method's work
    // has to call it.
    BindClass<U>(reg)
        .Base<Engine::Component>()
        .Field("owner", &U::owner)
        .Field("hasOwner", &U::hasOwner)
        .Field("bg", &U::bg)
        .Field("fx", &U::fx)
        .Field("fg", &U::fg)
        .Field("font", &U::font)
        .Field("skillAnimBg", &U::skillAnimBg)
        .Field("skillAnimSpine", &U::skillAnimSpine)
        .Field("skillAnimSpine2", &U::skillAnimSpine2)
        .Field("skillAnimSpine3", &U::skillAnimSpine3)
        .Field("skillAnimFg", &U::skillAnimFg)
        .Field("_baseOrder", &U::_baseOrder)
        .Field("_extraOrder", &U::_extraOrder)
        .Method<&U::SetOwner>("SetOwner")
        .Method<&U::SetExtraOrder>("SetExtraOrder")
        .Method<&U::GetSortingOrderByType>("GetSortingOrderByType")
        .Method<&U::SetDestroyTime>("SetDestroyTime");
    using H = HPFollow;
    BindClass<H>(reg)
        .Base<Engine::Component>()
        .Field("mCamera", &H::mCamera)
        .Field("character", &H::character)
        .Field("offsetX", &H::offsetX)
        .Field("offsetY", &H::offsetY)
        .Field("isInit", &H::isInit)
        .Method<&H::OnInit>("OnInit");
    // ShowNumber has only static functions and names no base: scripts call them on the class and
    // attach nothing to an object.
    BindClass<ShowNumber>(reg)
        .Static<&ShowNumber::SetNumberEffect>("SetNumberEffect")
        .Static<&ShowNumber::SetBaoJiNumberEffect>("SetBaoJiNumberEffect")
        .Static<&ShowNumber::LoadMat>("LoadMat");
}

// Binds the shader and render texture types first and then the effect classes, with
// PostEffectsBase ahead of Bloom, which names it as its base.
void BindBloom(Engine::ScriptRegistry& reg) {
    using Sh = Engine::Shader;
    BindClass<Sh>(reg).Base<Engine::Object>().Static<&Sh::Find>("Find").Field("isSupported", &Sh::isSupported);
    using RT = Engine::RenderTexture;
    // Width, height and depth are listed without setters, so scripts can read the size of a
    // texture but not assign it. IsCreated is a method and needs the call brackets.
    BindClass<RT>(reg)
        .Base<Engine::Object>()
        .Property<&RT::width>("width")
        .Property<&RT::height>("height")
        .Property<&RT::depth>("depth")
        .Method<&RT::IsCreated>("IsCreated");
    using PE = Effect::PostEffectsBase;
    BindClass<PE>(reg)
        .Base<Engine::Component>()
        .Method<&PE::OnStart>("OnStart")
        .Method<&PE::CheckResources>("CheckResources")
        .Method<&PE::CheckSupport>("CheckSupport")
        .Method<&PE::NotSupported>("NotSupported")
        .Method<&PE::CheckShaderAndCreateMaterial>("CheckShaderAndCreateMaterial");
    using B = Effect::Bloom;
    // The checks listed on PostEffectsBase come through the base and are not repeated here.
    // material and bloomMaterial are two entries: the first is a property without a setter, the
    // second a field that scripts can assign.
    BindClass<B>(reg)
        .Base<PE>()
        .Field("bloomShader", &B::bloomShader)
        .Field("CullingLayer", &B::CullingLayer)
        .Field("bloomMaterial", &B::bloomMaterial)
        .Field("iterations", &B::iterations)
        .Field("blurSpread", &B::blurSpread)
        .Field("downSample", &B::downSample)
        .Field("luminanceThreshold", &B::luminanceThreshold)
        .Field("bloomCameraTargetRenderTexture", &B::bloomCameraTargetRenderTexture)
        .Field("goBloomCamera", &B::goBloomCamera)
        .Field("currBloomCamera", &B::currBloomCamera)
        .Field("currCamera", &B::currCamera)
        .Property<&B::material>("material")
        .Method<&B::CreateBloomCamera>("CreateBloomCamera");
}

}  // namespace

// The order matters within a group, where a base precedes its derived class; no group here uses a
// base that another of the four binds.
void BindWidgetsBattle(Engine::ScriptRegistry& reg) {
    BindPostProcessing(reg);
    BindShakeAndBloom(reg);
    BindBattle(reg);
    BindBloom(reg);
}

}  // namespace Quarn::Script
