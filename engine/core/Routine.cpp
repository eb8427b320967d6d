/*
 * Keeps the list of started coroutines and decides, once per frame step, which of them continue.
 * StartRoutine takes the coroutine frame out of a Routine, wraps it in a RoutineState and runs it
 * to its first await. Each await_transform only records in the promise what to wait for;
 * ResumeFrame and ResumeEndOfFrame poll that record later. A coroutine frame must not be destroyed
 * while it runs, so a stop during a run is noted and carried out afterwards. Sweep erases nothing
 * while a ResumeScope is open, which keeps the index loops valid.
 */
#include "engine/core/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentLife.h"
#include "engine/core/MainThread.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <vector>

namespace Engine {

// Owns one started coroutine frame. The list and the RoutineHandles share it, so a handle can
// still answer IsDone after the routine has left the list.
class RoutineState {
public:
    Routine::Handle handle;
    Ref<Object> owner;
    const Object* ownerKey = nullptr;  // identity only, never dereferenced
    // Tells a routine started without an owner from one whose owner has died; the Ref reads as
    // null in both cases.
    bool hasOwner = false;
    bool done = false;
    bool running = false;
    bool stopRequested = false;
    std::string ownerType;

    // Catches a frame that Finish had to leave because it was running, as when Clear is called
    // from inside the routine.
    ~RoutineState() {
        if (handle) handle.destroy();
    }

    void Finish() {
        done = true;
        // The handle is emptied before destroy() runs, so a local destructor that stops this same
        // routine again finds nothing left to destroy.
        if (handle && !running) std::exchange(handle, {}).destroy();
    }
};

namespace {
std::vector<std::shared_ptr<RoutineState>> g_Routines;
int g_ResumeDepth = 0;

bool OwnerLost(const RoutineState& s) {
    return s.hasOwner && s.owner.IsNull();
}

void Resume(RoutineState& s) {
    if (s.done || !s.handle) return;
    s.running = true;
    s.handle.promise().wait = Routine::WaitKind::None;
    s.handle.resume();  // exceptions end in promise_type::unhandled_exception
    s.running = false;
    // Stops requested during the run, and an owner destroyed by it, take effect here, when the
    // coroutine is suspended and its frame may go.
    if (s.handle.done() || s.stopRequested || OwnerLost(s)) s.Finish();
}

void Sweep() {
    // An outer loop may be indexing the list; the outermost ResumeScope sweeps when it closes.
    if (g_ResumeDepth > 0) return;
    g_Routines.erase(std::remove_if(g_Routines.begin(), g_Routines.end(), [](auto& s) { return s->done; }),
                     g_Routines.end());
}

bool IsReady(RoutineState& s) {
    auto& p = s.handle.promise();
    if (p.wait == Routine::WaitKind::EndOfFrame) return false;
    if (Time::frameCount() <= p.waitFrame) return false;  // never in the frame of the await
    switch (p.wait) {
        case Routine::WaitKind::None:
        case Routine::WaitKind::NextFrame:
            return true;
        case Routine::WaitKind::ScaledTime:
            return Time::timeAsDouble() >= p.waitUntil;
        case Routine::WaitKind::RealTime:
            return Time::realtimeSinceStartupAsDouble() >= p.waitUntil;
        case Routine::WaitKind::Predicate: {
            // The condition may stop this routine or destroy its owner: while it runs the routine
            // counts as running, so the stop is honoured once it returns and the frame holding
            // the condition is not destroyed under it.
            bool result = false;
            bool failed = false;
            s.running = true;
            try {
                // An empty condition counts as false: WaitUntil then never resumes, while
                // WaitWhile resumes at the first check.
                result = p.ready && p.ready();
            } catch (...) {
                LogThrown("Routine wait of " + s.ownerType);
                failed = true;
            }
            s.running = false;
            if (failed || s.done || s.stopRequested || OwnerLost(s)) {
                s.Finish();
                return false;
            }
            // WaitUntil has negate false and resumes on true; WaitWhile has negate true and
            // resumes on false.
            return result != p.negate;
        }
        case Routine::WaitKind::EndOfFrame:
            return false;
    }
    return false;
}

struct ResumeScope {
    ResumeScope() { ++g_ResumeDepth; }
    ~ResumeScope() {
        --g_ResumeDepth;
        Sweep();
    }
};

// Gives the first frame whose step 8 may resume the wait. Awaited during Update of frame 10 it is
// 10; awaited in step 8 of frame 10, or between frames, it is 11. Without the +1, a routine
// started in step 8 could resume again in the same pass.
int CurrentFrameForEndOfFrame() {
    FrameStep step = Player::CurrentStep();
    bool inFrameBeforeEnd = step != FrameStep::Idle && step != FrameStep::EndOfFrame;
    return inFrameBeforeEnd ? Time::frameCount() : Time::frameCount() + 1;
}
}  // namespace

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (m_Handle) m_Handle.destroy();
        m_Handle = std::exchange(o.m_Handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_Handle) m_Handle.destroy();
}

