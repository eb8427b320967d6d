#pragma once
// Builds the catalog file of a content folder: every file below the root becomes an entry with
// its address (the path below the root, "/"-separated), type (from the extension unless a rule
// sets it), size, SHA-256, labels and download unit from the config. See README.md.

#include "engine/content/CatalogFile.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace CatalogBuilder {

struct UnitConfig {
    std::string id;
    bool remote = false;
    std::vector<std::string> dependencies;
};

struct Rule {
    std::string prefix;               // address prefix the rule applies to ("" matches every address)
    std::string unit;                 // sets the unit when not empty
    std::string type;                 // sets the type when not empty
    std::vector<std::string> labels;  // added
};

struct Config {
    std::string defaultUnit = "default";
    std::vector<UnitConfig> units;
    std::vector<Rule> rules;
};

// The config text; false with a message in error when it is not one.
bool ParseConfig(std::string_view json, Config& out, std::string& error);

// The type of an address by its extension.
std::string TypeOf(std::string_view address);

// Lower-case hex SHA-256 of bytes.
std::string Sha256Hex(const std::vector<uint8_t>& bytes);

// The catalog of every file below root (the catalog file itself excepted), in address order.
// False with a message when a file cannot be read, an address is unsafe or a unit is unknown.
bool Build(const std::filesystem::path& root, const Config& config, Engine::CatalogData& out, std::string& error);

// Writes what the content server serves for the catalog into outDir: "catalog.json" (the
// catalog's text), "catalog.hash" (its SHA-256, lower-case hex, one line) and every file of a
// remote unit, copied from root by address. Each file is written beside its place and renamed
// into place; the hash goes last, so a reader never sees a hash without its catalog. Files
// already in outDir that the catalog no longer lists are left alone. False with a message when a
// file cannot be read or written.
bool WriteRemote(const std::filesystem::path& root, const Engine::CatalogData& data,
                 const std::filesystem::path& outDir, std::string& error);

}  // namespace CatalogBuilder
