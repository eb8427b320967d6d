#include "engine/ui/Image.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

ENGINE_COMPONENT(Image, ENGINE_BASE(Graphic), ::Engine::MakeField<ThisType>("sprite", &ThisType::spriteAddress),
                 ENGINE_PROPERTY("type", type, SetType), ENGINE_PROPERTY("fillMethod", fillMethod, SetFillMethod),
                 ENGINE_PROPERTY("fillOrigin", fillOrigin, SetFillOrigin),
                 ENGINE_PROPERTY("fillAmount", fillAmount, SetFillAmount),
                 ENGINE_PROPERTY("fillClockwise", fillClockwise, SetFillClockwise),
                 ENGINE_PROPERTY("fillCenter", fillCenter, SetFillCenter),
                 ENGINE_PROPERTY("preserveAspect", preserveAspect, SetPreserveAspect),
                 ENGINE_PROPERTY("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier, SetPixelsPerUnitMultiplier));

void Image::SetFillAmount(float v) {
    // clamp would let NaN through, so it is caught first.
    m_FillAmount = std::isnan(v) ? 0 : std::clamp(v, 0.0f, 1.0f);
}

void Image::SetPixelsPerUnitMultiplier(float v) {
    m_PixelsPerUnitMultiplier = std::isnan(v) ? 1 : std::max(v, 0.01f);
}

bool Image::hasBorder() const {
    if (!m_Sprite) return false;
    Vector4 b = m_Sprite->border();
    return b.x != 0 || b.y != 0 || b.z != 0 || b.w != 0;
}

float Image::pixelsPerUnit() const {
    float spritePpu = m_Sprite && m_Sprite->pixelsPerUnit() > 0 ? m_Sprite->pixelsPerUnit() : 100;
    float referencePpu = 100;
    if (const Canvas* c = canvas()) {
        if (auto* scaler = c->rootCanvas()->GetComponent<CanvasScaler>())
            referencePpu = scaler->referencePixelsPerUnit();
    }
    // A sprite at 200 with a reference of 100 gives 2, so 64 sprite pixels become 32 canvas units.
    return spritePpu / referencePpu * m_PixelsPerUnitMultiplier;
}

void Image::SetNativeSize() {
    auto* rt = rectTransform();
    if (!m_Sprite || !rt) return;
    float ppu = pixelsPerUnit();
    Rect r = m_Sprite->rect();
    // With the anchors together, the size delta is the size itself.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({r.width / ppu, r.height / ppu});
}

Rect Image::filledRect() const {
    auto* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    if (m_Type != Type::Filled) return r;
    if (m_FillMethod == FillMethod::Horizontal) {
        float w = r.width * m_FillAmount;
        // Origin 1 keeps the far edge fixed: x 0, width 100 and amount 0.25 give x 75, width 25.
        return Rect(m_FillOrigin == 1 ? r.xMax() - w : r.x, r.y, w, r.height);
    }
    if (m_FillMethod == FillMethod::Vertical) {
        float h = r.height * m_FillAmount;
        return Rect(r.x, m_FillOrigin == 1 ? r.yMax() - h : r.y, r.width, h);
    }
    return r;
}

}  // namespace Engine::UI
