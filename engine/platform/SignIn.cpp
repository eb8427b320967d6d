/*
 * A sign-in's outcome is chosen when it is asked for and handed over later. SignInAsync builds the
 * result from the shared State, and Deliver passes it through Player's completion queue until its
 * frames are used up, then records the user and calls the continuation. Since the configuration is
 * read at the start, changing it does not alter a result already under way. Every delivery carries
 * the generation it started in, which is how Reset cuts it off.
 */
#include "engine/platform/SignIn.h"

#include "engine/core/MainThread.h"
#include "engine/core/Player.h"

#include <deque>
#include <memory>

namespace Engine {
namespace {

// Left untouched, this is a cancellation after one frame, because SignInResult starts as Canceled.
// SignInAsync relies on that when there is neither a script nor a standing user.
struct Scripted {
    SignInResult result;
    int frames = 1;
};

struct State {
    SignInConfiguration configuration;
    std::deque<Scripted> scripts;
    std::optional<std::string> standingUser;
    std::optional<SignInUser> current;
    int signIns = 0;
    int signOuts = 0;
    int generation = 0;  // bumped by Reset, so outcomes on their way are dropped
};

State& S() {
    static State state;
    return state;
}

// Each hop posts the next with one frame fewer: with 3 frames the hops run with framesLeft 3, 2
// and 1, and the third delivers. The shared pointers keep the result and the continuation alive
// between hops.
void Deliver(int generation, int framesLeft, std::shared_ptr<SignInResult> result,
             std::shared_ptr<SignIn::Continuation> done) {
    Player::PostCompletion([=] {
        if (S().generation != generation) return;
        if (framesLeft > 1) return Deliver(generation, framesLeft - 1, result, done);
        // Set before the continuation runs, so the continuation already sees the new user in
        // CurrentUser. A fault or cancellation leaves the earlier user in place.
        if (result->Status == SignInStatus::Succeeded) S().current = result->User;
        if (*done) (*done)(*result);
    });
}

SignInResult Fault(std::string status, std::optional<std::string> inner) {
    SignInResult r;
    r.Status = SignInStatus::Faulted;
    r.FaultStatus = std::move(status);
    r.InnerMessage = std::move(inner);
    r.FaultText = r.FaultStatus + (r.InnerMessage ? ": " + *r.InnerMessage : std::string());
    return r;
}

}  // namespace

void SignIn::SetConfiguration(SignInConfiguration configuration) {
    S().configuration = std::move(configuration);
}
const SignInConfiguration& SignIn::Configuration() {
    return S().configuration;
}

void SignIn::SignInAsync(Continuation done) {
    AssertMainThread();
    State& s = S();
    ++s.signIns;
    Scripted next;
    if (!s.scripts.empty()) {
        next = std::move(s.scripts.front());
        s.scripts.pop_front();
    } else if (s.standingUser) {
        next.result.Status = SignInStatus::Succeeded;
        next.result.User.UserId = *s.standingUser;
    }
    // Tested after the script was taken, so a sign-in that faults here still uses up its script
    // and keeps that script's frame count.
    if (s.configuration.RequestIdToken && s.configuration.WebClientId.empty())
        next.result = Fault("DeveloperError", "an ID token needs a web client id");
    if (next.result.Status == SignInStatus::Succeeded) {
        // The token is rebuilt for every success: client id "abc" and user "7" give
        // "id-token.abc.7".
        next.result.User.IdToken.clear();
        if (s.configuration.RequestIdToken)
            next.result.User.IdToken = "id-token." + s.configuration.WebClientId + "." + next.result.User.UserId;
    }
    Deliver(s.generation, next.frames < 1 ? 1 : next.frames, std::make_shared<SignInResult>(std::move(next.result)),
            std::make_shared<Continuation>(std::move(done)));
}

void SignIn::SignOut() {
    ++S().signOuts;
    S().current.reset();
}

const std::optional<SignInUser>& SignIn::CurrentUser() {
    return S().current;
}

void SignIn::ScriptUser(std::string userId, int frames) {
    Scripted s;
    s.result.Status = SignInStatus::Succeeded;
    s.result.User.UserId = std::move(userId);
    s.frames = frames;
    S().scripts.push_back(std::move(s));
}

void SignIn::ScriptFault(std::string status, std::optional<std::string> innerMessage, int frames) {
    S().scripts.push_back(Scripted{Fault(std::move(status), std::move(innerMessage)), frames});
}

void SignIn::ScriptCancel(int frames) {
    Scripted s;
    s.result.Status = SignInStatus::Canceled;
    s.frames = frames;
    S().scripts.push_back(std::move(s));
}

void SignIn::SetStandingUser(std::optional<std::string> userId) {
    S().standingUser = std::move(userId);
}

int SignIn::SignInCount() {
    return S().signIns;
}
int SignIn::SignOutCount() {
    return S().signOuts;
}

void SignIn::Reset() {
    State& s = S();
    s.configuration.UseGameSignIn = false;
    s.configuration.RequestIdToken = false;
    s.configuration.WebClientId.clear();
    s.scripts.clear();
    s.standingUser.reset();
    s.current.reset();
    s.signIns = 0;
    s.signOuts = 0;
    // Counted up, not set back to 0: an old delivery could otherwise match the generation again
    // and reach its continuation.
    ++s.generation;
}

}  // namespace Engine
