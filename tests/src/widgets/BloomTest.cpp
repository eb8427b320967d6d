// The bloom post-effect's passes in the render log, its textures' sizes and lives, and its
// failures, from C++ and from scripts.
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/RenderLog.h"
#include "engine/ui/RenderTexture.h"
#include "engine/ui/Shader.h"
#include "src/widgets/Bloom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/src/widgets/EffectsWorld.h"

using namespace Engine;
using Quarn::Effect::Bloom;

namespace {

// Renders a camera carrying the bloom effect and checks the passes it leaves in the render log,
// along with the number of live render textures. The world sets up the camera, shader and effect,
// steps one frame so the effect starts, then clears the log. Tests change settings, render once
// and compare a condensed string of camera names and pass numbers. Screen size and image-effect
// support are global state, so the world sets them anew each time.
struct BloomWorld : EffectsWorld {
    GameObject* cameraObject = GameObject::Create("Main");
    Camera* camera = cameraObject->AddComponent<Camera>();
    Bloom* bloom = nullptr;
    std::shared_ptr<Shader> shader = Shader::Register("Hidden/Bloom");

    // The camera is rendered by hand (RenderOnce): switched off, the frames leave it alone.
    explicit BloomWorld(bool withShader = true) {
        camera->SetEnabled(false);
        Screen::SetResolution(1080, 1920);
        Graphics::SetSupportsImageEffects(true);
        shader->isSupported = true;
        camera->orthographicSize = 7;
        bloom = cameraObject->AddComponent<Bloom>();
        if (withShader) bloom->bloomShader = shader;
        // The effect's settings are filled in before the first frame, because that frame builds
        // the bloom camera and its culling mask from them.
        bloom->CullingLayer = {8, 40};
        bloom->luminanceThreshold = 0.6f;
        world.StepFrames(1);
        // Drops whatever the starting frame logged, so a test sees its own renders alone.
        RenderLog::Clear();
    }
    // The support flag is global and would otherwise carry over into later tests.
    ~BloomWorld() { Graphics::SetSupportsImageEffects(true); }

    // The log of one render of the main camera, one line an entry.
    std::vector<std::string> RenderOnce() {
        RenderLog::Clear();
        camera->Render();
        return Lines();
    }
    // The renders and blits in the log, one line an entry.
    static std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        for (const auto& e : RenderLog::Entries()) {
            // Other kinds of log entry are skipped, so the pass strings depend on renders and
            // blits alone.
            if (e.kind == RenderLog::Kind::Blit || e.kind == RenderLog::Kind::Render) {
                lines.push_back(RenderLog::Describe(e));
            }
        }
        return lines;
    }
    // Condenses log lines into one string: a render gives its camera's name, a blit with a pass
    // gives the pass number, and a plain copy gives "copy". Each item is followed by a space, so
    // expected strings end in one. A single character is taken for the pass, which suits passes 0
    // to 9.
    static std::string Passes(const std::vector<std::string>& lines) {
        std::string out;
        for (const std::string& l : lines) {
            if (l.rfind("render ", 0) == 0) out += l.substr(7, l.find(' ', 7) - 7) + " ";
            if (auto p = l.find(" pass "); p != std::string::npos) out += l.substr(p + 6, 1) + " ";
            if (l.rfind("blit copy", 0) == 0) out += "copy ";
        }
        return out;
    }
};

