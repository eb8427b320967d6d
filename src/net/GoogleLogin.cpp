#include "src/net/GoogleLogin.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "src/base/platform/NetSettings.h"
#include "src/base/platform/RemoteAddress.h"
#include "src/core/EasySaveManager.h"
#include "src/net/FlyerSDK.h"
#include "src/net/HttpManager.h"
#include "src/net/NetSlots.h"
#include "src/net/TipFormData.h"
#include "src/ui/QuarnUIManager.h"
#include "src/ui/UISlots.h"

#include <chrono>
#include <exception>
#include <functional>
#include <type_traits>

ENGINE_COMPONENT(GoogleLogin, ENGINE_FIELD(googleBtn), ENGINE_FIELD(visitorBtn), ENGINE_FIELD(googleTip),
                 ENGINE_FIELD(visitorTip), ENGINE_FIELD(LogoutButton), ENGINE_FIELD(BindButton),
                 ENGINE_FIELD(Start_btn), ENGINE_FIELD(MainEnterBtn), ENGINE_FIELD(LoginAccount),
                 ENGINE_FIELD(LoginPassword), ENGINE_FIELD(visitorOutTipPanel), ENGINE_FIELD(LogoutSureBtn),
                 ENGINE_FIELD(LogoutCancelBtn), ENGINE_FIELD(bindPanel), ENGINE_FIELD(BindSureBtn),
                 ENGINE_FIELD(BindCancelBtn));

using GameInfo::RemoteAddress;

namespace {

constexpr const char* kPlatformMode = "1";
constexpr const char* kGuestMode = "2";

template <class T>
void Show(const Engine::Ref<T>& target, bool shown) {
    auto* t = target.Get();
    if (!t) return;
    if constexpr (std::is_same_v<T, Engine::GameObject>)
        t->SetActive(shown);
    else if (auto* go = t->gameObject())
        go->SetActive(shown);
}

// Runs the button's click listeners as a click would, also while the button is hidden.
void Press(const Engine::Ref<Engine::UI::Button>& button) {
    if (auto* b = button.Get()) b->onClick.Invoke();
}

void SetText(const Engine::Ref<Engine::UI::InputField>& field, std::string text) {
    if (auto* f = field.Get()) f->SetText(std::move(text));
}

std::string TextOf(const Engine::Ref<Engine::UI::InputField>& field) {
    auto* f = field.Get();
    return f ? f->text() : std::string();
}

std::string LoginMode() {
    return EasySaveManager::GetStringData(GoogleLogin::kLoginModeKey, "0");
}

void SetLoginMode(const char* mode) {
    EasySaveManager::SetStringData(GoogleLogin::kLoginModeKey, mode);
}

int64_t UtcMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void Listen(const Engine::Ref<Engine::UI::Button>& button, std::function<void()> handler) {
    if (auto* b = button.Get()) b->onClick.AddListener(std::move(handler));
}

}  // namespace

GoogleLogin::GoogleLogin() : webClientId(NetSettings::kSignInWebClientId) {}

GoogleLogin::~GoogleLogin() = default;

void GoogleLogin::Awake() {
    configuration = {.UseGameSignIn = false, .RequestIdToken = true, .WebClientId = webClientId};
}

