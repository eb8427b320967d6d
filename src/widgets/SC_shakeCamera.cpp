#include "src/widgets/SC_shakeCamera.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace Quarn {

ENGINE_COMPONENT(SC_shakeCamera, ENGINE_FIELD(shakeTime), ENGINE_FIELD(fps), ENGINE_FIELD(frameTime),
                 ENGINE_FIELD(shakeamp));

namespace {
constexpr float kWindow = 0.1f;
// A window of six 1/60 s frames leaves a rounding crumb of the 0.1 s; it counts as spent.
constexpr float kSpent = 1e-6f;
}  // namespace

bool SC_shakeCamera::isshakeCamera = false;
uint32_t SC_shakeCamera::s_Requests = 0;

void SC_shakeCamera::shakeCamera() {
    isshakeCamera = true;
    ++s_Requests;
}

void SC_shakeCamera::ResetWindow() {
    shakeTime = kWindow;
    fps = 60;
    frameTime = 0.01f;
}

void SC_shakeCamera::Start() {
    ResetWindow();
    m_SeenRequests = s_Requests;
    Engine::GameObject* main = Engine::GameObject::FindWithTag("MainCamera");
    cam = Engine::Ref<Engine::Camera>(main ? main->GetComponent<Engine::Camera>() : nullptr);
}

void SC_shakeCamera::Update() {
    if (m_SeenRequests != s_Requests) {
        // A request during a running window starts it over; a first request opens it as it is.
        if (shakeTime < kWindow) shakeTime = kWindow;
        m_SeenRequests = s_Requests;
    }
    if (!isshakeCamera || shakeTime <= 0) return;
    const float dt = Engine::Time::deltaTime();
    shakeTime -= dt;
    Engine::Camera* camera = cam.Get();
    if (shakeTime <= kSpent) {
        if (camera) camera->rect = {0, 0, 1, 1};
        isshakeCamera = false;
        ResetWindow();
        return;
    }
    frameTime += dt;
    if (1 / fps < frameTime) {
        frameTime = 0;
        const float u1 = Engine::Random::value();
        const float u2 = Engine::Random::value();
        if (camera) camera->rect = {shakeamp * (2 * u1 - 1), shakeamp * (2 * u2 - 1), 1, 1};
    }
}

}  // namespace Quarn
