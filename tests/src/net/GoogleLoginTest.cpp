// The sign-in screen: its start-up by the saved way in, guest entry and logout, the platform
// sign-in outcomes, and account binding against a loopback API host.
#include "engine/content/Instantiate.h"
#include "engine/content/TemplateFile.h"
#include "engine/core/GameObject.h"
#include "engine/net/AttributionSdk.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/SignIn.h"
#include "src/base/platform/NetSettings.h"
#include "src/base/platform/RemoteAddress.h"
#include "src/core/EasySaveManager.h"
#include "src/net/AccountBinding.h"
#include "src/net/FlyerSDK.h"
#include "src/net/GoogleLogin.h"
#include "tests/src/net/NetFixture.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using Engine::GameObject;
using Engine::UI::Button;
using Engine::UI::InputField;
using GameInfo::RemoteAddress;
using Strings = std::vector<std::string>;

namespace {

// The defaulted equality lets the tests compare a whole list of tips, id and text together, so an
// extra, missing or repeated tip fails just like a wrong one.
struct Tip {
    int32_t id;
    std::string desc;
    bool operator==(const Tip&) const = default;
};

// Replaces only the opening of the tip form, so the rest of GoogleLogin runs as it is and a test
// reads the outcome of a binding from the recorded tips.
class RecordingLogin : public GoogleLogin {
public:
    // Not owned, and dereferenced without a check: it has to be set before the first tip.
    // LoginScreen points it at its own list right after adding the component.
    std::vector<Tip>* tips = nullptr;
    // The tip is stored before the throw, so RunUntilTip still sees it and ends although the
    // handler failed.
    bool throwOnTip = false;

protected:
    void OpenTipForm(int32_t id, const std::string& desc) override {
        tips->push_back({id, desc});
        if (throwOnTip) throw std::runtime_error("tip form broke");
    }
};

// The login screen's objects under one root, the component wired to them, a "FlyerSDK" object,
// and a recorder on Start_btn of the texts it was pressed with.
struct LoginScreen {
    // Stays the first member: the root's initializer below already needs the world it holds, and
    // on destruction it goes last. Its constructor also resets EasySaveManager's static state, so
    // a preset can only be saved after it.
    NetFixture net;
    GameObject* root = GameObject::Create("Login");
    std::vector<Tip> tips;
    Strings starts;  // "account/password" at each press of Start_btn

    // Unset until the constructor body fills them; the body makes the panels before the buttons
    // that sit inside them.
    Button *google, *visitor, *logout, *bind, *start, *mainEnter, *logoutSure, *logoutCancel, *bindSure, *bindCancel;
    GameObject *googleTip, *visitorTip, *logoutPanel, *bindPanel;
    InputField *account, *password;
    RecordingLogin* login = nullptr;

