#pragma once
// A UI manager over a small launch tree, for tests: groups 1 (base 100), 3 (base 300) and 4 (base
// 400) under a root canvas, a form table, and a template source whose loads complete in frame
// step 2 of the next frame. Every template is a form root (RectTransform, Canvas, raycaster and
// a RecordingForm) unless its address is listed as broken or failing. RecordingForm writes
// "<id>:init(<data>)", "<id>:open(<data>)", "<id>:close" and "<id>:destroy" to the trace, the
// data being the int in the user data or "-".

#include "engine/core/GameObject.h"
#include "src/ui/QuarnUIManager.h"
#include "src/ui/UIFormBase.h"
#include "tests/support/TestWorld.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class RecordingForm : public Quarn::UIFormBase {
public:
    static inline std::vector<std::string>* trace = nullptr;
    static inline std::set<int> throwOnInit;

    void OnInit(std::any data) override;
    void OnOpen(std::any data) override;
    void OnClose() override;
    void OnBeforDestroy() override;
};
ENGINE_DECLARE_COMPONENT(RecordingForm);

struct FormRow {
    int id;
    std::string name;
    int group;
    int disableUIlayer = 0;  // 0: sorted
    int isLock = 0;
    int freezeMode = 0;
};

class UiWorld {
public:
    explicit UiWorld(bool withTable = true);
    ~UiWorld();

    void Step(float dt = 1.0f / 60) { world.Step(dt); }
    // Frames until nothing is loading (at most a few).
    void Settle();
    Quarn::UIFormBase* Open(int id) const;  // the first open-list form with the id
    int OpenCount(int id) const;
    std::string Address(const std::string& name) const {
        return "Assets/Download/UI/UIPrefab/Forms/" + name + ".prefab";
    }

    TestWorld world;
    std::vector<std::string> trace;
    std::shared_ptr<Quarn::QuarnUIManager> ui;
    Engine::GameObject* root = nullptr;
    std::map<std::string, int> loads;       // by address
    int liveHandles = 0;                    // loaded and not released
    std::set<std::string> failing, broken;  // addresses that fail / have no form component
    std::vector<int> registered, released;  // instance records
};
