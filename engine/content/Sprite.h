#pragma once
// Sprite: a named rectangle of a texture (pixels, origin at the top left) with a pivot given as
// a fraction of the rectangle, drawn by UI images. border is the frame a sliced image keeps
// unscaled (left, bottom, right, top, in texture pixels); pixelsPerUnit is how many texture pixels
// make one world unit. SpriteArray: every sprite of one sheet, in the order of its index.

#include "engine/content/Texture2D.h"
#include "engine/core/MathTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Sprite : public Object {
public:
    Sprite(std::string name, std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f})
        : Object(std::move(name)), m_Texture(std::move(texture)), m_Rect(rect), m_Pivot(pivot) {}
    // A sprite with no texture yet (built by code, or by tests of the UI).
    Sprite(std::string name, Rect rect, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100, Vector4 border = {})
        : Object(std::move(name)), m_Rect(rect), m_Pivot(pivot), m_PixelsPerUnit(pixelsPerUnit), m_Border(border) {}

    const std::shared_ptr<Texture2D>& texture() const { return m_Texture; }
    Rect rect() const { return m_Rect; }
    Vector2 pivot() const { return m_Pivot; }
    float pixelsPerUnit() const { return m_PixelsPerUnit; }
    Vector4 border() const { return m_Border; }

private:
    std::shared_ptr<Texture2D> m_Texture;
    Rect m_Rect;
    Vector2 m_Pivot;
    float m_PixelsPerUnit = 100;
    Vector4 m_Border;
};

class SpriteArray : public Object {
public:
    explicit SpriteArray(std::string name) : Object(std::move(name)) {}
    std::vector<std::shared_ptr<Sprite>> sprites;

    // The first sprite of that name, or null.
    std::shared_ptr<Sprite> Find(std::string_view name) const {
        for (const auto& s : sprites)
            if (s->name() == name) return s;
        return nullptr;
    }
};

}  // namespace Engine
