/*
 * Turns input fed at arbitrary moments into a picture that holds still for one frame. The feeding
 * calls only append to a pending queue or set pending mouse and scroll values in g_Input;
 * BeginFrame, called by Player::Step right after time advances, applies them, and the touch, mouse
 * and key getters read the result. Where one frame could not show two edges of the same finger,
 * button or key, the later event stays queued for the next frame. No lock guards this shared
 * state.
 */
#include "engine/core/Input.h"

#include "engine/core/Console.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

namespace {

enum class Source { Touch, Button, Key };
enum class Kind { Begin, Move, End, Cancel };

struct Event {
    Source source = Source::Touch;
    Kind kind = Kind::Begin;
    int id = 0;
    Vector2 position{};
};

// The public Touch plus what its deltas are computed from: the position at the end of the last
// frame, and the time its phase was last not Stationary.
struct TouchState {
    Touch touch;
    Vector2 lastFramePosition{};
    float lastChange = 0;
};

// down and up are edges that BeginFrame clears each frame; held persists until a release is
// applied. ApplySwitch never leaves down and up both set.
struct Switch {  // a mouse button or a key
    bool held = false;
    bool down = false;
    bool up = false;
};

constexpr int kButtons = 3;

struct State {
    std::vector<Event> pending;
    std::vector<TouchState> touches;
    bool multiTouch = true;

    std::array<Switch, kButtons> buttons{};
    std::vector<std::pair<KeyCode, Switch>> keys;

    Vector2 mouse{};
    // Not cleared when published, so a frame without mouse input keeps the last position;
    // pendingScroll is zeroed instead, since it is a sum of deltas.
    Vector2 pendingMouse{};
    Vector2 lastFrameMouse{};
    Vector2 scroll{};
    Vector2 pendingScroll{};

    Gyroscope gyro;
};

State g_Input;

TouchState* FindTouch(int fingerId) {
    for (auto& t : g_Input.touches)
        if (t.touch.fingerId == fingerId) return &t;
    return nullptr;
}

// Adds an entry on a key's first event and keeps it until Reset. The reference points into a
// vector, so it must not be held across another call that may add a key.
Switch& KeySwitch(KeyCode key) {
    for (auto& [k, s] : g_Input.keys)
        if (k == key) return s;
    g_Input.keys.emplace_back(key, Switch{});
    return g_Input.keys.back().second;
}

const Switch* FindKey(KeyCode key) {
    for (const auto& [k, s] : g_Input.keys)
        if (k == key) return &s;
    return nullptr;
}

// Applies one event to this frame, or says it must wait for the next frame (a second edge of
// the same finger, button or key in one frame).
bool ApplySwitch(Switch& s, const Event& e) {
    if (e.kind == Kind::Begin) {
        // A release already shows this frame. Press, release, press fed together therefore takes
        // three frames: down, then up, then down again.
        if (s.up) return false;
        if (s.held) return true;  // already pressed: nothing to do
        s.held = s.down = true;
        return true;
    }
    // Tested before held, because a switch that went down this frame is also held and would
    // otherwise show both edges at once.
    if (s.down) return false;
    if (!s.held) return true;
    s.held = false;
    s.up = true;
    return true;
}

// Returns false to keep the event queued, and true when it is finished with, which includes events
// that are ignored.
bool ApplyTouch(const Event& e, float now) {
    TouchState* t = FindTouch(e.id);
    const bool terminal = t && (t->touch.phase == TouchPhase::Ended || t->touch.phase == TouchPhase::Canceled);
    switch (e.kind) {
        case Kind::Begin:
            if (terminal) return false;
            if (t) {
                Console::Warning("Input: finger " + std::to_string(e.id) + " began while down; ignored");
                return true;
            }
            // With multi-touch off a new finger is dropped while any touch is listed, including
            // one that ended this frame, since those stay listed until the next BeginFrame.
            if (!g_Input.multiTouch && !g_Input.touches.empty()) return true;
            g_Input.touches.push_back(
                TouchState{Touch{e.id, e.position, e.position, {}, 0, 1, TouchPhase::Began}, e.position, now});
            return true;
        case Kind::Move:
            if (terminal) return false;
            if (!t) {
                Console::Warning("Input: finger " + std::to_string(e.id) + " moved while not down; ignored");
                return true;
            }
            t->touch.position = e.position;
            // A touch keeps reading Began with its initial delta even if it moved in its first
            // frame; only its position follows. Otherwise the delta spans the whole frame: from x
            // 10, moves to 14 and 19 give 9, not 5.
            if (t->touch.phase != TouchPhase::Began) {
                t->touch.phase = TouchPhase::Moved;
                t->touch.deltaPosition = e.position - t->lastFramePosition;
            }
            return true;
        case Kind::End:
        case Kind::Cancel:
            if (terminal) return false;
            if (!t) {
                Console::Warning("Input: finger " + std::to_string(e.id) + " ended while not down; ignored");
                return true;
            }
            if (t->touch.phase == TouchPhase::Began) return false;  // one frame Began, the next Ended
            // A cancel carries no real position, so the touch keeps its last one.
            if (e.kind == Kind::End) t->touch.position = e.position;
            t->touch.deltaPosition = t->touch.position - t->lastFramePosition;
            t->touch.phase = e.kind == Kind::End ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
    }
    return true;
}

void Feed(Source source, Kind kind, int id, Vector2 position) {
    g_Input.pending.push_back(Event{source, kind, id, position});
}

}  // namespace