    // preset: the saved "LoginMode" before the screen starts (none: never saved).
    explicit LoginScreen(std::optional<std::string> preset = std::nullopt) {
        // These are static states that outlive a screen, so each screen begins by clearing what an
        // earlier one left. For the tests this means that scripted users and domain weights must
        // be set after the screen is built, or they are lost here.
        Engine::SignIn::Reset();
        Engine::AttributionSdk::ResetForTests();
        RemoteAddress::ResetToBuildDefaults();
        // Saved before the login component exists, so its start-up already finds the mode. Without
        // a preset the key stays absent, which is a different case from a saved "0".
        if (preset) EasySaveManager::SetStringData("LoginMode", *preset);
        GameObject::Create("FlyerSDK")->AddComponent<FlyerSDK>();
        google = MakeButton("googleBtn");
        visitor = MakeButton("visitorBtn");
        logout = MakeButton("LogoutButton", false);
        bind = MakeButton("BindButton", false);
        start = MakeButton("Start_btn");
        mainEnter = MakeButton("MainEnterBtn", false);
        logoutPanel = Child("visitorOutTipPanel", false);
        logoutSure = MakeButton("LogoutSureBtn", true, logoutPanel);
        logoutCancel = MakeButton("LogoutCancelBtn", true, logoutPanel);
        bindPanel = Child("bindPanel", false);
        bindSure = MakeButton("BindSureBtn", true, bindPanel);
        bindCancel = MakeButton("BindCancelBtn", true, bindPanel);
        googleTip = Child("googleTip", true);
        visitorTip = Child("visitorTip", true);
        account = Child("LoginAccount", true)->AddComponent<InputField>();
        password = Child("LoginPassword", true)->AddComponent<InputField>();
        // The fields are read at the moment of the press, so an entry also proves the order: had
        // the login pressed Start_btn before filling them, the old texts would be recorded. The
        // captured pointer ties the listener to this very LoginScreen, which must stay where it
        // was built.
        start->onClick.AddListener([this] { starts.push_back(account->text() + "/" + password->text()); });

        // The references are set only after AddComponent returns, so start-up work that uses them
        // has to wait for a frame. That is why the tests step at least one frame before they press
        // anything.
        login = root->AddComponent<RecordingLogin>();
        login->tips = &tips;
        login->googleBtn = google;
        login->visitorBtn = visitor;
        login->googleTip = googleTip;
        login->visitorTip = visitorTip;
        login->LogoutButton = logout;
        login->BindButton = bind;
        login->Start_btn = start;
        login->MainEnterBtn = mainEnter;
        login->LoginAccount = account;
        login->LoginPassword = password;
        login->visitorOutTipPanel = logoutPanel;
        login->LogoutSureBtn = logoutSure;
        login->LogoutCancelBtn = logoutCancel;
        login->bindPanel = bindPanel;
        login->BindSureBtn = bindSure;
        login->BindCancelBtn = bindCancel;
    }
    // The body runs while the world in net still exists. Resetting the address here keeps a later
    // test from calling a loopback server that is already closed.
    ~LoginScreen() {
        Engine::SignIn::Reset();
        RemoteAddress::ResetToBuildDefaults();
    }

    // Without a parent the object hangs under the root; the confirm and cancel buttons pass their
    // panel instead.
    GameObject* Child(const char* name, bool active, GameObject* parent = nullptr) {
        auto* go = GameObject::Create(name);
        go->transform()->SetParent((parent ? parent : root)->transform());
        go->SetActive(active);
        return go;
    }
    Button* MakeButton(const char* name, bool active = true, GameObject* parent = nullptr) {
        return Child(name, active, parent)->AddComponent<Button>();
    }

