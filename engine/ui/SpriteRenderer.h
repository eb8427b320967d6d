#pragma once
// SpriteRenderer: draws a sprite in the world (outside any canvas), tinted by color, sorted as
// every Renderer. Like an image it never loads anything: whoever loads the sprite sets it.

#include "engine/content/ComponentDeclare.h"
#include "engine/content/Sprite.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/Renderer.h"

#include <memory>

namespace Engine {

class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<Sprite>& sprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_Sprite = std::move(sprite); }
    Color color{1, 1, 1, 1};

private:
    std::shared_ptr<Sprite> m_Sprite;
};

ENGINE_DECLARE_COMPONENT(SpriteRenderer);

}  // namespace Engine