int Input::touchCount() {
    return static_cast<int>(g_Input.touches.size());
}

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) {
        Console::Error("Input.GetTouch: index " + std::to_string(index) + " is out of range (" +
                       std::to_string(touchCount()) + " touches)");
        return Touch{};
    }
    return g_Input.touches[static_cast<size_t>(index)].touch;
}

bool Input::multiTouchEnabled() {
    return g_Input.multiTouch;
}
void Input::SetMultiTouchEnabled(bool enabled) {
    g_Input.multiTouch = enabled;
}

Vector3 Input::mousePosition() {
    return {g_Input.mouse.x, g_Input.mouse.y, 0};
}

static const Switch* Button(int button) {
    if (button < 0 || button >= kButtons) return nullptr;
    return &g_Input.buttons[static_cast<size_t>(button)];
}

bool Input::GetMouseButton(int button) {
    const Switch* s = Button(button);
    return s && s->held;
}
bool Input::GetMouseButtonDown(int button) {
    const Switch* s = Button(button);
    return s && s->down;
}
bool Input::GetMouseButtonUp(int button) {
    const Switch* s = Button(button);
    return s && s->up;
}

Vector2 Input::mouseScrollDelta() {
    return g_Input.scroll;
}

float Input::GetAxis(std::string_view axisName) {
    if (axisName == "Mouse ScrollWheel") return g_Input.scroll.y;
    if (axisName == "Mouse X") return g_Input.mouse.x - g_Input.lastFrameMouse.x;
    if (axisName == "Mouse Y") return g_Input.mouse.y - g_Input.lastFrameMouse.y;
    Console::Error("Input.GetAxis: no axis named \"" + std::string(axisName) + "\"");
    return 0;
}

bool Input::GetKey(KeyCode key) {
    const Switch* s = FindKey(key);
    return s && s->held;
}
bool Input::GetKeyDown(KeyCode key) {
    const Switch* s = FindKey(key);
    return s && s->down;
}
bool Input::GetKeyUp(KeyCode key) {
    const Switch* s = FindKey(key);
    return s && s->up;
}

Gyroscope& Input::gyro() {
    return g_Input.gyro;
}