TEST(Bloom, StartMakesAHiddenLayerCameraOverAScreenSizedTarget) {
    BloomWorld w;
    Camera* bc = w.bloom->currBloomCamera.Get();
    ASSERT_NE(bc, nullptr);
    EXPECT_EQ(bc->gameObject()->name(), "bloomCamera");
    // The camera's object stays inactive and is rendered by the effect itself, which is why
    // "bloomCamera" still turns up in the logged passes.
    EXPECT_FALSE(bc->gameObject()->activeSelf());
    EXPECT_EQ(bc->transform()->parent(), w.cameraObject->transform());
    EXPECT_EQ(bc->cullingMask, 1u << 8);  // 40 & 31 is 8 again
    EXPECT_EQ(bc->clearFlags, CameraClearFlags::SolidColor);
    EXPECT_EQ(bc->backgroundColor, (Color{0, 0, 0, 1}));
    EXPECT_EQ(w.camera->depthTextureMode, DepthTextureMode::Depth);
    ASSERT_NE(w.bloom->bloomCameraTargetRenderTexture, nullptr);
    EXPECT_EQ(bc->targetTexture, w.bloom->bloomCameraTargetRenderTexture);
    EXPECT_EQ(w.bloom->bloomCameraTargetRenderTexture->width(), 1080);
    EXPECT_EQ(w.bloom->bloomCameraTargetRenderTexture->depth(), 16);
    // The bloom camera copies the main camera's size during a frame, so a change made after the
    // start still reaches it.
    w.camera->orthographicSize = 9;
    w.world.StepFrames(1);
    EXPECT_EQ(bc->orthographicSize, 9);
}

// Pass 0 runs once, passes 1 and 2 once per iteration, and pass 3 composites. Three iterations
// therefore give 0, three pairs of 1 2, then 3, and zero iterations give just 0 3. Blur sizes are
// the 1080 by 1920 screen divided by downSample: 540 by 960 for 2 and 270 by 480 for 4.
TEST(Bloom, PassesRunPerIterationAtTheDownSampledSizeAndReleaseEveryTemporary) {
    struct Case {
        int iterations, downSample;
        std::string passes;
        int w, h;
    } cases[] = {
        {1, 2, "Main bloomCamera 0 1 2 3 ", 540, 960},
        {3, 2, "Main bloomCamera 0 1 2 1 2 1 2 3 ", 540, 960},
        {8, 4, "Main bloomCamera 0 1 2 1 2 1 2 1 2 1 2 1 2 1 2 1 2 3 ", 270, 480},
        {0, 2, "Main bloomCamera 0 3 ", 540, 960},
        {3, 0, "Main bloomCamera 0 1 2 1 2 1 2 3 ", 1080, 1920},  // below 1 reads 1
    };
    for (const Case& c : cases) {
        BloomWorld w;
        w.bloom->iterations = c.iterations;
        w.bloom->downSample = c.downSample;
        // Counted after the effect has taken its lasting target, so an equal count after the
        // render means every temporary texture was returned.
        const int live = RenderTexture::LiveCount();
        auto lines = w.RenderOnce();
        EXPECT_EQ(BloomWorld::Passes(lines), c.passes) << c.iterations;
        EXPECT_EQ(RenderTexture::LiveCount(), live) << c.iterations;
        // Every blur blit is at the reduced size; the composite goes to the screen at full size.
        for (const auto& e : RenderLog::Entries()) {
            if (e.kind != RenderLog::Kind::Blit) continue;
            if (e.pass == 3) {
                EXPECT_EQ(e.to, "screen");
                EXPECT_EQ(e.width, 1080);
            } else {
                EXPECT_EQ(e.width, c.w) << c.iterations;
                EXPECT_EQ(e.height, c.h) << c.iterations;
            }
        }
        const auto& first = RenderLog::Entries();
        // The first entry with pass 0 must read from the bloom camera's target, not from the main
        // picture.
        auto bright = std::find_if(first.begin(), first.end(), [](const auto& e) { return e.pass == 0; });
        ASSERT_NE(bright, first.end());
        EXPECT_EQ(bright->from, w.bloom->bloomCameraTargetRenderTexture->name());
        Material* mat = w.bloom->bloomMaterial.get();
        ASSERT_NE(mat, nullptr);
        EXPECT_TRUE(mat->dontSave);
        EXPECT_FLOAT_EQ(mat->GetFloat("_LuminanceThreshold"), 0.6f);
        // The size left on the material is 2 after one, three or eight iterations, so it does not
        // grow with their number. Without iterations it is never set and reads 0.
        EXPECT_FLOAT_EQ(mat->GetFloat("_BlurSize"), c.iterations > 0 ? 2.0f : 0.0f);
        // Holds for zero iterations too, so the composite has a bloom texture even when nothing
        // was blurred.
        EXPECT_NE(mat->GetTexture("_Bloom"), nullptr);
    }
}

