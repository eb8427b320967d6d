#pragma once
// GUI: the immediate-mode GUI pass. Components subscribe an OnGUI action bound to their life;
// once a frame (frame step 8) the pass runs every action whose owner is enabled on an active
// object, in subscription order, and each Label call inside it is recorded. The headless engine
// draws nothing: LastPass() holds the labels of the last pass, readable by tests and tools.
// Rectangles are in screen pixels from the top-left corner. An action that raises is logged and
// the pass goes on.

#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Component;
}

namespace Engine::UI {

struct GUIStyle {
    int fontSize = 0;   // 0: the default size
    int alignment = 0;  // a TextAnchor value (0 upper left, 2 upper right, ...)
    Color textColor = Color::white();
    bool background = false;
};

struct GUILabelCall {
    Rect position;
    std::string text;
    GUIStyle style;
};

class GUI {
public:
    static void Label(Rect position, std::string text, const GUIStyle& style);

    static void Subscribe(Ref<Component> owner, std::function<void()> onGui);
    static const std::vector<GUILabelCall>& LastPass();
    // Runs the pass now (the frame does it in step 8).
    static void RunPass();
};

}  // namespace Engine::UI
