/*
 * Sets a grid layout's spacing once, at Start, from the difference between the reference and the
 * actual width-to-height ratio, so a later change of screen size is not followed.
 */
#include "src/widgets/UIGrid.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "src/ui/QuarnUIManager.h"
#include "src/ui/UISlots.h"

namespace Quarn {

ENGINE_COMPONENT(UIGrid);

void UIGrid::Awake() {
    m_GridLayoutGroup = Engine::Ref<Engine::UI::GridLayoutGroup>(GetComponent<Engine::UI::GridLayoutGroup>());
}

void UIGrid::Start() {
    auto* grid = m_GridLayoutGroup.Get();
    if (!grid) {
        Engine::Console::Error("UIGrid \"{}\": no grid layout on the object", name());
        return;
    }
    const QuarnUIManager* ui = UserInterface.UI.get();
    const float standardWidth = static_cast<float>(ui ? ui->StandardWidth : 1080);
    const float standardHeight = static_cast<float>(ui ? ui->StandardHeight : 1920);
    m_StandardScreen = standardWidth / standardHeight;
    m_CurrScreen = static_cast<float>(Engine::Screen::width()) / static_cast<float>(Engine::Screen::height());
    // Positive on a screen narrower in proportion than the reference. Against 1080 by 1920
    // (0.5625), a 1080 by 2400 screen (0.45) gives 0.1125, hence a spacing of 33.75 by 112.5.
    const float d = m_StandardScreen - m_CurrScreen;
    if (d > 0) {
        grid->spacing = {d * 300, d * 1000};
        grid->constraintCount = 4;
    } else {
        // Here d is 0 or negative, so the vertical spacing is too, and constraintCount keeps its
        // value.
        grid->spacing = {-0.78f, d * 100};
    }
}

}  // namespace Quarn
