#pragma once
// The platform sign-in service, as a stand-in whose outcomes are scripted. A sign-in finishes on
// the main thread, in frame step 2 of a later frame (never inside the call), with a user, a fault
// or a cancellation.
//
//   Engine::SignIn::SetConfiguration({.RequestIdToken = true, .WebClientId = clientId});
//   Engine::SignIn::ScriptUser("7");                       // tests and the demo choose the outcome
//   Engine::SignIn::SignInAsync([](const Engine::SignInResult& r) { ... });
//
// Scripted outcomes are used in order, one per sign-in; with none left the standing outcome
// applies (a cancellation unless SetStandingUser named an account). Asking for an ID token without
// a web client id faults with "DeveloperError", whatever is scripted.
// Main thread only.

#include <functional>
#include <optional>
#include <string>

namespace Engine {

struct SignInConfiguration {
    bool UseGameSignIn = false;
    bool RequestIdToken = false;
    std::string WebClientId;
};

struct SignInUser {
    std::string UserId;
    std::string IdToken;  // empty unless the configuration asks for one
};

enum class SignInStatus { Succeeded, Faulted, Canceled };

struct SignInResult {
    SignInStatus Status = SignInStatus::Canceled;
    SignInUser User;                          // Succeeded
    std::string FaultStatus;                  // Faulted: the status code's name ("NetworkError", ...)
    std::optional<std::string> InnerMessage;  // Faulted: the first inner error's message, if there is one
    std::string FaultText;                    // Faulted: the whole error text
};

class SignIn {
public:
    using Continuation = std::function<void(const SignInResult&)>;

    static void SetConfiguration(SignInConfiguration configuration);
    static const SignInConfiguration& Configuration();

    static void SignInAsync(Continuation done);
    static void SignOut();
    static const std::optional<SignInUser>& CurrentUser();

    // Scripting: each outcome is delivered `frames` frames after its sign-in starts (at least 1).
    static void ScriptUser(std::string userId, int frames = 1);
    static void ScriptFault(std::string status, std::optional<std::string> innerMessage, int frames = 1);
    static void ScriptCancel(int frames = 1);
    static void SetStandingUser(std::optional<std::string> userId);

    static int SignInCount();
    static int SignOutCount();
    // Forgets configuration, scripts, the user and the counts; outcomes still on their way are dropped.
    static void Reset();
};

}  // namespace Engine
