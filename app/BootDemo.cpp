/*
 * The driver polls the boot scene from Update and acts on what it finds by object path, without
 * events from the boot code. Until the launch scene is up, each Update goes through Follow, which
 * prints changed texts, presses the download button or ends the run through Stop. Once a current
 * procedure exists, the driver calls onLaunch and from then on only counts the linger time. The
 * outcome lives in g_LaunchSeen and g_StopReason, which Start resets and the two getters expose.
 */
#include "app/BootDemo.h"

#include "app/ChannelRebase.h"
#include "app/HostReport.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/boot/CheckUpdate.h"
#include "src/boot/LoadZip.h"
#include "src/entry/GameEntry.h"
#include "src/entry/ProcedureManager.h"

#include <cstdio>
#include <string>

namespace BootDemo {
namespace {

// Kept outside the driver so the host can still read the result after the driver object is gone.
bool g_LaunchSeen = false;
std::string g_StopReason;

// Prints one line of the demo (the boot switches the console off unless the channel logs).
void Say(const std::string& line) {
    std::printf("boot demo: %s\n", line.c_str());
    std::fflush(stdout);
}

// Keeps a multi-line text on one output line by turning each newline into a space.
std::string OneLine(std::string text) {
    for (auto& c : text)
        if (c == '\n') c = ' ';
    return text;
}

class BootDemoDriver final : public Engine::Component {
public:
    std::function<void()> onLaunch;
    double lingerSeconds = -1;

protected:
    void Update() override {
        // Updates may still arrive after Application::Quit was called; this keeps them from
        // reporting or quitting a second time.
        if (m_Quit) return;
        if (!g_LaunchSeen) {
            // This path leaves both g_LaunchSeen and g_StopReason unset, which lets a caller tell
            // a failed start from a boot that stopped at a prompt.
            if (Quarn::GameEntry::StartFailed()) {
                Say("the entry component's start failed; the run ends");
                Quit();
                return;
            }
            Follow();
            // Follow may have stopped the run, and a stopped run must not go on to call onLaunch.
            if (m_Quit) return;
            const auto& procedures = Quarn::GameEntry::Procedure;
            if (procedures && procedures->CurrProcedure()) {
                // Set before the callback runs, so LaunchSeen() is already true inside onLaunch
                // and a later Update can't call it again.
                g_LaunchSeen = true;
                m_LaunchAt = Engine::Time::realtimeSinceStartup();
                Say("the launch scene is up");
                if (onLaunch) onLaunch();
            }
            return;
        }
        // Checked from the Update after the launch onwards. With lingerSeconds 2 and a launch at
        // 10.0, the first Update at 12.0 or later quits; with 0 it is the very next one.
        if (lingerSeconds >= 0 && Engine::Time::realtimeSinceStartup() - m_LaunchAt >= lingerSeconds) Quit();
    }

private:
    void Quit() {
        m_Quit = true;
        Engine::Application::Quit();
    }

    // The boot cannot go on without the player: records why, reports it and quits.
    void Stop(const std::string& prompt, const std::string& text, const std::string& lastFailure) {
        g_StopReason = "the boot stopped at the " + prompt + " prompt (\"" + OneLine(text) + "\")";
        if (!lastFailure.empty()) g_StopReason += "; the last failure: " + lastFailure;
        Host::ReportError("{}", g_StopReason);
        Quit();
    }

    // Returns null for the states the demo can go on from, no prompt and the download size; any
    // name returned makes Follow stop the run.
    static const char* PromptName(CheckUpdate::Prompt prompt) {
        switch (prompt) {
            case CheckUpdate::Prompt::ForcedUpdate:
                return "forced-update";
            case CheckUpdate::Prompt::Failed:
                return "failed-download";
            case CheckUpdate::Prompt::TimedOut:
                return "time-out";
            case CheckUpdate::Prompt::None:
            case CheckUpdate::Prompt::DownloadSize:
                break;
        }
        return nullptr;
    }

    // The language-pack panel's retry prompt, once the boot driver has handed over.
    void FollowLanguagePack() {
        auto* canvas = Engine::GameObject::Find("BootCanvas");
        auto* panel = canvas ? canvas->transform()->Find("LoadZipUI") : nullptr;
        auto* loadZip = panel ? panel->gameObject()->GetComponent<LoadZip>() : nullptr;
        auto* retry = loadZip ? loadZip->retryTip.Get() : nullptr;
        // An existing but hidden retry tip is the normal case, so only one that is active in the
        // hierarchy ends the run.
        if (!retry || !retry->activeInHierarchy()) return;
        auto* text = loadZip->retryText.Get();
        Stop("language-pack retry", text ? text->text() : "", loadZip->lastFailure());
    }