void GoogleLogin::Start() {
    // The buttons may outlive this component: their listeners hold it weakly.
    const Engine::Ref<GoogleLogin> self(this);
    auto on = [self](void (*action)(GoogleLogin&)) {
        return [self, action] {
            if (auto* login = self.Get()) action(*login);
        };
    };
    Listen(googleBtn, on([](GoogleLogin& l) { l.OnGoogleBtn(); }));
    Listen(visitorBtn, on([](GoogleLogin& l) { l.OnVisitorBtn(); }));
    Listen(LogoutButton, on([](GoogleLogin& l) { l.OnLogout(); }));
    Listen(LogoutSureBtn, on([](GoogleLogin& l) { l.OnLogoutSure(); }));
    Listen(LogoutCancelBtn, on([](GoogleLogin& l) { Show(l.visitorOutTipPanel, false); }));
    Listen(BindButton, on([](GoogleLogin& l) { Show(l.bindPanel, true); }));
    Listen(BindSureBtn, on([](GoogleLogin& l) {
               FlyerSDK::SendEventToScene("ClickBindSureBtn");
               l.OnSignIn2();
           }));
    Listen(BindCancelBtn, on([](GoogleLogin& l) { Show(l.bindPanel, false); }));

    const std::string mode = LoginMode();
    if (mode == "0") {
        Show(googleBtn, true);
        Show(visitorBtn, true);
        Show(googleTip, false);
        Show(visitorTip, false);
    } else if (mode == kPlatformMode) {
        Show(googleBtn, false);
        Show(visitorBtn, false);
        Press(googleBtn);
    } else if (mode == kGuestMode) {
        Show(googleBtn, false);
        Show(visitorBtn, false);
        Press(visitorBtn);
    }
}

void GoogleLogin::OnGoogleBtn() {
    FlyerSDK::SendEventToScene("ClickGoogleBtn");
    OnSignIn();
}

void GoogleLogin::OnVisitorBtn() {
    FlyerSDK::SendEventToScene("ClickVisitorBtn");
    if (LoginMode() != kGuestMode) {
        const std::string n = std::to_string(UtcMilliseconds());
        SetText(LoginAccount, "V-" + n);
        SetText(LoginPassword, "PW-" + n);
        SetLoginMode(kGuestMode);
    }
    Show(googleBtn, false);
    Show(visitorBtn, false);
    Show(LogoutButton, true);
    Show(googleTip, false);
    Show(visitorTip, true);
    Show(BindButton, true);
    Press(Start_btn);
}

void GoogleLogin::OnLogout() {
    const std::string mode = LoginMode();
    if (mode == kPlatformMode) {
        OnSignOut();
        Show(LogoutButton, false);
        Show(MainEnterBtn, false);
        Show(googleBtn, true);
        Show(visitorBtn, true);
        Show(googleTip, false);
        Show(visitorTip, false);
    } else if (mode == kGuestMode) {
        Show(visitorOutTipPanel, true);
    }
}

void GoogleLogin::OnLogoutSure() {
    // The mode stays "2" and the fields keep the guest account.
    Show(visitorOutTipPanel, false);
    Show(LogoutButton, false);
    Show(MainEnterBtn, false);
    Show(googleBtn, true);
    Show(visitorBtn, true);
    Show(googleTip, false);
    Show(visitorTip, false);
    Show(BindButton, false);
}

void GoogleLogin::ApplyConfiguration() {
    configuration.UseGameSignIn = false;
    configuration.RequestIdToken = true;
    Engine::SignIn::SetConfiguration(configuration);
}

void GoogleLogin::StartSignIn(const char* line, void (GoogleLogin::*onResult)(const Engine::SignInResult&)) {
    ApplyConfiguration();
    Engine::Console::Log("{}", line);
    Engine::Ref<GoogleLogin> self(this);
    Engine::SignIn::SignInAsync([self, onResult](const Engine::SignInResult& result) {
        if (auto* login = self.Get()) (login->*onResult)(result);
    });
}

void GoogleLogin::OnSignIn() {
    StartSignIn("Calling SignIn", &GoogleLogin::OnSignInResult);
}

void GoogleLogin::OnSignIn2() {
    StartSignIn("Calling SignIn-BindMode", &GoogleLogin::OnBindSignInResult);
}

void GoogleLogin::OnSignOut() {
    Engine::Console::Log("Calling SignOut");
    Engine::SignIn::SignOut();
}

void GoogleLogin::LogFault(const Engine::SignInResult& result) {
    if (result.InnerMessage)
        Engine::Console::Log("Got Error: {} {}", result.FaultStatus, *result.InnerMessage);
    else
        Engine::Console::Log("Got Unexpected Exception?!?{}", result.FaultText);
}

