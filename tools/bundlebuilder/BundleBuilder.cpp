/*
 * Turns a JSON config into a checked Config, then packs the source files it names into bundle
 * files and records them in two binary lists. ParseConfig guarantees what Build relies on: names
 * that are unique and stay below their folders, known types and categories, and dependencies that
 * exist in the config. Build therefore expects a Config that has passed ParseConfig. Failures
 * travel as a false result with one message in error, and the first one ends the work.
 */
#include "tools/bundlebuilder/BundleBuilder.h"

#include "engine/content/BundleFile.h"
#include "engine/content/ContentRoot.h"
#include "engine/core/FileWriter.h"
#include "src/base/codec/HashText.h"
#include "src/base/codec/SecurityUtil.h"
#include "src/base/codec/ZlibHelper.h"
#include "src/base/stream/MMO_MemoryStream.h"

#include <fmt/format.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace BundleBuilder {
namespace fs = std::filesystem;
namespace {

// A category's position is the byte written to AssetInfo.bytes, so "DataTable" is stored as 4 and
// "UIPrefab" as 12. Inserting or reordering names changes the stored values; new ones belong at
// the end.
constexpr std::array<std::string_view, 18> kCategories = {
    "None",           "LogViewer",  "Audio",       "CusShaders",      "DataTable", "EffectSources", "RoleEffectPrefab",
    "UIEffectPrefab", "RolePrefab", "RoleSources", "Scenes",          "UIFont",    "UIPrefab",      "UIimage",
    "UIRes",          "xLuaScript", "ItemPre",     "CharacterPrefabs"};

using Value = rapidjson::Value;

// Refuses unlisted keys, so a misspelt optional key such as "encrpyt" becomes an error instead of
// silently leaving the default. The value must already be known to be an object, because GetObject
// requires one.
bool OnlyKeys(const Value& obj, std::initializer_list<std::string_view> keys, std::string_view what,
              std::string& error) {
    for (const auto& m : obj.GetObject()) {
        const std::string_view key(m.name.GetString(), m.name.GetStringLength());
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            return error = fmt::format("{}: unknown key \"{}\"", what, key), false;
    }
    return true;
}

// An absent optional key succeeds and leaves out as it was. A key that is present must hold a text
// even when it is optional. An empty text counts as present, so callers that need content check
// for it themselves.
bool String(const Value& obj, const char* key, bool required, std::string& out, std::string_view what,
            std::string& error) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) return required ? (error = fmt::format("{}: no \"{}\"", what, key), false) : true;
    if (!it->value.IsString()) return error = fmt::format("{}: \"{}\" is not a text", what, key), false;
    out.assign(it->value.GetString(), it->value.GetStringLength());
    return true;
}

// An absent key keeps the value the caller put in out, which is how the defaults of BundleConfig
// survive.
bool Bool(const Value& obj, const char* key, bool& out, std::string_view what, std::string& error) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) return true;
    if (!it->value.IsBool()) return error = fmt::format("{}: \"{}\" is not true or false", what, key), false;
    out = it->value.GetBool();
    return true;
}

// A relative "/"-separated path that stays below its root.
bool SafeName(std::string_view name) {
    // The emptiness test has to come first, since back() on an empty view is undefined. The search
    // for "./" refuses "ui/./a.png" and also a folder whose name ends in a dot, as in "ui./a.png".
    // A trailing "/" is refused because the name has to denote a file.
    return !name.empty() && name.find('\\') == std::string_view::npos && name.find('?') == std::string_view::npos &&
           name.find('#') == std::string_view::npos && name.back() != '/' && Engine::ContentRoot::IsSafeAddress(name) &&
           name.find("./") == std::string_view::npos && name != ".";
}