    // Reports a text when it changed since the last report.
    static void Watch(const char* what, Engine::UI::Text* text, std::string& last) {
        // A hidden text leaves last untouched, so showing the same words again prints nothing
        // unless the caller cleared last in between.
        if (!text || !text->gameObject()->activeInHierarchy() || text->text() == last) return;
        last = text->text();
        if (!last.empty()) Say(std::string(what) + ": " + OneLine(last));
    }

    void Follow() {
        auto* root = Engine::GameObject::Find("BootCanvas/CheckUpdate");
        // An inactive CheckUpdate screen means its part is over or not yet begun, so the
        // language-pack panel is looked at instead.
        if (!root || !root->activeInHierarchy()) return FollowLanguagePack();
        auto find = [root](const char* path) -> Engine::GameObject* {
            auto* t = root->transform()->Find(path);
            return t ? t->gameObject() : nullptr;
        };
        auto text = [&](const char* path) -> Engine::UI::Text* {
            auto* go = find(path);
            return go ? go->GetComponent<Engine::UI::Text>() : nullptr;
        };
        Watch("version", text("VersionText"), m_Version);
        auto* tip = find("Tip");
        auto* progress = find("ProgressContent");
        const bool tipShown = tip && tip->activeInHierarchy();
        // Hiding the tip ends one showing. Clearing both values lets the next showing print its
        // text again, even if it is identical, and be confirmed with a press of its own.
        if (!tipShown) {
            m_Tip.clear();
            m_Pressed = false;
        }
        Watch("tip", text("Tip/TipText"), m_Tip);
        // Checked before the button code below, so SureBtn is not pressed on a prompt that ends
        // the run.
        if (auto* driver = root->GetComponent<CheckUpdate>())
            if (const char* prompt = PromptName(driver->showingPrompt())) {
                auto* tipText = text("Tip/TipText");
                return Stop(prompt, tipText ? tipText->text() : "", driver->lastFailure());
            }
        const bool downloading = progress && progress->activeInHierarchy();
        // The size prompt is recognised by "MB" in the tip text that Watch stored just above. The
        // press waits while a download is showing, and m_Pressed limits it to one per showing.
        if (tipShown && !downloading && !m_Pressed && m_Tip.find("MB") != std::string::npos) {
            if (auto* sure = find("Tip/SureBtn"))
                if (auto* button = sure->GetComponent<Engine::UI::Button>()) {
                    // Set before Press, because the button's listeners run inside that call.
                    m_Pressed = true;
                    Say("pressing SureBtn to download");
                    button->Press();
                }
        }
        if (downloading) {
            auto* percent = text("ProgressContent/ProgressPercent");
            auto* megabytes = text("ProgressContent/Progress");
            const std::string line = (percent ? percent->text() : "") + " " + (megabytes ? megabytes->text() : "");
            // Compares the joined line, so a change in either the percent or the megabytes prints
            // once and an unchanged frame prints nothing.
            if (line != m_Progress) {
                m_Progress = line;
                Say("download " + line);
            }
        }
    }

    std::string m_Version, m_Tip, m_Progress;
    bool m_Pressed = false;
    bool m_Quit = false;
    double m_LaunchAt = 0;
};

}  // namespace

void RebaseLanguagePacks(std::string_view origin) {
    // The panel is inactive until the hand-over, so it is reached through its active parent.
    auto* canvas = Engine::GameObject::Find("BootCanvas");
    auto* panel = canvas ? canvas->transform()->Find("LoadZipUI") : nullptr;
    auto* loadZip = panel ? panel->gameObject()->GetComponent<LoadZip>() : nullptr;
    if (!loadZip) {
        Say("the boot scene has no language-pack panel (BootCanvas/LoadZipUI) to point at the server");
        return;
    }
    // Only the origin changes; a pathURL without "://" comes back as it was.
    loadZip->pathURL = Host::RebaseOrigin(loadZip->pathURL, origin);
}

void Start(std::function<void()> onLaunch, double lingerSeconds) {
    g_LaunchSeen = false;
    g_StopReason.clear();
    auto* go = Engine::GameObject::Create("BootDemo");
    // The driver has to outlive the change from the boot scene to the launch scene, or it couldn't
    // see the launch or count the linger time.
    Engine::Object::DontDestroyOnLoad(go);
    auto* driver = go->AddComponent<BootDemoDriver>();
    driver->onLaunch = std::move(onLaunch);
    driver->lingerSeconds = lingerSeconds;
}

bool LaunchSeen() {
    return g_LaunchSeen;
}

const std::string& StopReason() {
    return g_StopReason;
}

}  // namespace BootDemo
