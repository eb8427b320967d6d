#pragma once
// CanvasScaler: the scale factor of its object's root canvas.
//   ConstantPixelSize      scaleFactor
//   ScaleWithScreenSize    from the screen size against referenceResolution:
//       MatchWidthOrHeight  2 ^ lerp(log2(W / refW), log2(H / refH), matchWidthOrHeight)
//       Expand              min(W / refW, H / refH)
//       Shrink              max(W / refW, H / refH)
//   ConstantPhysicalSize   screen dpi (fallbackScreenDPI when unknown) / the dpi of physicalUnit
// Computed when read, so a change of screen or settings shows at once.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace Engine {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
    enum class Unit { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };

    ScaleMode uiScaleMode() const { return m_UiScaleMode; }
    void SetUiScaleMode(ScaleMode m) { m_UiScaleMode = m; }
    Vector2 referenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(Vector2 r) { m_ReferenceResolution = r; }
    ScreenMatchMode screenMatchMode() const { return m_ScreenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode m) { m_ScreenMatchMode = m; }
    float matchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    void SetMatchWidthOrHeight(float v);  // clamped to 0..1
    float scaleFactor() const { return m_ScaleFactor; }
    void SetScaleFactor(float f) { m_ScaleFactor = f; }
    float referencePixelsPerUnit() const { return m_ReferencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float v) { m_ReferencePixelsPerUnit = v; }
    Unit physicalUnit() const { return m_PhysicalUnit; }
    void SetPhysicalUnit(Unit u) { m_PhysicalUnit = u; }
    float fallbackScreenDPI() const { return m_FallbackScreenDPI; }
    void SetFallbackScreenDPI(float v) { m_FallbackScreenDPI = v; }

    // The factor the canvas uses now.
    float ComputeScaleFactor() const;
    static float ComputeScaleFactor(Vector2 screen, Vector2 reference, ScreenMatchMode mode, float match);

private:
    ScaleMode m_UiScaleMode = ScaleMode::ConstantPixelSize;
    Vector2 m_ReferenceResolution{800, 600};
    ScreenMatchMode m_ScreenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_MatchWidthOrHeight = 0;
    float m_ScaleFactor = 1;
    float m_ReferencePixelsPerUnit = 100;
    Unit m_PhysicalUnit = Unit::Points;
    float m_FallbackScreenDPI = 96;
};
ENGINE_DECLARE_COMPONENT(CanvasScaler);

}  // namespace Engine