void GoogleLogin::OnSignInResult(const Engine::SignInResult& result) {
    if (result.Status == Engine::SignInStatus::Faulted) {
        LogFault(result);
        return;
    }
    if (result.Status == Engine::SignInStatus::Canceled) {
        Engine::Console::Log("Canceled");
        return;
    }
    m_LastIdToken = result.User.IdToken;
    EnterAsPlatformAccount();
    SetText(LoginAccount, "G-" + result.User.UserId);
    SetText(LoginPassword, "PW-" + result.User.UserId);
    Press(Start_btn);
}

void GoogleLogin::OnBindSignInResult(const Engine::SignInResult& result) {
    if (result.Status == Engine::SignInStatus::Faulted) {
        Engine::Console::Log("ErrorStatus : {}", result.FaultStatus);
        LogFault(result);
        return;
    }
    if (result.Status == Engine::SignInStatus::Canceled) {
        Engine::Console::Log("Canceled");
        return;
    }
    m_LastIdToken = result.User.IdToken;
    tempPassword = "PW-" + result.User.UserId;
    bindAccountToken =
        Quarn::AccountBinding::BuildToken(TextOf(LoginAccount), TextOf(LoginPassword), RemoteAddress::GameChannel,
                                          result.User.UserId, NetSettings::kBindSigningKey);
    SendBindToken();
}

void GoogleLogin::SendBindToken() {
    // Made for each sending, so the passes follow the API bases of the channel in force.
    m_Binding = std::make_unique<Quarn::AccountBinding>(Quarn::AccountBinding::Seams{
        .Get =
            [](const std::string& url, Quarn::AccountBinding::Reply reply) {
                auto http = Quarn::Net.Http;
                if (!http) {
                    Engine::Console::Error("account binding: there is no HTTP manager to send the request");
                    reply(true, "no HTTP manager");
                    return;
                }
                http->SendData(url, HttpSendDataCallBack::From([reply](std::shared_ptr<HttpCallBackArgs> args) {
                                   if (args)
                                       reply(args->HasError, args->Value);
                                   else
                                       reply(true, "");
                               }));
            },
        .BindAccountPath = [] { return RemoteAddress::GetBindAccountPath(); },
        .SetNextDomain = [] { RemoteAddress::SetNextDomain(); },
        .ApiBaseCount = static_cast<int>(RemoteAddress::domainWeights.size())});
    Engine::Ref<GoogleLogin> self(this);
    m_Binding->Send(bindAccountToken, [self](const Quarn::BindAccountReply& reply) {
        auto* login = self.Get();
        if (!login) return;
        // Caught here: whoever delivers the reply would name the request, token and all.
        try {
            login->OnBindReply(reply);
        } catch (const std::exception& e) {
            Engine::Console::Error("account binding: handling the reply failed: {}", e.what());
        }
    });
}

void GoogleLogin::OnBindReply(const Quarn::BindAccountReply& reply) {
    if (!reply.Success) {
        OpenTipForm(132, "绑定失败");
        return;
    }
    OpenTipForm(131, "绑定成功");
    Show(bindPanel, false);
    Show(BindButton, false);
    EnterAsPlatformAccount();
    SetText(LoginAccount, reply.BindAccount);
    SetText(LoginPassword, tempPassword);
    tempPassword.clear();
    Press(Start_btn);
}

void GoogleLogin::EnterAsPlatformAccount() {
    SetLoginMode(kPlatformMode);
    Show(googleBtn, false);
    Show(visitorBtn, false);
    Show(LogoutButton, true);
    Show(googleTip, true);
    Show(visitorTip, false);
}

void GoogleLogin::OpenTipForm(int32_t id, const std::string& desc) {
    auto ui = Quarn::UserInterface.UI;
    if (!ui) {
        Engine::Console::Error("sign-in: there is no UI manager to open the tip form ({})", id);
        return;
    }
    ui->OpenUIForm(kTipFormId, std::any(TipFormData{id, desc}), "0", {});
}
