#pragma once
// FriendShipContent: scales a block of UI to the screen's shape, once. SetArea (also run at
// start) measures the UI root ("GameEntry/UI/UIRoot"): on a root of 16:9 or taller (height over
// width at least 1.7777778, in single precision) the factor is rootHeight / 1920, else
// rootWidth / 1080; the object's local x and y scale are multiplied by it (z stays). Later calls do
// nothing. Without a root it logs and tries again at the next call.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Quarn {

class FriendShipContent : public Engine::Component {
public:
    float rootHeight = 1920;
    float rootWidth = 1080;

    void SetArea();

protected:
    void Start() override { SetArea(); }

private:
    bool isInit = false;
    Engine::Ref<Engine::RectTransform> rootRect;
};

ENGINE_DECLARE_COMPONENT(FriendShipContent);

}  // namespace Quarn
