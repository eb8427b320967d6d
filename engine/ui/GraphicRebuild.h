#pragma once
// GraphicRebuild: the once-a-frame rebuild of graphic meshes (see Graphic.h). Enabled graphics
// are tracked from their OnEnable; the phase runs in frame step 8 and drops graphics that are
// gone, disabled or inactive (they are tracked again when enabled).

namespace Engine::UI {

class Graphic;

class GraphicRebuild {
public:
    static void Track(Graphic& graphic);
    // The phase itself: every tracked graphic that needs it rebuilds, in the order tracked.
    static void RunPhase();
};

}  // namespace Engine::UI
