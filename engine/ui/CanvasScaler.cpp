/*
 * Computes how many screen pixels one canvas unit covers. The member ComputeScaleFactor() picks a
 * rule by scale mode and, for screen-size scaling, hands the live screen size and the stored
 * settings to the static overload, which reads no state of its own. A size or factor that is not
 * positive falls back to 1.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/content/ComponentRegistry.h"

#include "engine/core/Screen.h"

#include <algorithm>
#include <cmath>

namespace Engine {

ENGINE_COMPONENT(CanvasScaler, ENGINE_PROPERTY("uiScaleMode", uiScaleMode, SetUiScaleMode),
                 ENGINE_PROPERTY("referenceResolution", referenceResolution, SetReferenceResolution),
                 ENGINE_PROPERTY("screenMatchMode", screenMatchMode, SetScreenMatchMode),
                 ENGINE_PROPERTY("matchWidthOrHeight", matchWidthOrHeight, SetMatchWidthOrHeight),
                 ENGINE_PROPERTY("scaleFactor", scaleFactor, SetScaleFactor),
                 ENGINE_PROPERTY("referencePixelsPerUnit", referencePixelsPerUnit, SetReferencePixelsPerUnit),
                 ENGINE_PROPERTY("physicalUnit", physicalUnit, SetPhysicalUnit),
                 ENGINE_PROPERTY("fallbackScreenDPI", fallbackScreenDPI, SetFallbackScreenDPI));

void CanvasScaler::SetMatchWidthOrHeight(float v) {
    // NaN becomes 0, which means matching by width.
    m_MatchWidthOrHeight = std::isnan(v) ? 0 : std::clamp(v, 0.0f, 1.0f);
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen, Vector2 reference, ScreenMatchMode mode, float match) {
    // Written as negated comparisons so that NaN is caught as well as zero and negatives, before
    // the divisions and logarithms below.
    if (!(reference.x > 0) || !(reference.y > 0) || !(screen.x > 0) || !(screen.y > 0)) return 1;
    float sx = screen.x / reference.x;
    float sy = screen.y / reference.y;
    switch (mode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            float t = std::clamp(match, 0.0f, 1.0f);
            // Blending logarithms treats doubling and halving evenly: factors 2 and 0.5 at t 0.5
            // give 2^0 = 1, where a plain average gives 1.25.
            float logWeighted = std::log2(sx) + (std::log2(sy) - std::log2(sx)) * t;
            return std::pow(2.0f, logWeighted);
        }
        case ScreenMatchMode::Expand:
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
    }
    return 1;
}

float CanvasScaler::ComputeScaleFactor() const {
    switch (m_UiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            return m_ScaleFactor > 0 ? m_ScaleFactor : 1;
        case ScaleMode::ScaleWithScreenSize:
            return ComputeScaleFactor(
                Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())),
                m_ReferenceResolution, m_ScreenMatchMode, m_MatchWidthOrHeight);
        case ScaleMode::ConstantPhysicalSize: {
            float dpi = Screen::dpi() > 0 ? Screen::dpi() : m_FallbackScreenDPI;
            // unitDpi is the number of units in an inch, so dpi / unitDpi is pixels per unit: 96
            // dpi with points gives 96 / 72, about 1.33.
            float unitDpi = 72;
            switch (m_PhysicalUnit) {
                case Unit::Centimeters:
                    unitDpi = 2.54f;
                    break;
                case Unit::Millimeters:
                    unitDpi = 25.4f;
                    break;
                case Unit::Inches:
                    unitDpi = 1;
                    break;
                case Unit::Points:
                    unitDpi = 72;
                    break;
                case Unit::Picas:
                    unitDpi = 6;
                    break;
            }
            float f = dpi / unitDpi;
            // Catches a fallback dpi that is zero or negative, as its setter takes any value.
            return f > 0 ? f : 1;
        }
    }
    return 1;
}

}  // namespace Engine
