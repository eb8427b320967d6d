// Script-bound forms placed by the UI manager of a launched entry component, whose own hooks
// close them again.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/script/ScriptConvert.h"
#include "engine/ui/RectTransform.h"
#include "src/entry/GameEntry.h"
#include "src/script/LuaForm.h"
#include "src/ui/QuarnUIManager.h"
#include "src/ui/UIFormBase.h"
#include "src/ui/UIManager.h"
#include "tests/support/CatalogTestRoot.h"
#include "tests/support/EntryFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr const char* kChunk = "Assets/Download/xLuaScript/Forms/Login.bytes";

// A launched entry component whose login form (id 10, opened by the Login procedure) is
// script-bound with the given chunk.
struct LoginRig {
    EntryFixture fx;
    CatalogTestRoot content;

    explicit LoginRig(std::string_view chunk) {
        content.Write("Assets/Download/xLuaScript/Main.bytes", "-- entry\n");
        content.Write("Assets/Download/UI/UIPrefab/FormChinese/LoginPanel.prefab",
                      std::string(R"({ "name": "LoginPanel", "components": [ { "type": "RectTransform" },
                          { "type": "Canvas" }, { "type": "LuaForm", "fields": { "luaScript": ")") +
                          kChunk + R"(" } } ] })");
        content.Write(kChunk, chunk);
        if (!fx.Launch()) return;
        // Group 1 for the login form, before its template arrives.
        Quarn::QuarnUIManager::Settings s;
        s.groups = {{1, 100, Engine::GameObject::CreateWith<Engine::RectTransform>("Normal")->transform()}};
        Quarn::GameEntry::UI->Configure(s);
        fx.World().StepFrames(3);
    }
    static Quarn::UIFormBase* Login() {
        if (!Quarn::GameEntry::UI) return nullptr;
        for (Quarn::UIFormBase* f : Quarn::GameEntry::UI->m_UIManager->OpenForms())
            if (f->UIFormId == 10) return f;
        return nullptr;
    }
    size_t Lines(const std::string& text) {
        auto texts = fx.World().Capture().Texts();
        return static_cast<size_t>(std::count(texts.begin(), texts.end(), text));
    }
};

// OnClose asking for the close again: OnClose runs once and the close ends as asked, a destroy
// winning over a hide.
TEST(LuaFormInUI, ACloseFromItsOwnOnCloseRunsOnCloseOnce) {
    struct Case {
        int outer, inner;
        bool destroyed;
    } cases[] = {{1, 1, false}, {1, 2, true}, {2, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.outer) + " then " + std::to_string(c.inner));
        LoginRig r("function OnClose() print('close'); self:Close(" + std::to_string(c.inner) + ") end");
        Engine::Ref<Quarn::UIFormBase> form(r.Login());
        ASSERT_FALSE(form.IsNull());
        EXPECT_NO_THROW(Quarn::GameEntry::UI->CloseUIform(10, c.outer, false));
        EXPECT_EQ(r.Lines("close"), 1u);
        r.fx.World().Step();
        EXPECT_EQ(form.IsNull(), c.destroyed);
        if (!c.destroyed) {
            EXPECT_FALSE(form->gameObject()->activeSelf());
        }
        EXPECT_EQ(r.Login() == nullptr, c.destroyed);
    }
}

// A close asked from the first OnOpen, while the manager has not listed the form yet, closes it
// as one from a later OnOpen does.
TEST(LuaFormInUI, ACloseFromTheFirstOnOpenCloses) {
    for (const int type : {1, 2}) {
        SCOPED_TRACE(type);
        LoginRig r("closeType = " + std::to_string(type) + R"(
            function OnOpen() print('open'); if closeType > 0 then self:Close(closeType) end end
            function OnClose() print('close') end
        )");
        EXPECT_EQ(r.Lines("open"), 1u);
        EXPECT_EQ(r.Lines("close"), 1u);
        auto* form = dynamic_cast<Quarn::LuaForm*>(r.Login());
        if (type == 2) {
            EXPECT_EQ(form, nullptr) << "destroyed at the end of its first frame";
            continue;
        }
        ASSERT_NE(form, nullptr);
        EXPECT_FALSE(form->IsActive);
        EXPECT_FALSE(form->gameObject()->activeSelf());
        // Opened again without closing: shown and active.
        form->scriptEnv.RawSet("closeType", 0);
        Quarn::GameEntry::UI->OpenUIForm(10, std::any(), "0", {});
        EXPECT_EQ(r.Lines("open"), 2u);
        EXPECT_TRUE(form->gameObject()->activeSelf());
        EXPECT_TRUE(form->IsActive);
    }
}

}  // namespace
