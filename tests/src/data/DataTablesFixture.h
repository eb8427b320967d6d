/*
 * Gives a test its own table manager and event manager in process-wide slots, plus one trace that
 * events and callbacks both append to, so their relative order can be compared. The slots are
 * emptied before they are filled and again on destruction, because whatever stayed there would
 * carry over into the next test.
 */
#pragma once
// A data-table manager in the entry component's slots, over a temporary content root, with the
// table-loaded events (1002) recorded in order.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Catalog.h"
#include "src/base/platform/RemoteAddress.h"
#include "src/core/EventManager.h"
#include "src/core/FrameworkSlots.h"
#include "src/core/SysEventId.h"
#include "src/data/TableSlots.h"
#include "src/data/tables/DataTableManager.h"
#include "tests/support/CatalogTestRoot.h"
#include "tests/support/TableBytes.h"
#include "tests/support/TestWorld.h"

class DataTablesFixture : public ::testing::Test {
protected:
    DataTablesFixture() {
        Quarn::Framework = {};
        Quarn::Tables = {};
        // Static state that tests change, so it is put back to Chinese at both ends of the
        // fixture.
        GameInfo::RemoteAddress::Language = "Chinese";
        Quarn::Framework.Event = std::make_shared<Quarn::EventManager>();
        tables = std::make_shared<DataTableManager>();
        Quarn::Tables.DataTable = tables;
        // The handler captures this and must not fire once the fixture is gone. Its any_cast
        // throws std::bad_any_cast if the payload is not a std::string.
        Quarn::Framework.Event->CommonEvent.AddEventListener(
            Quarn::SysEventId::LoadOneDataTableComplete,
            Quarn::CommonEvent::OnActionHandler::From(
                [this](const std::any& payload) { trace.push_back("event " + std::any_cast<std::string>(payload)); }));
    }
    ~DataTablesFixture() override {
        Quarn::Framework = {};
        Quarn::Tables = {};
        GameInfo::RemoteAddress::Language = "Chinese";
    }

    static std::string Address(const std::string& table) { return "Assets/Download/DataTable/" + table + ".bytes"; }
    void WriteTable(const std::string& table, const TableBytes::Bytes& bytes) { content.Write(Address(table), bytes); }

    // A callback that records "got <name> <size>" in the trace.
    DataTableManager::OnCompelete Recorder(const std::string& name) {
        // The name is captured by value, so the callback may run after Recorder has returned.
        return DataTableManager::OnCompelete::From([this, name](std::span<const uint8_t> b) {
            trace.push_back("got " + name + " " + std::to_string(b.size()));
        });
    }

    TestWorld world;
    CatalogTestRoot content;
    std::shared_ptr<DataTableManager> tables;
    std::vector<std::string> trace;
};
