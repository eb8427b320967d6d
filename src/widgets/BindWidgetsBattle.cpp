#include "src/widgets/BindWidgetsBattle.h"

#include "engine/core/Random.h"
#include "engine/ui/PostProcessProfile.h"
#include "src/base/ScriptNames.h"
#include "src/widgets/ChangeBloom.h"
#include "src/widgets/SC_shakeCamera.h"
#include "src/widgets/shakecameraControl.h"

namespace Quarn::Script {

// clang-format off
template <> inline constexpr std::string_view ScriptName<Engine::Random> = "Engine.Random";
template <> inline constexpr std::string_view ScriptName<Engine::PostProcessProfile> = "Engine.PostProcessProfile";
template <> inline constexpr std::string_view ScriptName<Engine::PostProcessVolume> = "Engine.PostProcessVolume";
template <> inline constexpr std::string_view ScriptName<SC_shakeCamera> = "Quarn.SC_shakeCamera";
template <> inline constexpr std::string_view ScriptName<shakecameraControl> = "Quarn.shakecameraControl";
template <> inline constexpr std::string_view ScriptName<ChangeBloom::ProfileInfo> = "Quarn.ChangeBloom.ProfileInfo";
template <> inline constexpr std::string_view ScriptName<ChangeBloom> = "Quarn.ChangeBloom";
// clang-format on

namespace {

void BindPostProcessing(Engine::ScriptRegistry& reg) {
    BindClass<Engine::Random>(reg)
        .Static("InitState", &Engine::Random::InitState)
        .Static("Range", &Engine::Random::Range)
        .StaticProperty("value", &Engine::Random::value);
    using P = Engine::PostProcessProfile;
    BindClass<P>(reg).Base<Engine::Object>().Property("bloomThreshold", &P::bloomThreshold, &P::SetBloomThreshold);
    using V = Engine::PostProcessVolume;
    BindClass<V>(reg).Base<Engine::Component>().Field("profile", &V::profile);
}

void BindShakeAndBloom(Engine::ScriptRegistry& reg) {
    using S = SC_shakeCamera;
    BindClass<S>(reg)
        .Base<Engine::Component>()
        .Field("shakeTime", &S::shakeTime)
        .Field("fps", &S::fps)
        .Field("frameTime", &S::frameTime)
        .Field("shakeamp", &S::shakeamp)
        .Field("cam", &S::cam)
        .StaticField("isshakeCamera", &S::isshakeCamera)
        .Static("shakeCamera", &S::shakeCamera);
    using C = shakecameraControl;
    BindClass<C>(reg)
        .Base<Engine::Component>()
        .Field("time", &C::time)
        .Field("StartTime", &C::StartTime)
        .Field("Time0", &C::Time0)
        .Field("shakeTime", &C::shakeTime)
        .Field("end", &C::end);
    using I = ChangeBloom::ProfileInfo;
    BindClass<I>(reg).Constructor<>().Field("profile", &I::profile).Field("threshold", &I::threshold);
    using B = ChangeBloom;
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
        .Method("ChangeCameraBloom", &B::ChangeCameraBloom)
        .Method("ChangeCameraBloom2", &B::ChangeCameraBloom2)
        .Method("ResetCameraBloom", &B::ResetCameraBloom);
}

}  // namespace

void BindWidgetsBattle(Engine::ScriptRegistry& reg) {
    BindPostProcessing(reg);
    BindShakeAndBloom(reg);
}

}  // namespace Quarn::Script