// Nothing here clears the log between steps, so the second round matches only if the log holds
// just the latest frame.
TEST(Bloom, AnEnabledCameraRunsTheBloomInEveryFramesRender) {
    BloomWorld w;
    w.camera->SetEnabled(true);
    w.bloom->iterations = 1;
    const int live = RenderTexture::LiveCount();
    for (int frame = 0; frame < 2; ++frame) {
        w.world.Step();
        EXPECT_EQ(BloomWorld::Passes(BloomWorld::Lines()), "Main bloomCamera 0 1 2 3 ") << frame;
        EXPECT_EQ(RenderTexture::LiveCount(), live) << frame;
    }
}

TEST(Bloom, TheTargetIsGivenBackOnDisableDestroyAndScreenSizeChange) {
    // Taken before the world exists, so the counts below include the effect's own target: one more
    // while it is enabled, none while it is off or destroyed.
    const int before = RenderTexture::LiveCount();
    {
        BloomWorld w;
        EXPECT_EQ(RenderTexture::LiveCount(), before + 1);
        w.bloom->SetEnabled(false);
        EXPECT_EQ(RenderTexture::LiveCount(), before);
        EXPECT_EQ(w.bloom->bloomCameraTargetRenderTexture, nullptr);
        w.bloom->SetEnabled(true);
        ASSERT_NE(w.bloom->bloomCameraTargetRenderTexture, nullptr);
        // Enabling takes a new target at once, and the bloom camera must be pointed at it.
        EXPECT_EQ(w.bloom->currBloomCamera->targetTexture, w.bloom->bloomCameraTargetRenderTexture);

        Screen::SetResolution(720, 1280);
        // The new screen size is noticed during a render. The count checked below stays at one
        // extra, so the old target was given back when the new one was taken.
        w.RenderOnce();
        EXPECT_EQ(w.bloom->bloomCameraTargetRenderTexture->width(), 720);
        EXPECT_EQ(RenderTexture::LiveCount(), before + 1);

        // Keeps hold of the child object, since w.bloom must not be used after the destroy. Just
        // the component is destroyed, yet its bloom camera object has to go with it.
        Ref<GameObject> bloomCamera = w.bloom->goBloomCamera;
        Object::Destroy(w.bloom);
        w.world.StepFrames(1);
        EXPECT_EQ(RenderTexture::LiveCount(), before);
        EXPECT_TRUE(bloomCamera.IsNull());
        EXPECT_TRUE(w.world.Capture().Contains("销毁泛光摄像机"));
        EXPECT_TRUE(w.world.Capture().Contains("销毁泛光摄像机2"));
    }
    EXPECT_EQ(RenderTexture::LiveCount(), before);
}

TEST(Bloom, AMissingOrUnsupportedShaderCopiesThePictureAndTurnsTheEffectOff) {
    for (bool unsupported : {false, true}) {
        // One flag drives both cases: false leaves the shader unset, and true sets it and then
        // marks it unsupported.
        BloomWorld w(unsupported);
        if (unsupported) w.shader->isSupported = false;
        // The first render still delivers a picture through a plain copy and switches the effect
        // off, so the second one logs the camera alone and the error count stays at one.
        EXPECT_EQ(BloomWorld::Passes(w.RenderOnce()), "Main copy ");
        EXPECT_FALSE(w.bloom->enabled());
        EXPECT_EQ(BloomWorld::Passes(w.RenderOnce()), "Main ");  // off: the camera alone
        EXPECT_EQ(w.world.Capture().Count(LogLevel::Error), 1u) << unsupported;
        EXPECT_TRUE(w.world.Capture().Contains(unsupported ? "shader isSupported is false 2" : "shader is null 2"));
        w.shader->isSupported = true;
    }
}

