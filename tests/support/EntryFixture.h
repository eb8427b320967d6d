#pragma once
// EntryFixture: a launch scene with the entry component, for tests of the framework core and of
// everything that runs under GameEntry. On construction: a fresh TestWorld (frame stepper,
// temporary persistent-data folder, console capture) and the entry component's static state
// cleared. Launch() loads the scene from its JSON text through the scene-file reader, so the
// entry component's editor fields come through the component registry as they do from content:
//
//   root "GameEntry":  GameEntry (grade, language, settings table reference, UI canvas refs)
//                      + ParamsSettings (the graded rows of the options)
//   root "UI":         RectTransform + Canvas + CanvasScaler (scale with screen size, 1080x1920,
//                      match width) with the child "UIRoot" stretched over it
//
// The entry component's creation (managers, procedures up to Login) runs inside Launch(); its
// start step runs in the first frame. On destruction the scene is torn down (the entry
// component disposes its managers) and the static state is cleared again.
//
//   EntryFixture fx;
//   auto* entry = fx.Launch();
//   fx.World().Step();
//   EXPECT_EQ(Quarn::GameEntry::Procedure->CurrProcedureState(), Quarn::ProcedureState::Login);

#include "tests/support/CatalogTestRoot.h"
#include "tests/support/TestWorld.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quarn {
class GameEntry;
}

struct LaunchGradeRow {
    std::string Key;
    int32_t LowValue = 0, MiddleValue = 0, HighValue = 0;
};

struct LaunchSceneOptions {
    int grade = 1;     // Middle
    int language = 0;  // Chinese
    bool withSettings = true;
    bool withUIRoot = true;
    std::string effectParent;  // the path of the entry component's UIEffectParent; none when empty
    std::vector<LaunchGradeRow> rows = {
        {"targetFrameRate", 30, 60, 60},
        {"Pool_ReleaseClassObjectInterval", 60, 60, 60},
        {"Pool_ReleaseAssetBundleInterval", 60, 60, 60},
        {"Pool_ReleaseAssetInterval", 60, 60, 60},
        {"Http_Retry", 3, 3, 3},
        {"Http_RetryInterval", 2, 2, 2},
        {"UI_PoolMaxCount", 10, 10, 10},
        {"UI_Expire", 60, 60, 60},
        {"UI_ClearInterval", 30, 30, 30},
    };
};

// The launch scene's JSON text for the options.
std::string LaunchSceneJson(const LaunchSceneOptions& options);

class EntryFixture {
public:
    EntryFixture();
    ~EntryFixture();
    EntryFixture(const EntryFixture&) = delete;
    EntryFixture& operator=(const EntryFixture&) = delete;

    // Loads the launch scene; returns the entry component, or null when it did not come up.
    Quarn::GameEntry* Launch(const LaunchSceneOptions& options = {});
    // Destroys the launch scene now (the entry component disposes its managers).
    void TearDownScene();

    TestWorld& World() { return *m_World; }

private:
    std::unique_ptr<TestWorld> m_World;
    std::unique_ptr<CatalogTestRoot> m_Content;  // made by Launch when the test serves no content
};
