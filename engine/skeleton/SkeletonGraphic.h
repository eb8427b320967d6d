#pragma once
// SkeletonGraphic: a skeleton drawn inside a canvas, as a UI graphic of its rect transform. The
// same player as SkeletonAnimation (SkeletonPlayer.h: data, state, pose; one Tick per frame in
// Update on the scaled frame time times its own timeScale), with the bones in the rectangle's
// local space (canvas units).
//
//   auto* skel = go->AddComponent<Engine::SkeletonGraphic>();    // go has a RectTransform
//   skel->SetSkeletonData(data);
//   skel->Initialize(true);
//   skel->animationState().SetAnimation(0, "walk", true);
//
// Templates may name the data (skeletonDataAsset) and a starting animation as for the world
// skeleton: loaded in Awake, released with the component.

#include "engine/content/ComponentDeclare.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class SkeletonGraphic final : public UI::Graphic, public SkeletonPlayer {
public:
    std::string skeletonDataAsset;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    std::string_view PlayerName() const override { return "SkeletonGraphic"; }
};
ENGINE_DECLARE_COMPONENT(SkeletonGraphic);

}  // namespace Engine
