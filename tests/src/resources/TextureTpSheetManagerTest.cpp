/*
 * Checks the sprite sheet cache with a PNG and a JPG that share one short path. LoadSprite and
 * LoadSprite2 each fill a cache of their own, and ReleaseAtlas empties one of them per call. A
 * load of an uncached path ends on a world step, while a cached one calls back inside the call.
 * The catalog's reference counts show whether the handles behind the lists are given back.
 */
#include "src/resources/TextureTpSheetManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Catalog.h"
#include "tests/support/CatalogTestRoot.h"
#include "tests/support/PngBytes.h"
#include "tests/support/TestWorld.h"

using Quarn::TextureTpSheetManager;
using SpriteList = TextureTpSheetManager::SpriteList;

namespace {

// Tests pass just "ui/icons", and the manager adds the folder and the extension. These addresses
// must match what it builds, or the loads find no file.
const std::string kPng = "Assets/Download/UI/UIRes/SpriteAtlas/ui/icons.png";
const std::string kJpg = "Assets/Download/UI/UIRes/SpriteAtlas/ui/icons.jpg";

class SheetTest : public ::testing::Test {
protected:
    TestWorld world;
    CatalogTestRoot content;
    // Declared after the world and the content root, so it is destroyed before them and can still
    // give its handles back.
    TextureTpSheetManager sheets;
    std::vector<std::shared_ptr<SpriteList>> got;

    // The two sprites of 32 by 32 fill the 64 by 32 picture exactly. The JPG gets no index beside
    // it and still counts as a loaded sheet.
    void SetUp() override {
        content.Write(kPng, PngBytes::Solid(64, 32));
        content.Write(kPng + ".sheet", R"({"sprites":[{"name":"coin","x":0,"y":0,"width":32,"height":32},
                                                      {"name":"gem","x":32,"y":0,"width":32,"height":32}]})");
        content.Write(kJpg, PngBytes::Solid(8, 8));  // stb reads the bytes whatever the extension
    }
    // A failed load is recorded too, as a null list, so the size of got is the number of
    // callbacks. The callback refers to the fixture, not to the manager.
    TextureTpSheetManager::OnSheet Record() {
        return TextureTpSheetManager::OnSheet::From([this](std::string path, std::shared_ptr<SpriteList> list) {
            EXPECT_EQ(path, "ui/icons");
            got.push_back(std::move(list));
        });
    }
};

}  // namespace

TEST_F(SheetTest, TwoLoadsOfOnePathShareOneListAndOneHandle) {
    sheets.LoadSprite("ui/icons", "unused", Record());
    // Joins the load already under way. Both callbacks then get the same list, and the catalog
    // counts one reference, not two.
    sheets.LoadSprite("ui/icons", "", Record());
    EXPECT_TRUE(got.empty());
    world.Step();
    ASSERT_EQ(got.size(), 2u);
    ASSERT_TRUE(got[0]);
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(got[0], sheets.luaAtals);
    ASSERT_EQ(got[0]->size(), 2u);
    EXPECT_EQ((*got[0])[1]->name(), "gem");
    EXPECT_EQ(Engine::Catalog::RefCount(kPng), 1);

    sheets.LoadSprite("ui/icons", "", Record());  // cached: inside the call
    EXPECT_EQ(got.size(), 3u);
    EXPECT_EQ(got[2], got[0]);
}

TEST_F(SheetTest, ReleaseTakesThePngSheetFirstThenTheJpgThenNothing) {
    sheets.LoadSprite("ui/icons", "", Record());
    sheets.LoadSprite2("ui/icons", "", Record());
    world.Step();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NE(got[0], got[1]);
    struct Step {
        int pngRefs, jpgRefs;
        size_t png, jpg;
    };
    // Each row is the state after one release: the PNG goes first while the JPG keeps its
    // reference, then the JPG goes, and the third call finds nothing and stays silent.
    const std::vector<Step> steps = {{0, 1, 0, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    for (const auto& s : steps) {
        sheets.ReleaseAtlas("ui/icons");
        EXPECT_EQ(Engine::Catalog::RefCount(kPng), s.pngRefs);
        EXPECT_EQ(Engine::Catalog::RefCount(kJpg), s.jpgRefs);
        EXPECT_EQ(sheets.LoadAtlas().size(), s.png);
        EXPECT_EQ(sheets.LoadAtlas2().size(), s.jpg);
    }
    EXPECT_EQ(world.Capture().Count(Engine::LogLevel::Warning), 0u);

    sheets.LoadSprite("ui/icons", "", Record());  // released: loaded again
    EXPECT_EQ(got.size(), 2u);
    world.Step();
    EXPECT_EQ(got.size(), 3u);
    // Three loads in all: the PNG, the JPG, and the PNG again after its release.
    EXPECT_EQ(Engine::Catalog::LoadCount(), 3);
}

TEST_F(SheetTest, AFailedSheetCallsBackOnceWithNothingAndCachesNothing) {
    Engine::Catalog::InjectFailure(kPng);
    sheets.LoadSprite("ui/icons", "", Record());
    world.Step();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], nullptr);
    EXPECT_TRUE(sheets.LoadAtlas().empty());
    EXPECT_TRUE(sheets.AtalsSpritesPng.empty());
    EXPECT_TRUE(world.Capture().Contains("sprite sheet " + kPng + " failed to load"));
    // With the failure lifted the same path has to load, which it could not if the null result had
    // been cached.
    Engine::Catalog::InjectFailure(kPng, false);
    sheets.LoadSprite("ui/icons", "", Record());
    world.Step();
    EXPECT_TRUE(got.back());
}

TEST_F(SheetTest, ASheetWhoseIndexKeepsNoSpriteIsAFailedLoad) {
    // The second index loses both its sprites: the first runs from x = 60 to 92 in a picture 64
    // wide, and the other has no name.
    const std::vector<std::string> indexes = {
        R"({"sprites":[]})",
        R"({"sprites":[{"name":"off","x":60,"y":0,"width":32,"height":32},{"name":"","x":0,"y":0,"width":8,"height":8}]})",
    };
    for (const auto& index : indexes) {
        SCOPED_TRACE(index);
        // Writing a new index under the same path takes effect because the failed load before it
        // left nothing in the cache.
        content.Write(kPng + ".sheet", index);
        got.clear();
        world.Capture().Clear();
        sheets.LoadSprite("ui/icons", "", Record());
        world.Step();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0], nullptr);
        EXPECT_TRUE(sheets.LoadAtlas().empty());
        EXPECT_TRUE(sheets.AtalsSpritesPng.empty());
        EXPECT_EQ(Engine::Catalog::RefCount(kPng), 0);
        EXPECT_TRUE(world.Capture().Contains("sprite sheet " + kPng + " failed to load: it holds no sprite"));
    }
}

TEST_F(SheetTest, ALoadThatEndsAfterTheCacheIsGoneGivesItsReferenceBack) {
    auto gone = std::make_unique<TextureTpSheetManager>();
    gone->LoadSprite("ui/icons", "", Record());
    gone->LoadSprite2("ui/icons", "", Record());
    // Destroyed with both loads still under way. They must neither call back nor keep their
    // catalog references when they end on the next step.
    gone.reset();
    world.Step();
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(Engine::Catalog::RefCount(kPng), 0);
    EXPECT_EQ(Engine::Catalog::RefCount(kJpg), 0);
}
