/*
 * Positions an icon and a text side by side from their measured widths. Start picks the icon's
 * rectangle and pivot and makes the first layout; Refresh repeats it when a width has changed.
 * SetData changes the contents and leaves the layout to a delayed routine, because the new text
 * has not been sized yet.
 */
#include "src/widgets/ImageTextSelfAdaption.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/LayoutRebuilder.h"

#include <string>

namespace Quarn {

ENGINE_COMPONENT(ImageTextSelfAdaption, ENGINE_FIELD(m_aImage), ENGINE_FIELD(m_aGameObject), ENGINE_FIELD(m_aText),
                 ENGINE_FIELD(IsOnRight));

namespace {

Engine::RectTransform* RectOf(Engine::Component* c) {
    return c ? dynamic_cast<Engine::RectTransform*>(c->transform()) : nullptr;
}

// Holds a Ref rather than a raw pointer, since the component may be destroyed during the wait; the
// refresh is then skipped.
Engine::Routine RefreshAfter(Engine::Ref<ImageTextSelfAdaption> self, float seconds) {
    co_await Engine::WaitForSeconds{seconds};
    if (ImageTextSelfAdaption* a = self.Get()) a->Refresh();
}

}  // namespace

void ImageTextSelfAdaption::Start() {
    time = Engine::Time::deltaTime();
    if (m_aImage) {
        ImageRectTransform = Engine::Ref<Engine::RectTransform>(RectOf(m_aImage.Get()));
        curPivotX = 0.5f;
    } else if (m_aGameObject) {
        ImageRectTransform =
            Engine::Ref<Engine::RectTransform>(dynamic_cast<Engine::RectTransform*>(m_aGameObject->transform()));
        if (ImageRectTransform) curPivotX = ImageRectTransform->pivot().x;
    }
    // m_aTextWidth is still 0 here, so the Refresh below lays out whenever the text has a width,
    // although the icon's width is already recorded.
    m_aImageWidth = ImageRectTransform ? ImageRectTransform->rect().width : 0;
    hasStart = true;
    Refresh();
}

void ImageTextSelfAdaption::Refresh() {
    // Before Start there is no icon rectangle or pivot to work with; an early call is dropped and
    // Start makes the layout itself.
    if (!hasStart) return;
    if (m_aGameObject && ImageRectTransform)
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(ImageRectTransform.Get());
    Engine::RectTransform* text = RectOf(m_aText.Get());
    if (!text) return;
    if (!hasImage) {
        // Forgetting the icon's width makes the next Refresh with an icon see a change and move
        // the text back beside it, even if neither width has changed.
        m_aImageWidth = 0;
        text->SetAnchoredPosition({0, text->anchoredPosition().y});
        return;
    }
    Engine::RectTransform* icon = ImageRectTransform.Get();
    if (!icon) return;
    const float textWidth = text->rect().width;
    const float iconWidth = icon->rect().width;
    if (textWidth == m_aTextWidth && iconWidth == m_aImageWidth) return;
    m_aTextWidth = textWidth;
    m_aImageWidth = iconWidth;
    float iconX = 0, textX = 0;
    // The pivots are compared exactly, so a value such as 0.49 matches no case and both rectangles
    // stay put.
    if (IsOnRight && curPivotX == 0.5f) {
        iconX = 0.5f * textWidth;
        textX = -0.5f * iconWidth;
    } else if (IsOnRight && curPivotX == 0) {
        iconX = 0.25f * textWidth;
        textX = -0.5f * iconWidth;
    } else if (!IsOnRight && curPivotX == 0.5f) {
        // With a text 100 wide and an icon 20 wide, the icon goes to -50 and the text to 10. If
        // both pivots are 0.5 and share an anchor point, the icon covers -60 to -40 and the text
        // -40 to 60, so the pair is centred on 0.
        iconX = -0.5f * textWidth;
        textX = 0.5f * iconWidth;
    } else if (!IsOnRight && curPivotX == 1) {
        iconX = -0.25f * textWidth;
        textX = 0.5f * iconWidth;
    } else {
        return;
    }
    icon->SetAnchoredPosition({iconX, icon->anchoredPosition().y});
    text->SetAnchoredPosition({textX, text->anchoredPosition().y});
}

void ImageTextSelfAdaption::SetData(std::shared_ptr<Engine::Sprite> sprite, float value) {
    if (m_aImage) m_aImage->SetSprite(std::move(sprite));
    if (m_aText) m_aText->SetText(Engine::Text::FormatNumber(value, {}));
    // time is the frame time taken in Start; before Start it is 0.
    StartRoutine(RefreshAfter(Engine::Ref<ImageTextSelfAdaption>(this), time));
}

void ImageTextSelfAdaption::RefreshRect() {
    if (hasStart && ImageRectTransform)
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(ImageRectTransform.Get());
}

}  // namespace Quarn