// Dependency names are only collected here. They may refer to assets further down the config, so
// ParseConfig checks them once every asset has been read.
bool ParseAsset(const Value& v, std::string_view bundle, AssetConfig& a, std::string& error) {
    const std::string what = fmt::format("bundle {}: an asset", bundle);
    if (!v.IsObject()) return error = fmt::format("bundle {}: an asset is not an object", bundle), false;
    if (!OnlyKeys(v, {"file", "fullName", "type", "category", "index", "depends"}, "bundle " + std::string(bundle),
                  error))
        return false;
    std::string category;
    // "file" is read first because the later calls use a.file as the subject of their messages.
    if (!String(v, "file", true, a.file, what, error) || !String(v, "fullName", false, a.fullName, a.file, error) ||
        !String(v, "type", true, a.type, a.file, error) || !String(v, "category", true, category, a.file, error) ||
        !String(v, "index", false, a.index, a.file, error))
        return false;
    if (!SafeName(a.file)) return error = fmt::format("bundle {}: unsafe file \"{}\"", bundle, a.file), false;
    if (!a.index.empty() && !SafeName(a.index))
        return error = fmt::format("{}: unsafe index \"{}\"", a.file, a.index), false;
    // Covers both a missing and an empty "fullName". It has to run before ParseConfig tests full
    // names for uniqueness, so that defaulted names take part in that test.
    if (a.fullName.empty()) a.fullName = a.file;
    if (!Engine::BundleFile::IsKnownType(a.type))
        return error = fmt::format("{}: unknown type \"{}\"", a.file, a.type), false;
    if (!a.index.empty() && a.type != "sprite" && a.type != "sheet")
        return error = fmt::format("{}: only a sprite or a sheet has an index", a.file), false;
    if (!CategoryOf(category, a.category))
        return error = fmt::format("{}: unknown category \"{}\"", a.file, category), false;
    if (auto it = v.FindMember("depends"); it != v.MemberEnd()) {
        if (!it->value.IsArray()) return error = fmt::format("{}: \"depends\" is not a list", a.file), false;
        for (const auto& d : it->value.GetArray()) {
            if (!d.IsString()) return error = fmt::format("{}: a dependency is not a text", a.file), false;
            a.depends.emplace_back(d.GetString(), d.GetStringLength());
        }
    }
    return true;
}

