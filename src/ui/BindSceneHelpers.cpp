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
        .Method<&RSO::RefreshAllOrder>("RefreshAllOrder")
        .Method<&RSO::SetSortingLayerName>("SetSortingLayerName")
        .Method<&RSO::SetSelfSortingLayerName>("SetSelfSortingLayerName")
        .Method<&RSO::SetPSSpeed>("SetPSSpeed");

    using C2 = Extension::Camera2D;
    BindClass<C2>(reg)
        .Constructor<>()
        .Method<&C2::SetCamera>("SetCamera")
        .Method<&C2::RemoveCamera>("RemoveCamera")
        .Method<&C2::SetFocusTarget>("SetFocusTarget")
        .Method<&C2::Shake>("Shake")
        .Method<&C2::TweenToScale>("TweenToScale")
        .Method<&C2::SetSize>("SetSize")
        .Method<&C2::SetPosition>("SetPosition");

    using DH = Extension::DetectionHelper;
    BindClass<DH>(reg)
        .Constructor<>()
        .Method<&DH::RotateRound>("RotateRound")
        .Method<&DH::SectorCollision>("SectorCollision")
        .Static<&DH::IsSectorDiskIntersect>("IsSectorDiskIntersect")
        .Static<&DH::SegmentPointSqrDistance>("SegmentPointSqrDistance")
        .Method<&DH::RectCollision>("RectCollision")
        .Method<&DH::IsPointInsideCircle>("IsPointInsideCircle");

    BindClass<Extension::TweenHelper>(reg)
        .Static<&Extension::TweenHelper::DoTimeScale>("DoTimeScale")
        .Static<&Extension::TweenHelper::DoColor>("DoColor");

    using GH = Extension::GameObjectHelper;
    BindClass<GH>(reg)
        .Constructor<>()
        .Method<&GH::ChangeLayer>("ChangeLayer")
        .Method<&GH::CreateSprite>("CreateSprite");
}

}  // namespace Quarn::Script
