#pragma once
// SC_shakeCamera: jitters the main camera's viewport while the shared request flag is up. One
// request (shakeCamera) opens a window of 0.1 s of scaled time in which the viewport moves at
// most fps times a second, to a random offset of up to ±shakeamp of the screen on each axis;
// at the window's end the viewport is back at (0, 0, 1, 1) and the flag is down. A request made
// while a window runs starts that window over, so it still ends 0.1 s after the last request.
//
// The camera is the one on the object tagged "MainCamera" at start; without one nothing shakes.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Camera.h"

#include <cstdint>

namespace Quarn {

class SC_shakeCamera : public Engine::Component {
public:
    float shakeTime = 0;
    float fps = 60;
    float frameTime = 0;
    float shakeamp = 0.005f;
    Engine::Ref<Engine::Camera> cam;

    static bool isshakeCamera;
    static void shakeCamera();

protected:
    void Start() override;
    void Update() override;

private:
    void ResetWindow();

    static uint32_t s_Requests;  // counts requests, so a running window sees a new one
    uint32_t m_SeenRequests = 0;
};
ENGINE_DECLARE_COMPONENT(SC_shakeCamera);

}  // namespace Quarn
