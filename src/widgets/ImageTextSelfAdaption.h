#pragma once
// ImageTextSelfAdaption: keeps an icon (m_aImage, or instead an object with a layout,
// m_aGameObject) beside a text of changing width, so that the pair stays centred. At start it
// takes the icon's rectangle (pivot x taken as 0.5 for an image, the object's own otherwise) and
// its width, keeps the frame time, and lays the pair out.
//
// Refresh lays out again once started (rebuilding m_aGameObject's layout first). With an icon it
// does nothing while the text's and the icon's widths are those of the last layout; otherwise,
// keeping their y: on the right (IsOnRight) with pivot 0.5 the icon goes to x = text width / 2 and
// the text to -icon width / 2; on the right with pivot 0 to text width / 4 and -icon width / 2; on
// the left with pivot 0.5 to -text width / 2 and icon width / 2; on the left with pivot 1 to
// -text width / 4 and icon width / 2; any other pivot moves nothing. Without an icon
// (SetImageState(false)) the text goes to x = 0. The widths are those of the rectangles.
//
// SetData(sprite, value) shows the sprite and the value (the invariant culture's default text)
// and lays out a frame time later, once the layout pass has sized the text. RefreshRect rebuilds
// the icon's layout at once.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <memory>

namespace Engine {
class Sprite;
}

namespace Quarn {

class ImageTextSelfAdaption : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Image> m_aImage;
    Engine::Ref<Engine::GameObject> m_aGameObject;
    Engine::Ref<Engine::UI::Text> m_aText;
    bool IsOnRight = false;

    void Refresh();
    void SetData(std::shared_ptr<Engine::Sprite> sprite, float value);
    void SetImageState(bool state) { hasImage = state; }
    void RefreshRect();

protected:
    void Start() override;

private:
    bool hasImage = true;
    Engine::Ref<Engine::RectTransform> ImageRectTransform;
    float curPivotX = 0;
    float m_aImageWidth = 0;
    float m_aTextWidth = 0;
    float time = 0;
    bool hasStart = false;
};
ENGINE_DECLARE_COMPONENT(ImageTextSelfAdaption);

}  // namespace Quarn
