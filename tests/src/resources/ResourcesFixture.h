/*
 * Launches the scene first and then, if asked, sets up the spawn pools, because the pool manager
 * it configures is reached through GameEntry. Table rows are serialised and handed to the table
 * models' own LoadBytes, so tests go through the real parsing. The table setters are static but
 * write to the global GameEntry, so they need a launched scene.
 */
#pragma once
// The launch scene with a content root served by the catalog, the prefab and scene tables filled
// in code, and two configured spawn pools (1 "Effect", 2 "UI") under a pool root.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/Catalog.h"
#include "engine/core/GameObject.h"
#include "src/data/tables/DataTableManager.h"
#include "src/data/tables/sys/Sys_PrefabDBModel.h"
#include "src/data/tables/sys/Sys_SceneDBModel.h"
#include "src/data/tables/sys/Sys_SceneDetailDBModel.h"
#include "src/entry/GameEntry.h"
#include "src/resources/PoolManager.h"
#include "tests/support/CatalogTestRoot.h"
#include "tests/support/EntryFixture.h"
#include "tests/support/TableBytes.h"

// Holds the columns that tests vary; SetPrefabRows fills the others with empty strings or zero. A
// row of just {1, "path", 1} has culling off, with 50, 60 and 5 as its limits.
struct PrefabRow {
    int32_t Id;
    std::string AssetPath;
    uint8_t PoolId;
    uint8_t CullDespawned = 0;
    int32_t CullAbove = 50, CullDelay = 60, CullMaxPerPass = 5;
};

// SceneId should name one of the ids passed to SetScenes beside it, as nothing here checks the
// link.
struct SceneDetailRow {
    int32_t Id, SceneId;
    std::string ScenePath;
    int32_t SceneGrade = 1;
};

class ResourcesFixture {
public:
    // Members are built in this order and destroyed in reverse, so the world exists before the
    // content root and outlives it.
    EntryFixture fx;
    CatalogTestRoot content;
    Quarn::GameEntry* entry = nullptr;

    explicit ResourcesFixture(bool configurePools = true) {
        entry = fx.Launch();
        // Passing false leaves the pool root and the groups unset, for tests that spawn no
        // objects.
        if (!entry || !configurePools) return;
        Engine::GameObject* root = Engine::GameObject::Create("PoolRoot");
        Engine::Object::DontDestroyOnLoad(root);  // as the launch scene's pool root is
        entry->PoolParent = root->transform();
        entry->GameObjectPoolGroups = {{1, "Effect"}, {2, "UI"}};
        // The launch has already run by the time the entry gets these values, so they are copied
        // to the manager by hand, and before the init call that builds the pools from them.
        Quarn::GameEntry::Pool->PoolParent = entry->PoolParent;
        Quarn::GameEntry::Pool->GameObjectPoolGroups = entry->GameObjectPoolGroups;
        Quarn::GameEntry::Pool->InitGameObjectPool();
    }

    TestWorld& World() { return fx.World(); }
    Quarn::PoolManager& Pool() { return *Quarn::GameEntry::Pool; }

    // A template file: a root with one child.
    void WriteTemplate(const std::string& address, const std::string& name) {
        // The name goes into the JSON unescaped, so it must hold no quotes or backslashes.
        content.Write(address, R"({"name":")" + name + R"(","children":[{"name":"Icon"}]})");
    }

    // The order and width of these writes are the table's row format. The bytes carry no column
    // names, so a field moved, dropped or written in another width shifts everything after it.
    static void SetPrefabRows(const std::vector<PrefabRow>& rows) {
        auto body = TableBytes::Body(static_cast<int32_t>(rows.size()), [&](MMO_MemoryStream& ms) {
            for (const auto& r : rows) {
                ms.WriteInt(r.Id);
                ms.WriteUTF8String("");
                ms.WriteUTF8String("");
                ms.WriteUTF8String(r.AssetPath);
                ms.WriteByte(r.PoolId);
                ms.WriteInt(0);
                ms.WriteByte(r.CullDespawned);
                ms.WriteInt(r.CullAbove);
                ms.WriteInt(r.CullDelay);
                ms.WriteInt(r.CullMaxPerPass);
            }
        });
        Quarn::GameEntry::DataTable->sys_PrefabDBModel()->LoadBytes(body);
    }

    // Scene 3 gets the name "Scene3". Both tables are loaded on each call, so an empty details
    // list still loads a detail table with no rows.
    static void SetScenes(const std::vector<int32_t>& sceneIds, const std::vector<SceneDetailRow>& details) {
        auto scenes = TableBytes::Body(static_cast<int32_t>(sceneIds.size()), [&](MMO_MemoryStream& ms) {
            for (int32_t id : sceneIds) {
                ms.WriteInt(id);
                ms.WriteUTF8String("Scene" + std::to_string(id));
                ms.WriteInt(0);
                ms.WriteInt(1);
            }
        });
        Quarn::GameEntry::DataTable->Sys_SceneDBModel()->LoadBytes(scenes);
        auto rows = TableBytes::Body(static_cast<int32_t>(details.size()), [&](MMO_MemoryStream& ms) {
            for (const auto& d : details) {
                ms.WriteInt(d.Id);
                ms.WriteInt(d.SceneId);
                ms.WriteUTF8String(d.ScenePath);
                ms.WriteInt(d.SceneGrade);
            }
        });
        Quarn::GameEntry::DataTable->Sys_SceneDetailDBModel()->LoadBytes(rows);
    }
};