void Input::BeginTouch(int fingerId, Vector2 screen) {
    Feed(Source::Touch, Kind::Begin, fingerId, screen);
    if (fingerId == 0) {
        // The mouse position bypasses the event queue, so the next frame shows the newest one even
        // if the button event has to wait.
        SetMousePosition(screen);
        Feed(Source::Button, Kind::Begin, 0, screen);
    }
}
void Input::MoveTouch(int fingerId, Vector2 screen) {
    Feed(Source::Touch, Kind::Move, fingerId, screen);
    if (fingerId == 0) SetMousePosition(screen);
}
void Input::EndTouch(int fingerId, Vector2 screen) {
    Feed(Source::Touch, Kind::End, fingerId, screen);
    if (fingerId == 0) {
        SetMousePosition(screen);
        Feed(Source::Button, Kind::End, 0, screen);
    }
}
void Input::CancelTouch(int fingerId) {
    Feed(Source::Touch, Kind::Cancel, fingerId, {});
    if (fingerId == 0) Feed(Source::Button, Kind::End, 0, {});
}
void Input::SetMousePosition(Vector2 screen) {
    g_Input.pendingMouse = screen;
}
void Input::SetMouseButton(int button, bool pressed) {
    // Checked here because BeginFrame indexes the button array with this number unchecked.
    if (button < 0 || button >= kButtons) {
        Console::Error("Input.SetMouseButton: no button " + std::to_string(button));
        return;
    }
    Feed(Source::Button, pressed ? Kind::Begin : Kind::End, button, g_Input.pendingMouse);
}
void Input::AddMouseScroll(Vector2 delta) {
    g_Input.pendingScroll = g_Input.pendingScroll + delta;
}
void Input::SetKey(KeyCode key, bool pressed) {
    Feed(Source::Key, pressed ? Kind::Begin : Kind::End, static_cast<int>(key), {});
}

void Input::BeginFrame() {
    const float now = Time::unscaledTime();
    auto& touches = g_Input.touches;
    // Finished touches go first, so the same finger id can begin again in this frame instead of
    // being held back by its old entry.
    touches.erase(std::remove_if(touches.begin(), touches.end(),
                                 [](const TouchState& t) {
                                     return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
                                 }),
                  touches.end());
    for (auto& t : touches) {
        t.lastFramePosition = t.touch.position;
        t.touch.phase = TouchPhase::Stationary;
        t.touch.deltaPosition = {};
    }
    for (auto& b : g_Input.buttons) b.down = b.up = false;
    for (auto& [k, s] : g_Input.keys) s.down = s.up = false;

    // Events apply in the order they were fed; once one of a finger, button or key has to wait
    // for the next frame, the later ones of the same source wait behind it.
    std::vector<Event> later;
    // Keyed by source and id together, so finger 0 waiting does not hold back mouse button 0.
    std::vector<std::pair<Source, int>> waiting;
    for (const Event& e : g_Input.pending) {
        const std::pair<Source, int> key{e.source, e.id};
        bool applied = false;
        if (std::find(waiting.begin(), waiting.end(), key) == waiting.end()) {
            switch (e.source) {
                case Source::Touch:
                    applied = ApplyTouch(e, now);
                    break;
                case Source::Button:
                    applied = ApplySwitch(g_Input.buttons[static_cast<size_t>(e.id)], e);
                    break;
                case Source::Key:
                    applied = ApplySwitch(KeySwitch(static_cast<KeyCode>(e.id)), e);
                    break;
            }
        }
        if (!applied) {
            if (std::find(waiting.begin(), waiting.end(), key) == waiting.end()) waiting.push_back(key);
            later.push_back(e);
        }
    }
    g_Input.pending = std::move(later);
    for (auto& t : touches) {
        const TouchPhase phase = t.touch.phase;
        // For a touch that began at 1.0 s, Stationary at 1.1 reads 0.1, Moved at 1.2 reads 0.2 and
        // resets lastChange, and Stationary at 1.3 reads 0.1.
        t.touch.deltaTime = phase == TouchPhase::Began ? 0 : now - t.lastChange;
        if (phase != TouchPhase::Stationary) t.lastChange = now;
    }

    // Saved before mouse is overwritten, as the mouse axes are the difference: 100 then 130 makes
    // "Mouse X" read 30.
    g_Input.lastFrameMouse = g_Input.mouse;
    g_Input.mouse = g_Input.pendingMouse;
    g_Input.scroll = g_Input.pendingScroll;
    g_Input.pendingScroll = {};
}

void Input::Reset() {
    // Assigned in place, so a reference from gyro() stays valid but sees the start values.
    g_Input = State{};
}

}  // namespace Engine
