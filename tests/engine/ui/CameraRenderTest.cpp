// The frame's render step: which cameras render, in what order, where in the frame, with their
// post-render effects, and what the render log keeps.
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Routine.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/RenderLog.h"
#include "engine/ui/RenderTexture.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

std::vector<std::string> g_Trace;

// A post-render effect that notes its camera, copies the picture through and may do one more
// thing (switch another camera off, ...).
struct Note final : Component, IPostRender {
    std::function<void()> also;
    void OnRenderImage(RenderTexture* source, RenderTexture* dest) override {
        g_Trace.push_back("effect " + name());
        Graphics::Blit(source, dest);
        if (also) also();
    }
};

Camera* MakeCamera(const char* name, float depth) {
    auto* cam = GameObject::Create(name)->AddComponent<Camera>();
    cam->depth = depth;
    return cam;
}

// The cameras rendered since the log was last cleared, in order.
std::string Rendered() {
    std::string out;
    for (const auto& e : RenderLog::Entries())
        if (e.kind == RenderLog::Kind::Render) out += e.subject + " ";
    return out;
}

Routine AtEndOfFrame() {
    for (;;) {
        co_await EndOfFrame{};
        g_Trace.push_back("end of frame");
    }
}

TEST(CameraRender, EveryFrameRendersTheLiveCamerasByDepthAndTheLogKeepsOneFrame) {
    TestWorld world;
    MakeCamera("UI", 5);
    MakeCamera("Main", -1);
    MakeCamera("Overlay", 5);  // same depth as UI, enabled after it
    MakeCamera("Off", 0)->SetEnabled(false);
    Camera* hidden = MakeCamera("Hidden", 0);
    hidden->gameObject()->SetActive(false);
    world.StepFrames(3);
    EXPECT_EQ(Rendered(), "Main UI Overlay ");
    hidden->gameObject()->SetActive(true);
    hidden->Render();  // by hand, between frames: kept until the next frame's render step
    EXPECT_EQ(Rendered(), "Main UI Overlay Hidden ");
    world.Step();
    EXPECT_EQ(Rendered(), "Main Hidden UI Overlay ");
}

TEST(CameraRender, EffectsRunAfterTheLayoutAndBeforeEndOfFrameRoutines) {
    TestWorld world;
    g_Trace.clear();
    Camera* cam = MakeCamera("Main", 0);
    cam->gameObject()->AddComponent<Note>();
    StartRoutine(cam, AtEndOfFrame());
    Player::AddHook(FrameHook::Layout, [] { g_Trace.push_back("layout"); });
    world.Step();
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"layout", "effect Main", "end of frame"}));
    const int live = RenderTexture::LiveCount();
    world.StepFrames(3);
    EXPECT_EQ(RenderTexture::LiveCount(), live) << "the frames' pictures are given back";
}

TEST(CameraRender, ACameraSwitchedOffOrDestroyedByAnEarlierEffectDoesNotRender) {
    for (bool destroy : {false, true}) {
        TestWorld world;
        g_Trace.clear();
        Camera* first = MakeCamera("First", 0);
        Camera* second = MakeCamera("Second", 1);
        first->gameObject()->AddComponent<Note>()->also = [second, destroy] {
            if (destroy)
                Object::DestroyImmediate(second->gameObject());
            else
                second->SetEnabled(false);
        };
        world.Step();
        EXPECT_EQ(Rendered(), "First ") << destroy;
        EXPECT_EQ(g_Trace, (std::vector<std::string>{"effect First"})) << destroy;
    }
}

}  // namespace
