// The check-version form driven by the update's and the preload's events: its texts, what it
// shows, its fill bar, a script-raised 1205, and its end at 1207.
#include "engine/core/GameObject.h"
#include "engine/script/LuaEnv.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/BaseParams.h"
#include "src/core/CommonEvent.h"
#include "src/core/EventManager.h"
#include "src/core/SysEventId.h"
#include "src/entry/GameEntry.h"
#include "src/resources/AddressableManager.h"
#include "src/script/ScriptBindings.h"
#include "src/ui/UICheckVersionForm.h"
#include "tests/support/EntryFixture.h"
#include "tests/support/LuaRun.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

using Quarn::SysEventId;

namespace {

struct FormFixture {
    EntryFixture fx;
    Quarn::UICheckVersionForm* form = nullptr;
    Engine::UI::Text *tip = nullptr, *size = nullptr, *version = nullptr;
    Engine::UI::Image* bar = nullptr;

    FormFixture() {
        fx.Launch();
        Quarn::GameEntry::Resource->ResourceManager.SetCDNVersionList({}, "1.2.3");
        auto* root = Engine::GameObject::Create("UICheckVersionForm");
        auto child = [&](const char* name) {
            auto* go = Engine::GameObject::Create(name);
            go->transform()->SetParent(root->transform());
            return go;
        };
        tip = child("Tip")->AddComponent<Engine::UI::Text>();
        size = child("Size")->AddComponent<Engine::UI::Text>();
        version = child("Version")->AddComponent<Engine::UI::Text>();
        bar = child("Bar")->AddComponent<Engine::UI::Image>();
        form = root->AddComponent<Quarn::UICheckVersionForm>();
        form->txtTip = tip;
        form->txtSize = size;
        form->txtResourceVersion = version;
        form->scrollbar = bar;
        form->OnInit({});
    }

    static void Raise(uint16_t id, std::shared_ptr<Quarn::BaseParams> p = nullptr) {
        if (p)
            Quarn::GameEntry::Event->CommonEvent.Dispatch(id, std::any(p));
        else
            Quarn::GameEntry::Event->CommonEvent.Dispatch(id);
    }
    static std::shared_ptr<Quarn::BaseParams> Params(int32_t i1, int32_t i2, uint64_t u1, uint64_t u2, float f1) {
        auto p = std::make_shared<Quarn::BaseParams>();
        p->IntParam1 = i1;
        p->IntParam2 = i2;
        p->ULongParam1 = u1;
        p->ULongParam2 = u2;
        p->FloatParam1 = f1;
        return p;
    }
    std::string Shown() const {
        std::string s;
        for (auto* go : {tip->gameObject(), size->gameObject(), bar->gameObject()}) s += go->activeSelf() ? "1" : "0";
        return s;
    }
};

TEST(CheckVersionForm, EventsDriveTextsVisibilityAndFill) {
    FormFixture f;
    EXPECT_EQ(f.Shown(), "000");  // tip, size, bar hidden at init

    struct Step {
        uint16_t id;
        std::shared_ptr<Quarn::BaseParams> params;
        std::string tip, size, version, shown;
        float fill;
    };
    const std::vector<Step> steps = {
        {SysEventId::CheckVersionBeginDownload, nullptr, "", "", "资源版本号 1.2.3", "111", 1.0f},
        {SysEventId::CheckVersionDownloadUpdate, FormFixture::Params(3, 8, 5242880, 10485760, 0), "正在下载3/8",
         "5.00M/10.00M", "资源版本号 1.2.3", "111", 0.375f},
        {SysEventId::CheckVersionDownloadComplete, nullptr, "正在下载3/8", "5.00M/10.00M", "资源版本号 1.2.3", "111",
         0.375f},
        {SysEventId::PreloadBegin, nullptr, "正在下载3/8", "5.00M/10.00M", "资源版本号 1.2.3", "101", 0.375f},
        {SysEventId::PreloadUpdate, FormFixture::Params(0, 0, 0, 0, 99.5f), "正在加载资源 100%", "5.00M/10.00M",
         "资源版本号 1.2.3", "101", 0.995f},
        {SysEventId::PreloadUpdate, FormFixture::Params(0, 0, 0, 0, 120), "正在加载资源 100%", "5.00M/10.00M",
         "资源版本号 1.2.3", "101", 1.0f},  // the text stops at 100, the bar at full
        {SysEventId::PreloadUpdate, FormFixture::Params(0, 0, 0, 0, 42.4f), "正在加载资源 42%", "5.00M/10.00M",
         "资源版本号 1.2.3", "101", 0.424f},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.id);
        FormFixture::Raise(s.id, s.params);
        EXPECT_EQ(f.tip->text(), s.tip);
        EXPECT_EQ(f.size->text(), s.size);
        EXPECT_EQ(f.version->text(), s.version);
        EXPECT_EQ(f.Shown(), s.shown);
        EXPECT_FLOAT_EQ(f.bar->fillAmount(), s.fill);
    }

    FormFixture::Raise(SysEventId::PreloadComplete);
    EXPECT_TRUE(f.fx.World().Capture().Contains("预加载完毕"));
}

TEST(CheckVersionForm, AScriptRaisesPreloadUpdateAndAForeignPayloadIsIgnored) {
    FormFixture f;
    Engine::LuaEnv env{&Quarn::HostScriptRegistry()};
    LuaRun(env,
           "local p = CS.Quarn.BaseParams() p.FloatParam1 = 64.6 "
           "CS.Quarn.GameEntry.Event.CommonEvent:Dispatch(CS.Quarn.SysEventId.PreloadUpdate, p)");
    EXPECT_EQ(f.tip->text(), "正在加载资源 65%");
    EXPECT_NEAR(f.bar->fillAmount(), 0.646f, 1e-6);

    LuaRun(env, "CS.Quarn.GameEntry.Event.CommonEvent:Dispatch(CS.Quarn.SysEventId.PreloadUpdate, {FloatParam1 = 1})");
    EXPECT_EQ(f.tip->text(), "正在加载资源 65%");
    EXPECT_TRUE(f.fx.World().Capture().Contains("event 1205 carries no BaseParams"));
}

TEST(CheckVersionForm, CloseEventDestroysTheFormAndItsHandlersGo) {
    FormFixture f;
    Engine::Ref<Quarn::UICheckVersionForm> form(f.form);
    auto& bus = Quarn::GameEntry::Event->CommonEvent;
    const size_t before = bus.ListenerCount(SysEventId::CheckVersionDownloadUpdate);
    FormFixture::Raise(SysEventId::CloseCheckVersionUI);
    f.fx.World().Step();
    EXPECT_EQ(form.Get(), nullptr);
    EXPECT_EQ(bus.ListenerCount(SysEventId::CheckVersionDownloadUpdate), before - 1);
    FormFixture::Raise(SysEventId::CheckVersionDownloadUpdate, FormFixture::Params(1, 2, 0, 0, 0));  // reaches nothing
}

}  // namespace
