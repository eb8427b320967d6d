// The entry component's language-folder images (sprites through the catalog, kept per form and
// released with the form; image files read from the persistent-data folder) and its token builder.
#include "engine/content/Catalog.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/base/ArgumentException.h"
#include "src/entry/GameEntry.h"
#include "src/net/AccountBinding.h"
#include "src/script/LuaForm.h"
#include "tests/support/CatalogTestRoot.h"
#include "tests/support/EntryFixture.h"
#include "tests/support/PngBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using Engine::GameObject;
using Engine::UI::Image;
using Quarn::GameEntry;

namespace {

// RefCount is asked by full address while the tests pass only a file name, so with the folder name
// "EN" the entry has to turn "a.png" into exactly this string.
constexpr const char* kA = "Assets/Download/Language/EN/a.png";
constexpr const char* kB = "Assets/Download/Language/EN/b.png";

// A launched entry component over content with two language sprites, and a script-bound form
// (id 7) holding images at "Top/Icon" and "Logo" and a plain child "Plain".
struct LanguageImages : ::testing::Test {
    // Members are destroyed in reverse order, so the content root goes first and the launched
    // world after it.
    EntryFixture fx;
    CatalogTestRoot content;
    // Plain pointers that the fixture never deletes. A test that destroys the form or an image
    // does not touch icon or logo afterwards.
    GameEntry* entry = nullptr;
    GameObject* form = nullptr;
    Image *icon = nullptr, *logo = nullptr;

    void SetUp() override {
        content.Write("Assets/Download/xLuaScript/Main.bytes", "-- entry module\n");
        // The two sizes differ in both dimensions, so a size check also tells which sprite
        // arrived.
        const auto a = PngBytes::Solid(64, 32), b = PngBytes::Solid(16, 8);
        content.Write(kA, a);
        content.Write(kB, b);
        // The address that an empty folder name produces, with nothing between the two slashes.
        // AnEmptyFolderNameLeavesTwoSlashes is the test that loads it.
        content.Write("Assets/Download/Language//a.png", a);
        Engine::Preferences::SetString("ImageFolderName", "EN");
        entry = fx.Launch();
        ASSERT_NE(entry, nullptr);
        form = GameObject::Create("Form");
        form->AddComponent<Engine::RectTransform>();
        // The same id that the tests pass to ReplaceImageFormLocal. Handles are kept under it, and
        // the form's destruction releases from that entry.
        form->AddComponent<Quarn::LuaForm>()->UIFormId = 7;
        icon = ImageAt("Icon", Child("Top", form));
        logo = ImageAt("Logo", form);
        Child("Plain", form);
    }

    // Returns the new child so that calls nest: Child("Top", form) becomes the parent of "Icon",
    // which gives the path "Top/Icon".
    static GameObject* Child(const char* name, GameObject* parent) {
        auto* go = GameObject::Create(name);
        go->AddComponent<Engine::RectTransform>();
        go->transform()->SetParent(parent->transform());
        return go;
    }
    static Image* ImageAt(const char* name, GameObject* parent) { return Child(name, parent)->AddComponent<Image>(); }

