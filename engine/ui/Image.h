#pragma once
// Image: a Graphic that draws a sprite (or a flat colour without one).
//   Simple  the sprite stretched over the rectangle (preserveAspect fits it inside instead)
//   Sliced  the sprite's border kept at its size, the middle stretched (fillCenter)
//   Tiled   the middle repeated
//   Filled  only fillAmount (0..1) of the rectangle drawn, along fillMethod from fillOrigin
// SetNativeSize makes the rectangle the sprite's size in canvas units: its pixel size times
// the canvas scaler's reference pixels per unit over the sprite's pixels per unit (the same
// when both are 100), divided by pixelsPerUnitMultiplier.
//
// Files name the sprite by its address ("sprite"); whoever instantiates the template with the
// content catalog loads it and calls SetSprite. The image itself never loads anything.

#include "engine/content/AssetRef.h"
#include "engine/content/ComponentDeclare.h"
#include "engine/content/Sprite.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace Engine::UI {

class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // Fill origins: Horizontal 0 left / 1 right; Vertical 0 bottom / 1 top; radial 0..3 from
    // the bottom (or bottom-left) corner round clockwise.

    const std::shared_ptr<Sprite>& sprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_Sprite = std::move(sprite); }
    Type type() const { return m_Type; }
    void SetType(Type t) { m_Type = t; }
    FillMethod fillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod m) { m_FillMethod = m; }
    int fillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int o) { m_FillOrigin = o; }
    float fillAmount() const { return m_FillAmount; }
    void SetFillAmount(float v);  // clamped to 0..1; NaN is 0
    bool fillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool v) { m_FillClockwise = v; }
    bool fillCenter() const { return m_FillCenter; }
    void SetFillCenter(bool v) { m_FillCenter = v; }
    bool preserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool v) { m_PreserveAspect = v; }
    float pixelsPerUnitMultiplier() const { return m_PixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float v);  // at least 0.01

    bool hasBorder() const;
    // Canvas units per sprite pixel (see the header comment).
    float pixelsPerUnit() const;

    void SetNativeSize() override;

    // The part of the local rectangle that Filled draws for the horizontal and vertical
    // methods (the whole rectangle for the others and the other types).
    Rect filledRect() const;

    AssetRef spriteAddress;  // the file's "sprite"

private:
    std::shared_ptr<Sprite> m_Sprite;
    Type m_Type = Type::Simple;
    FillMethod m_FillMethod = FillMethod::Radial360;
    int m_FillOrigin = 0;
    float m_FillAmount = 1;
    bool m_FillClockwise = true;
    bool m_FillCenter = true;
    bool m_PreserveAspect = false;
    float m_PixelsPerUnitMultiplier = 1;
};

ENGINE_DECLARE_COMPONENT(Image);

}  // namespace Engine::UI
