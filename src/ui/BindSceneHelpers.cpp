#include "src/ui/BindSceneHelpers.h"

#include "engine/script/ScriptConvert.h"
#include "src/base/ScriptNames.h"
#include "src/ui/Camera2D.h"
#include "src/ui/DetectionHelper.h"
#include "src/ui/GameObjectHelper.h"
#include "src/ui/RenderSortingOrder.h"
#include "src/ui/TweenHelper.h"

namespace Quarn::Script {

// clang-format off
template <> inline constexpr std::string_view ScriptName<Extension::RenderSortingOrder> = "Quarn.Extension.RenderSortingOrder";
template <> inline constexpr std::string_view ScriptName<Extension::Camera2D> = "Quarn.Extension.Camera2D";
template <> inline constexpr std::string_view ScriptName<Extension::DetectionHelper> = "Quarn.Extension.DetectionHelper";
template <> inline constexpr std::string_view ScriptName<Extension::TweenHelper> = "Quarn.Extension.TweenHelper";
template <> inline constexpr std::string_view ScriptName<Extension::GameObjectHelper> = "Quarn.Extension.GameObjectHelper";
// clang-format on

void BindSceneHelpers(Engine::ScriptRegistry& reg) {
    using RSO = Extension::RenderSortingOrder;
    BindClass<RSO>(reg)
        .Constructor<Engine::GameObject*>()
        .Field("gameObject", &RSO::gameObject)
        .Field("baseOrder", &RSO::baseOrder)
        .Field("orderDelta", &RSO::orderDelta)
        .Field("sortingLayerName", &RSO::sortingLayerName)
        .Method("RefreshAllOrder", &RSO::RefreshAllOrder)
        .Method("SetSortingLayerName", &RSO::SetSortingLayerName)
        .Method("SetSelfSortingLayerName", &RSO::SetSelfSortingLayerName)
        .Method("SetPSSpeed", &RSO::SetPSSpeed);

    using C2 = Extension::Camera2D;
    BindClass<C2>(reg)
        .Constructor<>()
        .Method("SetCamera", &C2::SetCamera)
        .Method("RemoveCamera", &C2::RemoveCamera)
        .Method("SetFocusTarget", &C2::SetFocusTarget)
        .Method("Shake", &C2::Shake)
        .Method("TweenToScale", &C2::TweenToScale)
        .Method("SetSize", &C2::SetSize)
        .Method("SetPosition", &C2::SetPosition);

    using DH = Extension::DetectionHelper;
    BindClass<DH>(reg)
        .Constructor<>()
        .Method("RotateRound", &DH::RotateRound)
        .Method("SectorCollision", &DH::SectorCollision)
        .Static("IsSectorDiskIntersect", &DH::IsSectorDiskIntersect)
        .Static("SegmentPointSqrDistance", &DH::SegmentPointSqrDistance)
        .Method("RectCollision", &DH::RectCollision)
        .Method("IsPointInsideCircle", &DH::IsPointInsideCircle);

    BindClass<Extension::TweenHelper>(reg)
        .Static("DoTimeScale", &Extension::TweenHelper::DoTimeScale)
        .Static("DoColor", &Extension::TweenHelper::DoColor);

    using GH = Extension::GameObjectHelper;
    BindClass<GH>(reg)
        .Constructor<>()
        .Method("ChangeLayer", &GH::ChangeLayer)
        .Method("CreateSprite", &GH::CreateSprite);
}

}  // namespace Quarn::Script