TEST(Bloom, WithoutImageEffectsTheEffectTurnsItselfOffAtStart) {
    // Uses the plain world because BloomWorld turns image-effect support on before its first
    // frame.
    EffectsWorld w;
    Graphics::SetSupportsImageEffects(false);
    auto* bloom = GameObject::Create("Cam")->AddComponent<Bloom>();
    // The camera is added after the effect but before the first frame, which is early enough for
    // the effect's start to find it.
    bloom->gameObject()->AddComponent<Camera>();
    w.world.StepFrames(1);
    EXPECT_FALSE(bloom->enabled());
    EXPECT_EQ(bloom->bloomCameraTargetRenderTexture, nullptr);  // none taken while off
    ASSERT_NE(bloom->currBloomCamera.Get(), nullptr);
    // Support has to be back before the effect is enabled again, and this also leaves the global
    // flag on for later tests.
    Graphics::SetSupportsImageEffects(true);
    bloom->SetEnabled(true);
    EXPECT_EQ(bloom->currBloomCamera->targetTexture, bloom->bloomCameraTargetRenderTexture);
    EXPECT_NE(bloom->bloomCameraTargetRenderTexture, nullptr);
}

TEST(BloomScripts, ScriptsSetTheEffectUpAndReadItsParts) {
    BloomWorld w;
    w.Give("Bloom", w.bloom);
    // Asking for a material with the same shader returns the existing one, a nil shader returns
    // nil, and a second CreateBloomCamera returns the camera already made. The mask 256 is 1 << 8,
    // and CullingLayer[2] is the second entry, 40, because Lua counts from 1.
    EXPECT_EQ(w.Lua(R"(
        local shader = CS.Engine.Shader.Find("Hidden/Bloom")
        Bloom.iterations = 2 Bloom.blurSpread = 0.5 Bloom.downSample = 3 Bloom.luminanceThreshold = 0.4
        local mat = Bloom.material
        local same = Bloom:CheckShaderAndCreateMaterial(shader, mat) == mat
        local none = Bloom:CheckShaderAndCreateMaterial(nil, mat) == nil
        local t = Bloom.bloomCameraTargetRenderTexture
        local made = t:IsCreated() and t.width == 1080 and t.height == 1920
        return tostring(same) .. tostring(none) .. tostring(made)
            .. " " .. Bloom.currBloomCamera.cullingMask .. " " .. Bloom.CullingLayer[2] .. " " .. tostring(Bloom:CheckSupport())
            .. " " .. tostring(Bloom:CreateBloomCamera() == Bloom.currBloomCamera)
            .. " " .. Bloom.bloomCameraTargetRenderTexture.depth .. " " .. Bloom.goBloomCamera.name
            .. " " .. tostring(Bloom.currCamera == Bloom.gameObject:GetComponentAt(1))
    )"),
              "truetruetrue 256 40 true true 16 bloomCamera true");
    EXPECT_EQ(BloomWorld::Passes(w.RenderOnce()), "Main bloomCamera 0 1 2 1 2 3 ");
    // The script's blurSpread of 0.5 gives a size of 1.5.
    EXPECT_FLOAT_EQ(w.bloom->bloomMaterial->GetFloat("_BlurSize"), 1.5f);
    // Once NotSupported has switched the effect off, neither CheckResources nor another OnStart
    // turns it back on.
    EXPECT_EQ(w.Lua("Bloom:NotSupported() Bloom:CheckResources() Bloom:OnStart() return tostring(Bloom.enabled)"),
              "false");
}

}  // namespace
