#pragma once
// Text2DOutline: a mesh effect for texts drawn by the outline shader "TextEffect/Text2DOutline".
// At creation the graphic gets a material made from that shader (unless its material is already
// the one this component made); a shader the content does not provide is logged once and the
// graphic keeps its material. Then, when the graphic and its material are there ("No Graphic
// Component !", "No Material !" otherwise), uv1 to uv3 are added to its canvas's shader channels
// and the shader parameters are set: "_OutlineColor", "_OutlineWidth", "_OutlineOffset" (the
// shadow offset, z and w 0), "_ShadowOutlineColor", "_ShadowOutlineWidth". Setting a property
// stores it, sets the parameters again and asks the graphic to rebuild. At destruction the
// graphic's material is removed.
//
// At each rebuild, while the effect is active: every triangle of the text is enlarged by
// outlineWidth about the centre of its own bounding box, its uv0 extended to match along its more
// horizontal edge and the other one (an edge of no length extends nothing), and the glyph's uv
// rectangle is written to uv1 (minimum) and uv2 (maximum) of each vertex. With bUseShadow a second
// copy of the text's triangles, enlarged by shadowOutlineWidth, moves by shadowOutlineOffset and
// takes the first colour key of shadowGradient (its alpha alone with bShadowAlphaStand, else
// the vertex's alpha times it / 255 rounded down) and uv3.x = -1; it is drawn first, behind.
// The gradients (the text's with bUseTextGradient, the shadow's with bUseShadowGradient) run from
// time 0 at the top vertex to 1 at the bottom one, replacing rgb and multiplying alpha; a list
// whose vertices all lie at one height is left as it is, with a warning.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Gradient.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Material.h"
#include "engine/ui/UIVertex.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Quarn {

class Text2DOutline : public Engine::UI::BaseMeshEffect {
public:
    static constexpr std::string_view sOutlineShader = "TextEffect/Text2DOutline";

    bool BUseTextGradient() const { return bUseTextGradient; }
    void SetBUseTextGradient(bool v);
    Engine::Gradient& TextGradient() { return textGradient; }
    void SetTextGradient(const Engine::Gradient& v);
    Engine::Color OutlineColor() const { return outlineColor; }
    void SetOutlineColor(Engine::Color v);
    float OutlineWidth() const { return outlineWidth; }
    void SetOutlineWidth(float v);
    bool BUseShadow() const { return bUseShadow; }
    void SetBUseShadow(bool v);
    bool BShadowAlphaStand() const { return bShadowAlphaStand; }
    void SetBShadowAlphaStand(bool v);
    bool BUseShadowGradient() const { return bUseShadowGradient; }
    void SetBUseShadowGradient(bool v);
    Engine::Gradient& ShadowGradient() { return shadowGradient; }
    void SetShadowGradient(const Engine::Gradient& v);
    Engine::Color ShadowOutlineColor() const { return shadowOutlineColor; }
    void SetShadowOutlineColor(Engine::Color v);
    Engine::Vector2 ShadowOutlineOffset() const { return shadowOutlineOffset; }
    void SetShadowOutlineOffset(Engine::Vector2 v);
    float ShadowOutlineWidth() const { return shadowOutlineWidth; }
    void SetShadowOutlineWidth(float v);

    // Key i of the text gradient takes colors[i mod n], keeping its time; an empty list is logged.
    void ModifyColorKeys(const std::vector<Engine::Color>& colors);
    void ModifyMesh(Engine::UI::VertexHelper& vh) override;

    // Editor-set values (the properties above read and write them).
    bool bUseTextGradient = false;
    Engine::Gradient textGradient;
    Engine::Color outlineColor = Engine::Color::white();
    float outlineWidth = 0;
    bool bUseShadow = false;
    bool bShadowAlphaStand = false;
    bool bUseShadowGradient = false;
    Engine::Gradient shadowGradient;
    Engine::Color shadowOutlineColor = Engine::Color::white();
    Engine::Vector2 shadowOutlineOffset{};
    float shadowOutlineWidth = 0;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool Check() const;
    void SetShaderParams() const;
    void Refresh();
    void Shadow(std::vector<Engine::UI::UIVertex>& list, Engine::Color32 c) const;

    int32_t iMatHash = 0;
    std::shared_ptr<Engine::Material> m_Made;
    std::vector<Engine::UI::UIVertex> m_Text, m_Shadow;  // kept so rebuilds stop allocating
};

ENGINE_DECLARE_COMPONENT(Text2DOutline);

}  // namespace Quarn
