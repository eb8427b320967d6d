#pragma once
// Input: touches, the mouse, keys and the gyroscope as a frame sees them. The app's input layer
// and tests feed what happened at screen pixels (origin bottom-left) between frames or inside
// one; at the start of each frame (step 1, after time advances) what was fed since the last
// frame becomes this frame's state, which stays the same for the whole frame:
//  - touches are listed in the order they began, at most one per finger id. A touch fed as
//    began reads Began; one that moved reads Moved with deltaPosition since the last frame; one
//    fed nothing reads Stationary; one ended or cancelled reads Ended or Canceled in this frame
//    and is gone in the next. A touch that began and ended between two frames reads Began in one
//    frame and Ended in the next, so no tap is lost. A begin for a finger already down, or a
//    move or end for a finger not down, is ignored with a console warning.
//  - finger 0 is mirrored onto the mouse: its begin presses button 0 at its position, its moves
//    move the mouse and its end releases button 0, as a device does.
//  - mouse buttons 0-2 (held, went down this frame, went up this frame), position and the wheel
//    delta of this frame (the axis "Mouse ScrollWheel" reads the wheel's y). A press and release
//    between two frames reads down in one frame and up in the next.
//  - keys: held, went down this frame, went up this frame.
//  - the gyroscope: enabled (off at start) and gravity (read whatever enabled says; the device
//    layer or a test sets it).
// Main thread only. Reset() (tests, through the player's reset) clears everything.

#include "engine/core/MathTypes.h"

#include <string_view>

namespace Engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position{};
    Vector2 rawPosition{};  // where the touch began
    Vector2 deltaPosition{};
    float deltaTime = 0;  // seconds since the touch last changed
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode { None = 0, Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32 };

class Gyroscope {
public:
    bool enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }
    Vector3 gravity() const { return m_Gravity; }
    void SetGravity(Vector3 gravity) { m_Gravity = gravity; }  // the device layer and tests

private:
    bool m_Enabled = false;
    Vector3 m_Gravity{0, -1, 0};
};

class Input {
public:
    // ---- what a frame reads ----
    static int touchCount();
    // The touch at an index of this frame's list; out of range is a console error and gives a
    // default touch.
    static Touch GetTouch(int index);
    static bool touchSupported() { return true; }
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);  // off: only the first finger is listed

    static Vector3 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mouseScrollDelta();
    // "Mouse ScrollWheel" (wheel y), "Mouse X" and "Mouse Y" (mouse motion this frame in
    // pixels); other names are a console error and read 0.
    static float GetAxis(std::string_view axisName);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    static Gyroscope& gyro();

    // ---- feeding (the app's input layer and tests) ----
    static void BeginTouch(int fingerId, Vector2 screen);
    static void MoveTouch(int fingerId, Vector2 screen);
    static void EndTouch(int fingerId, Vector2 screen);
    static void CancelTouch(int fingerId);
    static void SetMousePosition(Vector2 screen);
    static void SetMouseButton(int button, bool pressed);
    static void AddMouseScroll(Vector2 delta);
    static void SetKey(KeyCode key, bool pressed);

    static void Reset();

private:
    friend class Player;
    static void BeginFrame();
};

}  // namespace Engine