    // Looks the id up with find, because operator[] would insert an empty list for an id that was
    // never used. A missing entry and an empty list both count as 0.
    size_t Kept(int32_t formId) const {
        auto it = entry->asyncOperationHandleDic.find(formId);
        return it == entry->asyncOperationHandleDic.end() ? 0 : it->second.size();
    }
    // Loads finish on later frames, so sprites, sizes and kept handles are checked only after
    // this.
    void Settle() { fx.World().StepFrames(3); }
};

TEST_F(LanguageImages, TwoReplacementsAreKeptAndReleasedOnceWithTheForm) {
    entry->ReplaceImageFormLocal("a.png", "Top/Icon", form->transform(), 7);
    entry->ReplaceImageFormLocal("b.png", "Logo", form->transform(), 7);
    Settle();
    ASSERT_NE(icon->sprite(), nullptr);
    EXPECT_EQ(icon->sprite()->rect().width, 64);
    // The image takes over the size of its new sprite: 64 by 32 for a.png, 16 by 8 for b.png.
    EXPECT_EQ(icon->rectTransform()->sizeDelta().x, 64);
    EXPECT_EQ(icon->rectTransform()->sizeDelta().y, 32);
    EXPECT_EQ(logo->rectTransform()->sizeDelta().x, 16);
    EXPECT_EQ(Kept(7), 2u);
    EXPECT_EQ(Engine::Catalog::RefCount(kA), 1);
    EXPECT_EQ(Engine::Catalog::RefCount(kB), 1);

    // Releases are compared with this starting value, so any made earlier do not matter.
    const int releasesBefore = Engine::Catalog::ReleaseCount();
    entry->ReleaseReplaceImage(8);  // never replaced
    EXPECT_EQ(Engine::Catalog::ReleaseCount(), releasesBefore);

    // The script-bound form lets go of its images as it is destroyed.
    Engine::Object::DestroyImmediate(form);
    EXPECT_EQ(Engine::Catalog::ReleaseCount(), releasesBefore + 2);
    EXPECT_EQ(Engine::Catalog::RefCount(kA), 0);
    EXPECT_EQ(Engine::Catalog::RefCount(kB), 0);
    EXPECT_EQ(Kept(7), 0u);
    // Destroying the form has already emptied the entry for id 7, so a second release finds
    // nothing and the count stays at two above the start.
    entry->ReleaseReplaceImage(7);
    EXPECT_EQ(Engine::Catalog::ReleaseCount(), releasesBefore + 2);
}

// Two instances of one form (one still closing while the next is open): destroying the first
// releases its own images only.
TEST_F(LanguageImages, ADestroyedFormReleasesOnlyItsOwnInstancesImages) {
    // Shares id 7 with the first form, so the handles of both land in one list and the id alone
    // cannot tell whose they are.
    GameObject* next = GameObject::Create("Next");
    next->AddComponent<Engine::RectTransform>();
    next->AddComponent<Quarn::LuaForm>()->UIFormId = 7;
    Image* nextIcon = ImageAt("Icon", Child("Top", next));
    entry->ReplaceImageFormLocal("a.png", "Top/Icon", form->transform(), 7);
    entry->ReplaceImageFormLocal("a.png", "Top/Icon", next->transform(), 7);
    entry->ReplaceImageFormLocal("b.png", "Logo", form->transform(), 7);
    Settle();
    // Two handles belong to the first form and one to the second. Each replacement takes its own
    // reference, so a.png, used by both, counts 2.
    ASSERT_EQ(Kept(7), 3u);
    ASSERT_EQ(Engine::Catalog::RefCount(kA), 2);

    Engine::Object::DestroyImmediate(form);
    // The first form takes its a.png and b.png handles with it, 3 - 2 = 1, and the remaining
    // reference keeps the second form's sprite loaded.
    EXPECT_EQ(Kept(7), 1u);
    EXPECT_EQ(Engine::Catalog::RefCount(kA), 1);
    EXPECT_EQ(Engine::Catalog::RefCount(kB), 0);
    EXPECT_NE(nextIcon->sprite(), nullptr);
    Engine::Object::DestroyImmediate(next);
    EXPECT_EQ(Kept(7), 0u);
    EXPECT_EQ(Engine::Catalog::RefCount(kA), 0);
}

TEST_F(LanguageImages, MissingChildOrImageIsReportedAndLoadsNothing) {
    // Both faults, a path that leads nowhere and a child without an Image, have to be found before
    // a load starts, so this count must not move.
    const int loads = Engine::Catalog::LoadCount();
    entry->ReplaceImageFormLocal("a.png", "Top/Nope", form->transform(), 7);
    entry->ReplaceImageFormLocal("a.png", "Plain", form->transform(), 7);
    Settle();
    EXPECT_TRUE(fx.World().Capture().Contains("Form 没有此组件:Top/Nope"));
    EXPECT_TRUE(fx.World().Capture().Contains("Plain 没有Image组件"));
    EXPECT_EQ(Engine::Catalog::LoadCount(), loads);
    EXPECT_EQ(Kept(7), 0u);
}

TEST_F(LanguageImages, AnEmptyFolderNameLeavesTwoSlashes) {
    // Changed after the launch and still effective, so the folder name is read for each
    // replacement and not remembered from start-up.
    Engine::Preferences::SetString("ImageFolderName", "");
    entry->ReplaceImageFormLocal("a.png", "Logo", form->transform(), 7);
    Settle();
    // Has to be an ASSERT: the next check indexes element 0 of this list.
    ASSERT_EQ(Kept(7), 1u);
    EXPECT_EQ(entry->asyncOperationHandleDic[7][0].Address(), "Assets/Download/Language//a.png");
}

TEST_F(LanguageImages, AFailedLoadKeepsTheSpriteAndTheHandle) {
    auto art = std::make_shared<Engine::Sprite>("default", Engine::Rect{0, 0, 10, 10});
    // Gives the image a sprite of its own first, so the check below can tell "left alone" from
    // "cleared".
    logo->SetSprite(art);
    entry->ReplaceImageFormLocal("missing.png", "Logo", form->transform(), 7);
    Settle();
    EXPECT_EQ(logo->sprite(), art);
    // A failed load still holds its handle under the form id. It goes with the normal release,
    // just like a successful one.
    EXPECT_EQ(Kept(7), 1u);
    EXPECT_TRUE(fx.World().Capture().Contains("did not load"));
    entry->ReleaseReplaceImage(7);
    EXPECT_EQ(Kept(7), 0u);
}

TEST_F(LanguageImages, AnImageGoneBeforeItsLoadReleasesAtOnce) {
    entry->ReplaceImageFormLocal("a.png", "Top/Icon", form->transform(), 7);
    // No frame has run since the request, so the load completes with no image to receive it. Its
    // reference must be given back at once and no handle stored for the form.
    Engine::Object::DestroyImmediate(icon->gameObject());
    Settle();
    EXPECT_EQ(Engine::Catalog::RefCount(kA), 0);
    EXPECT_EQ(Kept(7), 0u);
}

TEST_F(LanguageImages, OpenImageReadsTheLanguageFolderOnly) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(Engine::Application::persistentDataPath()) / "Language" / "EN";
    fs::create_directories(folder);
    const auto png = PngBytes::Solid(40, 20);
    std::ofstream(folder / "pic.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A readable image one level above the language folder. The cases that point at it are
    // therefore refused for their path and not because the file is absent.
    std::ofstream(fs::path(Engine::Application::persistentDataPath()) / "Language" / "x.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

    struct Case {
        const char* folderName;
        const char* localPath;
        bool loads;
    };
    // Relative to Language/EN, both "../x.png" and "a/../../x.png" come out at Language/x.png.
    // With the folder name ".." the last path is Language/../Language/x.png, the same file again.
    // None of them may load, nor may an absolute or an empty path.
    const Case cases[] = {
        {"EN", "pic.png", true},
        {"EN", "../x.png", false},
        {"EN", "/etc/passwd", false},
        {"EN", "a/../../x.png", false},
        {"EN", "missing.png", false},
        {"..", "Language/x.png", false},
        {"EN", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folderName) + " " + c.localPath);
        Engine::Preferences::SetString("ImageFolderName", c.folderName);
        // Sprite and log are reset for each case, or the first one's success would show through in
        // those that follow.
        logo->SetSprite(nullptr);
        fx.World().Capture().Clear();
        Engine::StartRoutine(Engine::Ref<Engine::Object>(entry), entry->OpenImage(c.localPath, logo));
        EXPECT_EQ(logo->sprite(), nullptr);  // the file is read on a later frame
        Settle();
        if (c.loads) {
            ASSERT_NE(logo->sprite(), nullptr);
            EXPECT_EQ(logo->sprite()->rect().width, 40);
            EXPECT_EQ(logo->sprite()->pivot().x, 0.5f);
            EXPECT_EQ(logo->rectTransform()->sizeDelta().y, 20);
            EXPECT_TRUE(fx.World().Capture().Contains("加载成功"));
        } else {
            EXPECT_EQ(logo->sprite(), nullptr);
            EXPECT_TRUE(fx.World().Capture().Contains("加载失败"));
            EXPECT_FALSE(fx.World().Capture().Contains("加载成功"));
        }
    }
}

// Name i goes with value i, and the order of the lists is the order of the claims in the payload.
TEST(GetJWTToken, PairsTheListsInOrder) {
    using Values = std::vector<Engine::JwtClaimValue>;
    // The binding token of guest V-1 / PW-1, channel Belmo, platform user 7, from the two lists.
    const std::vector<std::string> names = {"account", "password", "channel", "bind_account", "bind_password"};
    const Values values = {std::string("V-1"),
                           std::string("6da5968e5799fcb5bc0db229d7c05d7591d3991115ffe25a14153792bd38d3c1"),
                           std::string("Belmo"), std::string("G-7"),
                           std::string("e87a4783887d301de66206b829cbcdfc9dac5111add83f2feddb08438faa966b")};
    // The tokens are compared as whole strings, so a different claim order would already fail.
    // BuildToken is given user "7" while the list holds "G-7", so it adds that prefix itself.
    const std::string token = GameEntry::GetJWTToken(names, values, "k3y");
    EXPECT_EQ(token, Quarn::AccountBinding::BuildToken("V-1", "PW-1", "Belmo", "7", "k3y"));
    // Computed once with Python's hmac and base64 modules: the payload "{}".
    EXPECT_EQ(GameEntry::GetJWTToken({}, {}, "k3y"),
              "eyJ0eXAiOiJKV1QiLCJhbGciOiJIUzI1NiJ9.e30.gfQI1RYKzc33Ir02wJNposoUjiAW7wXKqvQREXE50dY");

    struct Bad {
        std::vector<std::string> names;
        Values values;
    };
    // A repeated name, and two names for a single value: both are refused as caller errors.
    const Bad bad[] = {
        {{"a", "a"}, {std::string("1"), std::string("2")}},
        {{"a", "b"}, {std::string("1")}},
    };
    for (const auto& b : bad) {
        try {
            GameEntry::GetJWTToken(b.names, b.values, "s3cret-key");
            ADD_FAILURE() << "no caller error";
        } catch (const Quarn::ArgumentException& e) {
            // The exception text may end up in a log, so it must not carry the key. An exception
            // of another type is not caught here and fails the test.
            EXPECT_EQ(std::string(e.what()).find("s3cret-key"), std::string::npos);
        }
    }
}

}  // namespace