    void Frames(int n = 3) { net.World().StepFrames(n); }
    // The fallback "unsaved" differs from every mode used here, so a mode that was not written
    // cannot be mistaken for "0".
    std::string Mode() { return EasySaveManager::GetStringData("LoginMode", "unsaved"); }
    // Which of the marked objects are shown, in a fixed order.
    Strings Shown() const {
        // Checks each object's own flag, not its parents'. The buttons inside a panel keep their
        // flag on while the panel is hidden, so the panels are listed and their buttons are not.
        Strings out;
        for (auto [name, go] :
             std::initializer_list<std::pair<const char*, GameObject*>>{{"googleBtn", google->gameObject()},
                                                                        {"visitorBtn", visitor->gameObject()},
                                                                        {"googleTip", googleTip},
                                                                        {"visitorTip", visitorTip},
                                                                        {"LogoutButton", logout->gameObject()},
                                                                        {"BindButton", bind->gameObject()},
                                                                        {"visitorOutTipPanel", logoutPanel},
                                                                        {"bindPanel", bindPanel}})
            if (go->activeSelf()) out.push_back(name);
        return out;
    }
    // Keeps only the names of "SendEvent" calls, in call order; other recorded SDK calls are left
    // out so they cannot disturb the comparisons.
    Strings Events() const {
        Strings out;
        for (const auto& c : Engine::AttributionSdk::Calls())
            if (c.op == "SendEvent") out.push_back(c.name);
        return out;
    }
};

// Each saved mode leads to its own start: none or "0" waits for a choice and ends as "0", "1" runs
// the platform sign-in by itself, "2" enters as the guest. An unknown value such as "x" matches no
// way in, so the buttons and tips stay as the constructor left them and the value is kept.
TEST(GoogleLogin, StartUpFollowsTheSavedWayIn) {
    struct Case {
        std::optional<std::string> preset;
        std::string savedAfter;
        Strings shown;  // after the start and the sign-in it may start
        Strings events;
        Strings starts;
    };
    const Case cases[] = {
        {std::nullopt, "0", {"googleBtn", "visitorBtn"}, {}, {}},
        {"0", "0", {"googleBtn", "visitorBtn"}, {}, {}},
        {"1", "1", {"googleTip", "LogoutButton"}, {"ClickGoogleBtn"}, {"G-7/PW-7"}},
        // A returning guest enters with whatever the fields hold (the template's texts here).
        {"2", "2", {"visitorTip", "LogoutButton", "BindButton"}, {"ClickVisitorBtn"}, {"V-5/PW-5"}},
        {"x", "x", {"googleBtn", "visitorBtn", "googleTip", "visitorTip"}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preset.value_or("(never saved)"));
        LoginScreen s(c.preset);
        // Set before the first frame, because start-up may read them at once. Mode "2" enters with
        // exactly these texts, while in mode "1" the platform account replaces them, giving
        // "G-7/PW-7" for user 7.
        s.account->SetText("V-5");
        s.password->SetText("PW-5");
        // Scripted for every case, not only for "1", so a sign-in count of zero shows that no
        // sign-in was asked for rather than that none could succeed.
        Engine::SignIn::ScriptUser("7");
        s.Frames();
        EXPECT_EQ(s.Mode(), c.savedAfter);
        EXPECT_EQ(s.Shown(), c.shown);
        EXPECT_EQ(s.Events(), c.events);
        EXPECT_EQ(s.starts, c.starts);
        // Comparing an empty optional with "1" is false, so the never-saved case expects zero
        // without a branch of its own.
        EXPECT_EQ(Engine::SignIn::SignInCount(), c.preset == "1" ? 1 : 0);
    }
}

// With empty fields a guest gets a name made from the clock in milliseconds: at 1700000000000 that
// is "V-1700000000000" with the password "PW-1700000000000". The test takes the number from the
// account and expects the same one everywhere after.
TEST(GoogleLogin, NewGuestThenLogoutAndTheSameGuestAgain) {
    LoginScreen s;
    s.Frames(1);
    using namespace std::chrono;
    const auto ms = [] { return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count(); };
    // Readings on both sides of the press bound the number, so the check needs no fixed clock and
    // holds even when the press falls on a new millisecond.
    const int64_t before = ms();
    s.visitor->Press();
    const int64_t after = ms();

    // A search from the end limited to position 0 is a prefix test. It must hold before the two
    // characters are cut off, hence the assert.
    ASSERT_EQ(s.account->text().rfind("V-", 0), 0u);
    const std::string n = s.account->text().substr(2);
    EXPECT_GE(std::stoll(n), before);
    EXPECT_LE(std::stoll(n), after);
    EXPECT_EQ(s.password->text(), "PW-" + n);
    EXPECT_EQ(s.Mode(), "2");
    EXPECT_EQ(s.Shown(), (Strings{"visitorTip", "LogoutButton", "BindButton"}));
    EXPECT_EQ(s.starts, (Strings{"V-" + n + "/PW-" + n}));

    // A guest's logout only opens a confirmation panel. Cancelling closes it and changes nothing
    // else; only the second round, confirmed, brings the entry buttons back.
    s.logout->Press();
    EXPECT_EQ(s.Shown(), (Strings{"visitorTip", "LogoutButton", "BindButton", "visitorOutTipPanel"}));
    s.logoutCancel->Press();
    EXPECT_EQ(s.Shown(), (Strings{"visitorTip", "LogoutButton", "BindButton"}));
    s.logout->Press();
    s.logoutSure->Press();
    EXPECT_EQ(s.Shown(), (Strings{"googleBtn", "visitorBtn"}));
    // Logging out does not clear the saved mode, so the next start would still take the guest's
    // way in.
    EXPECT_EQ(s.Mode(), "2");

    // The second entry must bring back the same number, not a fresh clock reading, or the guest
    // would lose the account. The logout in between adds no event of its own.
    s.visitor->Press();
    EXPECT_EQ(s.starts, (Strings{"V-" + n + "/PW-" + n, "V-" + n + "/PW-" + n}));
    EXPECT_EQ(s.Events(), (Strings{"ClickVisitorBtn", "ClickVisitorBtn"}));
}

// A sign-in that fails or is cancelled must leave the screen, the saved mode and the fields' use
// untouched and only write to the console. The last part follows a successful sign-in through to
// logout.
TEST(GoogleLogin, PlatformSignInOutcomes) {
    struct Case {
        const char* name;
        bool bindMode;
        // A plain function pointer, so the lambdas capture nothing. It is called after the screen
        // is built, since the screen's constructor resets the scripted sign-in.
        void (*script)();
        Strings lines;  // after "Calling SignIn..."
    };
    const Case cases[] = {
        {"fault",
         false,
         [] { Engine::SignIn::ScriptFault("NetworkError", "no route"); },
         {"Got Error: NetworkError no route"}},
        {"bare fault",
         false,
         [] { Engine::SignIn::ScriptFault("InternalError", std::nullopt); },
         {"Got Unexpected Exception?!?InternalError"}},
        {"cancel", false, [] { Engine::SignIn::ScriptCancel(); }, {"Canceled"}},
        {"bind fault",
         true,
         [] { Engine::SignIn::ScriptFault("NetworkError", "no route"); },
         {"ErrorStatus : NetworkError", "Got Error: NetworkError no route"}},
        {"bind cancel", true, [] { Engine::SignIn::ScriptCancel(); }, {"Canceled"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoginScreen s;
        s.Frames(1);
        const Strings shown = s.Shown();
        c.script();
        // The binding variant is called directly, without a guest or an open panel, so that only
        // the outcome of the sign-in itself is compared with the ordinary way.
        if (c.bindMode)
            s.login->OnSignIn2();
        else
            s.google->Press();
        s.Frames();
        const auto& capture = s.net.World().Capture();
        EXPECT_TRUE(capture.Contains(c.bindMode ? "Calling SignIn-BindMode" : "Calling SignIn"));
        for (const auto& line : c.lines) EXPECT_TRUE(capture.Contains(line)) << line;
        EXPECT_EQ(s.Shown(), shown);
        // The "0" comes from start-up on a clean save; a failed sign-in must not replace it with
        // "1", or the next start would sign in by itself.
        EXPECT_EQ(s.Mode(), "0");
        EXPECT_TRUE(s.starts.empty());
        // A binding that gets no platform user stops before any request, so it opens no tip, not
        // even the one for a failed binding.
        EXPECT_TRUE(s.tips.empty());
    }

    // Success: the platform account, its ID token kept; logout signs out and keeps the mode.
    LoginScreen s;
    s.Frames(1);
    Engine::SignIn::ScriptUser("7");
    s.google->Press();
    s.Frames();
    EXPECT_EQ(Engine::SignIn::Configuration().WebClientId, NetSettings::kSignInWebClientId);
    EXPECT_TRUE(Engine::SignIn::Configuration().RequestIdToken);
    EXPECT_FALSE(Engine::SignIn::Configuration().UseGameSignIn);
    // Read while the user is still signed in: the comparison dereferences the current user, so it
    // belongs before the logout below.
    EXPECT_EQ(s.login->LastIdToken(), Engine::SignIn::CurrentUser()->IdToken);
    EXPECT_FALSE(s.login->LastIdToken().empty());
    EXPECT_EQ(s.starts, (Strings{"G-7/PW-7"}));
    EXPECT_EQ(s.Mode(), "1");
    // The constructor left this button hidden, so it is shown first; otherwise the check that
    // logout hides it would pass without logout doing anything.
    s.mainEnter->gameObject()->SetActive(true);
    // Unlike the guest's logout, this one asks for no confirmation: a single press signs out and
    // returns to the entry buttons.
    s.logout->Press();
    EXPECT_TRUE(s.net.World().Capture().Contains("Calling SignOut"));
    EXPECT_EQ(Engine::SignIn::SignOutCount(), 1);
    EXPECT_EQ(s.Shown(), (Strings{"googleBtn", "visitorBtn"}));
    EXPECT_FALSE(s.mainEnter->gameObject()->activeSelf());
    EXPECT_EQ(s.Mode(), "1");
}

// Frames until the binding has its tip, bounded by wall-clock time (the server answers on its
// own thread).
void RunUntilTip(LoginScreen& s) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Running out of time is not reported here; the tips then stay empty and the caller's own
    // check on them fails.
    while (s.tips.empty() && std::chrono::steady_clock::now() < end) {
        s.net.World().Step(0.05f);
        // Waits for the transfer instead of spinning through frames, and only while one is active,
        // since the sign-in before the request needs frames and nothing else.
        if (Engine::HttpClient::ActiveCount() > 0) Engine::HttpClient::WaitForActivity(10);
    }
}

// A guest who opens the binding panel and confirms, with the platform user 7 scripted.
void BindAsGuest(LoginScreen& s) {
    s.Frames(1);
    // Filled fields together with the saved mode "2" make this a returning guest, who enters as
    // "V-1/PW-1". The token can then be checked against known values instead of a name made from
    // the clock.
    s.account->SetText("V-1");
    s.password->SetText("PW-1");
    EasySaveManager::SetStringData("LoginMode", "2");
    s.visitor->Press();
    s.bind->Press();
    // The platform sign-in starts only on the confirmation, so scripting the user just before it
    // is early enough.
    Engine::SignIn::ScriptUser("7");
    s.bindSure->Press();
    RunUntilTip(s);
}

// A binding counts as successful only if the reply has the result code 1, as a number or as text,
// and also names the bound account. Leaving out either one fails like a code of "0".
TEST(GoogleLogin, BindingReplies) {
    struct Case {
        const char* reply;
        bool success;
    };
    const Case cases[] = {
        {R"({"ResultCode":1,"BindAccount":"G-7"})", true},
        {R"({"ResultCode":"1","BindAccount":"G-7"})", true},
        {R"({"ResultCode":"0","BindAccount":"G-7"})", false},
        {R"({"BindAccount":"G-7"})", false},
        {R"({"ResultCode":1})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        // Declared before the screen so that it is destroyed after it: the fixture aborts open
        // transfers while the server still runs. A new server per case also starts the request
        // count at zero.
        LoopbackHttpServer server;
        server.SetRule("/api/bind_account", HttpRule().Body(c.reply).ContentType("application/json"));
        LoginScreen s;
        // Has to follow the screen's constructor, which restores the built-in addresses. With a
        // single host there is nowhere to fail over to, so exactly one request is expected even
        // for a refused binding.
        RemoteAddress::SetDomainWeights({{1, server.Url("/api/"), 1}});
        RemoteAddress::CurrentDomain = server.Url("/api/");
        BindAsGuest(s);

        ASSERT_EQ(server.RequestCount("/api/bind_account"), 1u);
        const std::string token = server.Requests().back().Field("token");
        // The token is built again from its inputs: the guest's account and password, the channel,
        // the platform user's id and the signing key. A change in any of them, or in which account
        // is sent, shows up here.
        EXPECT_EQ(token, Quarn::AccountBinding::BuildToken("V-1", "PW-1", RemoteAddress::GameChannel, "7",
                                                           NetSettings::kBindSigningKey));
        EXPECT_EQ(s.login->bindAccountToken, token);
        EXPECT_EQ(s.Events(), (Strings{"ClickVisitorBtn", "ClickBindSureBtn"}));
        if (c.success) {
            EXPECT_EQ(s.tips, (std::vector<Tip>{{131, "绑定成功"}}));
            // A successful binding turns the guest into a platform user: the bind button and the
            // panel go, the mode becomes "1", the game is entered again as "G-7/PW-7" and the
            // password kept for the switch is cleared.
            EXPECT_EQ(s.Shown(), (Strings{"googleTip", "LogoutButton"}));
            EXPECT_EQ(s.Mode(), "1");
            EXPECT_EQ(s.starts.back(), "G-7/PW-7");
            EXPECT_TRUE(s.login->tempPassword.empty());
        } else {
            EXPECT_EQ(s.tips, (std::vector<Tip>{{132, "绑定失败"}}));
            // After a failure the panel stays open over an unchanged guest, and the last entry is
            // still the guest's own, so no new entry was made.
            EXPECT_EQ(s.Shown(), (Strings{"visitorTip", "LogoutButton", "BindButton", "bindPanel"}));
            EXPECT_EQ(s.Mode(), "2");
            EXPECT_EQ(s.starts.back(), "V-1/PW-1");
        }
        // Neither the key, the web client id, the token nor the binding address reaches the console.
        for (const auto& line : s.net.World().Capture().Texts()) {
            EXPECT_EQ(line.find(NetSettings::kBindSigningKey), std::string::npos) << line;
            EXPECT_EQ(line.find(NetSettings::kSignInWebClientId), std::string::npos) << line;
            EXPECT_EQ(line.find(token), std::string::npos) << line;
            EXPECT_EQ(line.find("bind_account?"), std::string::npos) << line;
        }
    }
}

// Two error statuses in a row: each host is asked once, and only when none is left does the one
// failure tip appear.
TEST(GoogleLogin, BindingFailsOverOncePerApiHostThenRefuses) {
    LoopbackHttpServer server;
    server.SetRule("/a/bind_account", HttpRule().Status(500));
    server.SetRule("/b/bind_account", HttpRule().Status(503));
    LoginScreen s;
    // Two paths on one server stand in for two hosts, which allows separate counts per host as
    // well as the total below.
    RemoteAddress::SetDomainWeights({{1, server.Url("/a/"), 1}, {2, server.Url("/b/"), 1}});
    RemoteAddress::CurrentDomain = server.Url("/a/");
    BindAsGuest(s);

    EXPECT_EQ(s.tips, (std::vector<Tip>{{132, "绑定失败"}}));
    EXPECT_EQ(server.RequestCount("/a/bind_account"), 1u);
    EXPECT_EQ(server.RequestCount("/b/bind_account"), 1u);
    // Three more seconds of game time, in frames of 0.1 s, would let a late retry or a second tip
    // show itself.
    s.net.World().StepFrames(30, 0.1f);
    EXPECT_EQ(server.RequestCount(), 2u);
    EXPECT_EQ(s.tips.size(), 1u);
    EXPECT_EQ(s.Mode(), "2");
}

// The reply is a success, but showing its tip throws. The error must end up as a console line
// carrying the exception's text, without the request's address or token.
TEST(GoogleLogin, AFailingReplyHandlerNamesNeitherAddressNorToken) {
    LoopbackHttpServer server;
    server.SetRule("/api/bind_account", HttpRule().Body(R"({"ResultCode":1,"BindAccount":"G-7"})"));
    LoginScreen s;
    s.login->throwOnTip = true;
    RemoteAddress::SetDomainWeights({{1, server.Url("/api/"), 1}});
    RemoteAddress::CurrentDomain = server.Url("/api/");
    BindAsGuest(s);
    // One tip only: the exception does not lead to a second tip for a failed binding.
    ASSERT_EQ(s.tips.size(), 1u);
    EXPECT_TRUE(s.net.World().Capture().Contains("handling the reply failed: tip form broke"));
    for (const auto& line : s.net.World().Capture().Texts()) {
        EXPECT_EQ(line.find(s.login->bindAccountToken), std::string::npos) << line;
        EXPECT_EQ(line.find("bind_account?"), std::string::npos) << line;
    }
}

// The buttons outlive a screen component destroyed on its own: their clicks then do nothing.
TEST(GoogleLogin, ButtonsPressedAfterTheScreenIsGoneDoNothing) {
    LoginScreen s("0");
    s.Frames(1);
    // Destroys the component alone; the buttons and the root stay, along with whatever the
    // component had added to their click events.
    Engine::Object::DestroyImmediate(s.login);
    s.Frames(2);  // the component's memory goes at the end of its frame
    // Invoke runs the click listeners directly, including those of buttons inside the hidden
    // panels. A listener that still reached for the component would be using freed memory by now.
    for (Button* b : {s.google, s.visitor, s.logout, s.logoutSure, s.logoutCancel, s.bind, s.bindSure, s.bindCancel})
        b->onClick.Invoke();
    EXPECT_TRUE(s.starts.empty());
    EXPECT_EQ(s.Mode(), "0");
}

TEST(GoogleLogin, AMissingAttributionObjectOnlyWarns) {
    LoginScreen s;
    // Removed before the first frame, so neither start-up nor the click can find it. The entry
    // must still go through, with the event skipped and a line in the console.
    Engine::Object::DestroyImmediate(GameObject::Find("FlyerSDK"));
    s.Frames(1);
    s.visitor->Press();
    EXPECT_TRUE(s.net.World().Capture().Contains("event ClickVisitorBtn skipped"));
    EXPECT_EQ(s.starts.size(), 1u);
}

// Builds a screen template in which every reference has a child of the same name, then checks that
// loading it resolves each one. A field that is renamed or not registered for loading comes out
// null and is named in the failure.
TEST(GoogleLogin, TheScreenTemplateWiresEveryField) {
    NetFixture net;
    std::string children, fields;
    // Adds one child and the field that points to it. For "googleBtn" and "Button" the field
    // becomes "googleBtn": "googleBtn:Button"; with no component it is the bare name, which refers
    // to the object itself. The comma goes before every entry but the first, keeping the JSON
    // valid.
    auto add = [&](const std::string& name, const char* component) {
        children += std::string(children.empty() ? "" : ",") + R"({"name": ")" + name +
                    R"(", "components": [{"type": "RectTransform"})" +
                    (component ? std::string(R"(, {"type": ")") + component + "\"}" : "") + "]}";
        fields += std::string(fields.empty() ? "" : ",") + "\"" + name + "\": \"" + name +
                  (component ? std::string(":") + component : "") + "\"";
    };
    for (const char* b : {"googleBtn", "visitorBtn", "LogoutButton", "BindButton", "Start_btn", "MainEnterBtn",
                          "LogoutSureBtn", "LogoutCancelBtn", "BindSureBtn", "BindCancelBtn"})
        add(b, "Button");
    for (const char* f : {"LoginAccount", "LoginPassword"}) add(f, "InputField");
    for (const char* o : {"googleTip", "visitorTip", "visitorOutTipPanel", "bindPanel"}) add(o, nullptr);
    const std::string json = R"({"name": "LoginPanel", "components": [{"type": "RectTransform"},
        {"type": "GoogleLogin", "fields": {)" +
                             fields + R"(}}], "children": [)" + children + "]}";
    auto tmpl = Engine::TemplateFile::Read(json, "LoginPanel.prefab");
    ASSERT_NE(tmpl, nullptr);
    GameObject* screen = Engine::Instantiate(*tmpl);
    auto* login = screen->GetComponent<GoogleLogin>();
    ASSERT_NE(login, nullptr);
    const std::vector<std::pair<const char*, const Engine::Object*>> wired = {
        {"googleBtn", login->googleBtn.Get()},
        {"visitorBtn", login->visitorBtn.Get()},
        {"googleTip", login->googleTip.Get()},
        {"visitorTip", login->visitorTip.Get()},
        {"LogoutButton", login->LogoutButton.Get()},
        {"BindButton", login->BindButton.Get()},
        {"Start_btn", login->Start_btn.Get()},
        {"MainEnterBtn", login->MainEnterBtn.Get()},
        {"LoginAccount", login->LoginAccount.Get()},
        {"LoginPassword", login->LoginPassword.Get()},
        {"visitorOutTipPanel", login->visitorOutTipPanel.Get()},
        {"LogoutSureBtn", login->LogoutSureBtn.Get()},
        {"LogoutCancelBtn", login->LogoutCancelBtn.Get()},
        {"bindPanel", login->bindPanel.Get()},
        {"BindSureBtn", login->BindSureBtn.Get()},
        {"BindCancelBtn", login->BindCancelBtn.Get()},
    };
    for (const auto& [name, object] : wired) EXPECT_NE(object, nullptr) << name;
    // No frame has been stepped, so the sign-in configuration must already be complete once the
    // template is instantiated.
    EXPECT_EQ(login->configuration.WebClientId, NetSettings::kSignInWebClientId);
    EXPECT_TRUE(login->configuration.RequestIdToken);
}

}  // namespace