// Loads the whole file into out, replacing what it held.
bool ReadFile(const fs::path& root, const std::string& name, std::vector<uint8_t>& out, std::string& error) {
    std::ifstream in(root / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Tests in, not text: inserting an empty file's buffer sets the failbit of text, so testing
    // text would report an empty file as unreadable.
    if (!in) return error = "cannot read " + (root / name).string(), false;
    const std::string s = text.str();
    out.assign(s.begin(), s.end());
    return true;
}

// Readers of path see either the old file or the complete new one, because the bytes go to a
// ".tmp" neighbour that is then renamed over it. Staying in the same folder keeps the rename
// within one file system.
bool WriteFile(const fs::path& path, std::span<const uint8_t> bytes, std::string& error) {
    std::error_code ec;
    // The result is not examined here; if the folder is missing afterwards, opening the temporary
    // file fails and that is reported.
    fs::create_directories(path.parent_path(), ec);
    const fs::path temp = path.string() + ".tmp";
    Engine::FileWriter out;
    // Close belongs to the condition so that a failure it reports also stops the rename.
    if (!out.Open(temp) || !out.Write(bytes) || !out.Close()) {
        fs::remove(temp, ec);
        return error = fmt::format("cannot write {}: {}", temp.string(), out.Error()), false;
    }
    fs::rename(temp, path, ec);
    if (ec) return error = fmt::format("cannot write {}: {}", path.string(), ec.message()), false;
    return true;
}

// Returns the extension with its dot, or an empty text. The dot must follow the last slash:
// "v1.2/readme" has its dot at 2 and its slash at 4, so it gives "", while "ui/a.skel.json" gives
// ".json".
std::string Extension(const std::string& file) {
    const auto slash = file.find_last_of('/');
    const auto dot = file.find_last_of('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash) ? file.substr(dot) : "";
}

}  // namespace

// The comparison is exact, including case, and out is left untouched when nothing matches.
bool CategoryOf(std::string_view name, uint8_t& out) {
    for (size_t i = 0; i < kCategories.size(); ++i)
        if (kCategories[i] == name) return out = static_cast<uint8_t>(i), true;
    return false;
}

// Works in two passes: the first reads bundles and assets and collects their names, the second
// checks dependencies against the full set. On failure out may hold the bundles read so far, so
// callers must not use it.
bool ParseConfig(std::string_view json, Config& out, std::string& error) {
    out = {};
    rapidjson::Document doc;
    doc.Parse(json.data(), json.size());
    if (doc.HasParseError() || !doc.IsObject()) return error = "the config is not a JSON object", false;
    const Value& root = doc;
    if (!OnlyKeys(root, {"version", "bundles"}, "config", error) ||
        !String(root, "version", true, out.version, "config", error))
        return false;
    auto bundles = root.FindMember("bundles");
    if (bundles == root.MemberEnd() || !bundles->value.IsArray())
        return error = "config: \"bundles\" is not a list", false;
    // Both sets span the whole config. Full names must be unique across bundles, not just within
    // one, because Build looks up categories by full name alone.
    std::set<std::string> names, fullNames;
    for (const auto& b : bundles->value.GetArray()) {
        BundleConfig bundle;
        if (!b.IsObject()) return error = "config: a bundle is not an object", false;
        if (!OnlyKeys(b, {"name", "firstData", "encrypt", "assets"}, "bundle", error) ||
            !String(b, "name", true, bundle.name, "bundle", error) ||
            !Bool(b, "firstData", bundle.firstData, bundle.name, error) ||
            !Bool(b, "encrypt", bundle.encrypt, bundle.name, error))
            return false;
        if (!SafeName(bundle.name)) return error = fmt::format("unsafe bundle name \"{}\"", bundle.name), false;
        // The two reserved names are the lists Build writes into the same folder, which would
        // overwrite a bundle of that name. insert().second is false when the name was already
        // there.
        if (bundle.name == "VersionFile.bytes" || bundle.name == "AssetInfo.bytes" || !names.insert(bundle.name).second)
            return error = fmt::format("bundle name \"{}\" is taken", bundle.name), false;
        auto assets = b.FindMember("assets");
        if (assets == b.MemberEnd() || !assets->value.IsArray())
            return error = fmt::format("bundle {}: \"assets\" is not a list", bundle.name), false;
        for (const auto& v : assets->value.GetArray()) {
            AssetConfig a;
            if (!ParseAsset(v, bundle.name, a, error)) return false;
            if (!fullNames.insert(a.fullName).second)
                return error = fmt::format("asset \"{}\" is named twice", a.fullName), false;
            bundle.assets.push_back(std::move(a));
        }
        out.bundles.push_back(std::move(bundle));
    }
    // Runs after all bundles are read, so an asset may depend on one in a later bundle. Only a
    // direct dependency on itself is refused; two assets may name each other.
    for (const auto& b : out.bundles)
        for (const auto& a : b.assets)
            for (const auto& d : a.depends)
                if (!fullNames.count(d) || d == a.fullName)
                    return error =
                               fmt::format("{}: dependency \"{}\" is not another asset of the config", a.fullName, d),
                           false;
    return true;
}

// Bundles are handled one at a time in config order, and the lists follow once all of them are
// stored. After a failure, bundles already written stay in outDir and built describes just those.
bool Build(const fs::path& root, const Config& config, const fs::path& outDir, std::vector<Built>& built,
           std::string& error) {
    built.clear();
    // Collected up front because AssetInfo.bytes repeats the category of each dependency, which
    // may sit in a different bundle.
    std::map<std::string, uint8_t> categories;
    for (const auto& b : config.bundles)
        for (const auto& a : b.assets) categories[a.fullName] = a.category;

    for (const auto& b : config.bundles) {
        std::vector<Engine::BundleAsset> assets;
        std::map<std::string, std::vector<uint8_t>> entries;
        // Lets assets of one bundle share a source file without storing it twice. The map is new
        // for each bundle, so a file used by two bundles is stored in both.
        std::map<std::string, std::string> entryOf;  // source file -> entry name
        // Gives a source file its entry name and loads it on first use. If the first asset has
        // file "ui/a.png" and index "ui/a.json", they become "0.png" and "1.json"; a second asset
        // with "ui/a.png" gets "0.png" again without another read.
        auto add = [&](const std::string& file, std::string& entry) {
            if (auto it = entryOf.find(file); it != entryOf.end()) return entry = it->second, true;
            // The number is the map's size before the insertion, so it grows by one per new file
            // and entry names cannot collide, even for equal file names from different folders.
            entry = std::to_string(entryOf.size()) + Extension(file);
            entryOf.emplace(file, entry);
            return ReadFile(root, file, entries[entry], error);
        };
        for (const auto& a : b.assets) {
            Engine::BundleAsset asset{a.fullName, a.type, "", ""};
            if (!add(a.file, asset.payload) || (!a.index.empty() && !add(a.index, asset.index))) return false;
            assets.push_back(std::move(asset));
        }
        const fs::path target = outDir / b.name;
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        // BundleFile::Write produces a file, but the bytes are needed in memory for scrambling and
        // hashing, so the bundle is staged on disk and read back. The suffix differs from the
        // ".tmp" that WriteFile adds to the same target.
        const fs::path staged = target.string() + ".bundle.tmp";
        if (!Engine::BundleFile::Write(staged, assets, entries, error)) return false;
        std::vector<uint8_t> bytes;
        const bool read = ReadFile(staged.parent_path(), staged.filename().string(), bytes, error);
        // Comes before the test of read so that the staged file is removed whether or not reading
        // it back worked.
        fs::remove(staged, ec);
        if (!read) return false;
        // Has to precede both the write and the MD5, which must describe the same stored bytes.
        if (b.encrypt) SecurityUtil::Xor(bytes);
        if (!WriteFile(target, bytes, error)) return false;
        // One element per bundle in config order; the version list below pairs built[i] with
        // config.bundles[i] by position.
        built.push_back(Built{b.name, HashText::Md5Upper(bytes), bytes.size()});
    }

    // The records carry no field names or tags, so a reader must take the fields in exactly this
    // order: the asset count, then for each asset its category, full name, bundle name, dependency
    // count and the dependencies.
    MMO_MemoryStream info;
    int32_t assetCount = 0;
    for (const auto& b : config.bundles) assetCount += static_cast<int32_t>(b.assets.size());
    info.WriteInt(assetCount);
    for (const auto& b : config.bundles)
        for (const auto& a : b.assets) {
            info.WriteByte(a.category);
            info.WriteUTF8String(a.fullName);
            info.WriteUTF8String(b.name);
            info.WriteInt(static_cast<int32_t>(a.depends.size()));
            for (const auto& d : a.depends) {
                // at() throws for an unknown name; ParseConfig has already refused such
                // dependencies.
                info.WriteByte(categories.at(d));
                info.WriteUTF8String(d);
            }
        }
    if (!WriteFile(outDir / "AssetInfo.bytes", ZlibHelper::CompressBytes(info.ToArray(), 9), error)) return false;

    MMO_MemoryStream versions;
    // The count is one more than the number of bundles: with two bundles 3 is written, then the
    // version text, then two records of five fields each.
    versions.WriteInt(static_cast<int32_t>(built.size() + 1));
    versions.WriteUTF8String(config.version);
    for (size_t i = 0; i < built.size(); ++i) {
        versions.WriteUTF8String(built[i].name);
        versions.WriteUTF8String(built[i].md5);
        versions.WriteULong(built[i].size);
        versions.WriteByte(config.bundles[i].firstData ? 1 : 0);
        versions.WriteByte(config.bundles[i].encrypt ? 1 : 0);
    }
    return WriteFile(outDir / "VersionFile.bytes", ZlibHelper::CompressBytes(versions.ToArray(), 9), error);
}

}  // namespace BundleBuilder
