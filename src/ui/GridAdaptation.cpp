/*
 * Turns the width of one node into a column count and spacing for a grid on another object. Awake
 * finds the grid and Start does the rest: measure, rebuild, correct the width, ask FitGridColumns,
 * write the answer back and rebuild again. The callback comes last, so it sees the final layout.
 */
#include "src/ui/GridAdaptation.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/ScriptErrorLog.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/GridColumns.h"
#include "src/ui/UISlots.h"

#include <fmt/format.h>

namespace Quarn {

ENGINE_COMPONENT(GridAdaptation, ENGINE_FIELD(WidthNode), ENGINE_FIELD(minSpaceX), ENGINE_FIELD(useScale));

void GridAdaptation::Awake() {
    m_GridLayoutGroup = Engine::Ref<Engine::UI::GridLayoutGroup>(GetComponent<Engine::UI::GridLayoutGroup>());
}

void GridAdaptation::Start() {
    Engine::UI::GridLayoutGroup* grid = m_GridLayoutGroup.Get();
    Engine::GameObject* node = WidthNode.Get();
    if (!grid || !node) return;
    const float c = grid->cellSize.x;
    auto* rect = dynamic_cast<Engine::RectTransform*>(node->transform());
    // This return, like the one for a missing grid or node, also skips the callback and leaves
    // hasPlayOnce false.
    if (!rect) {
        Engine::Console::Error("GridAdaptation on \"{}\": WidthNode \"{}\" has no RectTransform; the grid stays",
                               gameObject()->name(), node->name());
        return;
    }
    float A = rect->rect().width;  // as it was before the rebuild
    Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    if (useScale) {
        const float ratio = UserInterface.MinScaleRatio > 0 ? UserInterface.MinScaleRatio : 1;
        A /= ratio;
    }
    // The left padding stands for both sides; the right one is not read. A width of 640 with ratio
    // 2 and left padding 10 gives 640 / 2 - 20 = 300.
    A -= 2 * static_cast<float>(grid->padding.left);
    if (auto fit = FitGridColumns(A, c, minSpaceX)) {
        grid->constraintCount = fit->count;
        grid->spacing.x = fit->spacing;
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    } else {
        Engine::Console::Warning(
            "GridAdaptation on \"{}\": cells {} wide fit fewer than three times in {}; the grid keeps {} columns",
            gameObject()->name(), c, A, grid->constraintCount);
    }
    if (hasPlayOnce) return;
    // The flag is set before the callback runs and even when there is none.
    hasPlayOnce = true;
    if (baseAction)
        Engine::GuardScript([this] { return fmt::format("GridAdaptation on \"{}\": its complete callback", name()); },
                            [this] { baseAction(); });
}

}  // namespace Quarn
