#pragma once
// Sprite: a rectangle of a texture drawn by images. rect and border are in texture pixels
// (border: left, bottom, right, top, the frame kept unscaled by sliced images); pivot is in
// pixels from the rect's lower-left corner; pixelsPerUnit is how many texture pixels make one
// world unit. The texture is whatever object the content catalog loaded it as.

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>

namespace Engine {

class Sprite : public Object {
public:
    Sprite() = default;
    Sprite(std::string name, Rect rect, Vector2 pivot = {}, float pixelsPerUnit = 100, Vector4 border = {})
        : Object(std::move(name)), m_Rect(rect), m_Pivot(pivot), m_PixelsPerUnit(pixelsPerUnit), m_Border(border) {}

    Rect rect() const { return m_Rect; }
    Vector2 pivot() const { return m_Pivot; }
    float pixelsPerUnit() const { return m_PixelsPerUnit; }
    Vector4 border() const { return m_Border; }
    const std::shared_ptr<Object>& texture() const { return m_Texture; }
    void SetTexture(std::shared_ptr<Object> texture) { m_Texture = std::move(texture); }

private:
    Rect m_Rect;
    Vector2 m_Pivot;
    float m_PixelsPerUnit = 100;
    Vector4 m_Border;
    std::shared_ptr<Object> m_Texture;
};

}  // namespace Engine
