#pragma once
// GoogleLogin: the component of the login screen that decides which account the player enters
// with, a platform account (through the platform sign-in) or a guest account made on the device.
// Either way it fills LoginAccount and LoginPassword and presses Start_btn, whose handler (the
// login form's scripts) logs in with those texts. The way chosen is saved under "LoginMode"
// ("0" none yet, "1" platform, "2" guest) and taken again by itself at the next start.
//
//   platform    "G-" + user id / "PW-" + user id
//   new guest   "V-" + n / "PW-" + n, n the UTC time in milliseconds
//   bound       the reply's "BindAccount" / "PW-" + user id
//
// A guest binds the guest account to a platform account (bindPanel, BindSureBtn): the pair of
// accounts goes as a signed token to the API host's binding address (AccountBinding); a failing
// pass moves to the next API host, for at most as many passes as there are hosts, then the
// binding is refused. The tip form 200 tells the outcome (text keys 131 and 132).
//
// The web client id and the binding signing key are settings of the build; neither, nor the
// binding address or token, is written to the console. The platform's ID token of the last
// sign-in is kept for scripts (LastIdToken), so a server that verifies it can be given it.
//
// Attribution events go to the scene's "FlyerSDK" object; without one they are skipped with a
// warning. Main thread only; sign-in results and HTTP replies arrive there. The listeners it adds
// to the buttons, the sign-in and the binding hold it weakly: once it is gone they do nothing.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/SignIn.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "src/net/AccountBinding.h"

#include <cstdint>
#include <memory>
#include <string>

class GoogleLogin : public Engine::Component {
public:
    static constexpr const char* kLoginModeKey = "LoginMode";
    static constexpr int32_t kTipFormId = 200;

    GoogleLogin();
    ~GoogleLogin() override;

    // ---- set on the screen's object template ----
    Engine::Ref<Engine::UI::Button> googleBtn;
    Engine::Ref<Engine::UI::Button> visitorBtn;
    Engine::Ref<Engine::GameObject> googleTip;
    Engine::Ref<Engine::GameObject> visitorTip;
    Engine::Ref<Engine::UI::Button> LogoutButton;
    Engine::Ref<Engine::UI::Button> BindButton;
    Engine::Ref<Engine::UI::Button> Start_btn;
    Engine::Ref<Engine::UI::Button> MainEnterBtn;
    Engine::Ref<Engine::UI::InputField> LoginAccount;
    Engine::Ref<Engine::UI::InputField> LoginPassword;
    Engine::Ref<Engine::GameObject> visitorOutTipPanel;
    Engine::Ref<Engine::UI::Button> LogoutSureBtn;
    Engine::Ref<Engine::UI::Button> LogoutCancelBtn;
    Engine::Ref<Engine::GameObject> bindPanel;
    Engine::Ref<Engine::UI::Button> BindSureBtn;
    Engine::Ref<Engine::UI::Button> BindCancelBtn;

    // ---- from the build and at run time ----
    std::string webClientId;  // the build's web client id
    Engine::SignInConfiguration configuration;
    std::string bindAccountToken;  // the last binding token
    std::string tempPassword;      // "PW-" + user id while a binding waits for its reply

    // Platform sign-in to enter, platform sign-in to bind, sign-out.
    void OnSignIn();
    void OnSignIn2();
    void OnSignOut();

    // The ID token of the last successful platform sign-in (empty before one).
    const std::string& LastIdToken() const { return m_LastIdToken; }

protected:
    void Awake() override;
    void Start() override;

    // Opens the tip form with {id, desc}; a seam for tests of the screen.
    virtual void OpenTipForm(int32_t id, const std::string& desc);

private:
    void OnGoogleBtn();
    void OnVisitorBtn();
    void OnLogout();
    void OnLogoutSure();
    void OnSignInResult(const Engine::SignInResult& result);
    void OnBindSignInResult(const Engine::SignInResult& result);
    void SendBindToken();
    void OnBindReply(const Quarn::BindAccountReply& reply);
    void EnterAsPlatformAccount();
    void ApplyConfiguration();
    // Applies the configuration, writes `line` and signs in; the result goes to `onResult` while
    // the screen lives.
    void StartSignIn(const char* line, void (GoogleLogin::*onResult)(const Engine::SignInResult&));
    static void LogFault(const Engine::SignInResult& result);

    std::string m_LastIdToken;
    std::unique_ptr<Quarn::AccountBinding> m_Binding;
};
ENGINE_DECLARE_COMPONENT(GoogleLogin);