// Returning normally sends the coroutine to its final suspend point, so Resume sees handle.done()
// and finishes it like any other ended routine.
void Routine::promise_type::unhandled_exception() {
    LogThrown("Routine of " + (state ? state->ownerType : std::string("routine")));
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::NextFrame;
    waitFrame = Time::frameCount();
    return {};
}
Routine::promise_type::Suspend Routine::promise_type::await_transform(EndOfFrame) {
    wait = WaitKind::EndOfFrame;
    waitFrame = CurrentFrameForEndOfFrame();
    return {};
}
Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = WaitKind::ScaledTime;
    waitFrame = Time::frameCount();
    // At time 10.0 with 0.5 s to wait this is 10.5; frames at 10.2, 10.4 and 10.6 resume it at
    // 10.6. Zero or negative seconds still wait for the next frame, through waitFrame.
    waitUntil = Time::timeAsDouble() + w.seconds;
    return {};
}
Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::RealTime;
    waitFrame = Time::frameCount();
    waitUntil = Time::realtimeSinceStartupAsDouble() + w.seconds;
    return {};
}
Routine::promise_type::Suspend Routine::promise_type::WaitOnPredicate(std::function<bool()> predicate, bool whileTrue) {
    wait = WaitKind::Predicate;
    waitFrame = Time::frameCount();
    ready = std::move(predicate);
    negate = whileTrue;
    return {};
}
Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitUntil w) {
    return WaitOnPredicate(std::move(w.predicate), false);
}
Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitWhile w) {
    return WaitOnPredicate(std::move(w.predicate), true);
}
// Runs the child up to its first await. If it has already ended, the parent goes on without
// suspending; otherwise the parent polls the child's handle. The parent sits earlier in the list,
// so a child that ends in step 5 of frame 12 lets it continue in frame 13. Stopping the parent by
// its handle does not stop the child.
Routine::promise_type::Suspend Routine::promise_type::await_transform(Routine child) {
    Ref<Object> owner = state ? state->owner : Ref<Object>();
    RoutineHandle h = StartRoutine(owner, std::move(child));
    Suspend s;
    s.ready = h.IsDone();
    if (!s.ready) {
        wait = WaitKind::Predicate;
        waitFrame = Time::frameCount();
        ready = [h] { return h.IsDone(); };
        negate = false;
    }
    return s;
}

bool RoutineHandle::IsDone() const {
    return !m_State || m_State->done || OwnerLost(*m_State);
}
void RoutineHandle::Stop() const {
    StopRoutine(*this);
}

RoutineHandle StartRoutine(Ref<Object> owner, Routine routine) {
    AssertMainThread();
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto state = std::make_shared<RoutineState>();
    state->handle = h;
    const std::weak_ptr<Object>& w = owner.Weak();
    // Compares control blocks, not objects: an owner that has already died still differs from an
    // empty weak_ptr, so it counts as an owner and the routine is finished below without running.
    state->hasOwner = w.owner_before(std::weak_ptr<Object>{}) || std::weak_ptr<Object>{}.owner_before(w);
    state->owner = owner;
    if (auto* o = owner.Get()) {
        state->ownerKey = o;
        if (auto* c = dynamic_cast<const Component*>(o))
            state->ownerType = c->TypeName();
        else
            state->ownerType = o->name();
    } else {
        state->ownerType = "routine";
    }
    // A plain pointer suffices, because the state owns the frame that holds this promise.
    h.promise().state = state.get();
    if (OwnerLost(*state)) {
        state->Finish();
        return RoutineHandle(state);
    }
    // Listed before its first run, so that StopAllRoutines called from inside that run finds it.
    g_Routines.push_back(state);
    {
        ResumeScope scope;
        Resume(*state);
    }
    return RoutineHandle(state);
}

void StopRoutine(const RoutineHandle& handle) {
    // The state is reached through the handle's own API: mark and let the sweep drop it.
    if (!handle.IsValid()) return;
    for (size_t i = 0; i < g_Routines.size(); ++i) {
        auto s = g_Routines[i];
        if (RoutineHandle(s) == handle) {
            if (s->running)
                s->stopRequested = true;
            else
                s->Finish();
        }
    }
    Sweep();
}

void StopAllRoutines(const Object* owner) {
    if (!owner || g_Routines.empty()) return;
    for (size_t i = 0; i < g_Routines.size(); ++i) {
        auto s = g_Routines[i];
        // Compares the stored address because the Ref already reads as null once the owner is
        // destroyed.
        if (s->ownerKey != owner || s->done) continue;
        if (s->running)
            s->stopRequested = true;
        else
            s->Finish();
    }
    Sweep();
}

void Routines::ResumeFrame() {
    ResumeScope scope;
    // Resuming can start routines and grow the list, so the loop uses an index and rereads the
    // size. Routines added now are visited too, but IsReady holds them back until a later frame.
    for (size_t i = 0; i < g_Routines.size(); ++i) {
        // The copied pointer keeps the state alive even if the routine calls Clear.
        auto s = g_Routines[i];
        if (s->done || s->running) continue;
        if (OwnerLost(*s)) {
            s->Finish();
            continue;
        }
        if (IsReady(*s) && !s->done) Resume(*s);
    }
}

void Routines::ResumeEndOfFrame() {
    ResumeScope scope;
    for (size_t i = 0; i < g_Routines.size(); ++i) {
        auto s = g_Routines[i];
        if (s->done || s->running) continue;
        if (OwnerLost(*s)) {
            s->Finish();
            continue;
        }
        auto& p = s->handle.promise();
        if (p.wait == Routine::WaitKind::EndOfFrame && p.waitFrame <= Time::frameCount()) Resume(*s);
    }
}

void Routines::Clear() {
    // Detached first, so local destructors that start or stop routines do not touch the list being
    // walked.
    auto all = std::move(g_Routines);
    g_Routines.clear();
    for (auto& s : all) s->Finish();
}

int Routines::RunningCount() {
    int n = 0;
    for (auto& s : g_Routines) n += (!s->done && !OwnerLost(*s)) ? 1 : 0;
    return n;
}

}  // namespace Engine
