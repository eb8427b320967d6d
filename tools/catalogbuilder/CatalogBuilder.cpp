/*
 * Describes a content folder as catalog data and can lay out the files a content server needs.
 * ParseConfig reads units and rules, Build walks the folder and gives each file its hash, type,
 * labels and unit, and WriteRemote publishes the result of Build from the same root. References to
 * units are resolved in Build, not while parsing, so callers can still adjust the parsed config in
 * between.
 */
#include "tools/catalogbuilder/CatalogBuilder.h"

#include "engine/content/ContentRoot.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <fstream>
#include <map>

namespace CatalogBuilder {

namespace {

// A missing key counts as an empty list and succeeds. Items are appended to out, and those before
// a bad element stay there, so callers give up on failure.
bool Strings(const rapidjson::Value& obj, const char* name, std::vector<std::string>& out, std::string& error) {
    auto it = obj.FindMember(name);
    if (it == obj.MemberEnd()) return true;
    if (!it->value.IsArray()) {
        error = fmt::format("\"{}\" must be an array of strings", name);
        return false;
    }
    for (const auto& v : it->value.GetArray()) {
        if (!v.IsString()) {
            error = fmt::format("\"{}\" must be an array of strings", name);
            return false;
        }
        out.emplace_back(v.GetString(), v.GetStringLength());
    }
    return true;
}

// Returns an empty text for a missing key and for a value of another type alike, so a unit whose
// "id" is a number is refused just like one without an "id".
std::string String(const rapidjson::Value& obj, const char* name) {
    auto it = obj.FindMember(name);
    return it != obj.MemberEnd() && it->value.IsString()
               ? std::string(it->value.GetString(), it->value.GetStringLength())
               : std::string();
}

// The size test keeps the subtraction from wrapping around when s is shorter than tail, as with
// "a.js" against ".jpeg".
bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

// Checks the shape of the config only; whether the named units exist is left to Build. Keys it
// does not know are ignored.
bool ParseConfig(std::string_view json, Config& out, std::string& error) {
    out = Config{};
    rapidjson::Document parsed;
    parsed.Parse(json.data(), json.size());
    const rapidjson::Value& doc = parsed;  // const iterators: their comparison is unambiguous
    if (parsed.HasParseError() || !doc.IsObject()) {
        error = "the config is not a JSON object";
        return false;
    }
    // A missing or empty value keeps the "default" set by the reset above.
    if (auto d = String(doc, "defaultUnit"); !d.empty()) out.defaultUnit = d;
    if (auto units = doc.FindMember("units"); units != doc.MemberEnd()) {
        if (!units->value.IsArray()) {
            error = "\"units\" must be an array";
            return false;
        }
        for (const auto& u : units->value.GetArray()) {
            UnitConfig unit;
            // IsObject must be tested first, since looking up a member requires an object. The
            // assignment inside the condition stores the id and tests it in one step.
            if (!u.IsObject() || (unit.id = String(u, "id")).empty()) {
                error = "every unit needs an \"id\"";
                return false;
            }
            if (auto r = u.FindMember("remote"); r != u.MemberEnd() && r->value.IsBool())
                unit.remote = r->value.GetBool();
            if (!Strings(u, "dependencies", unit.dependencies, error)) return false;
            out.units.push_back(std::move(unit));
        }
    }
    if (auto rules = doc.FindMember("rules"); rules != doc.MemberEnd()) {
        if (!rules->value.IsArray()) {
            error = "\"rules\" must be an array";
            return false;
        }
        for (const auto& r : rules->value.GetArray()) {
            if (!r.IsObject()) {
                error = "every rule must be an object";
                return false;
            }
            Rule rule{String(r, "prefix"), String(r, "unit"), String(r, "type"), {}};
            if (!Strings(r, "labels", rule.labels, error)) return false;
            out.rules.push_back(std::move(rule));
        }
    }
    return true;
}

// Case is ignored for ASCII letters without consulting the locale, so "Hero.PNG" is a "Texture".
// An address with no listed ending is an "Asset".
std::string TypeOf(std::string_view address) {
    std::string lower(address);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    // The first match wins, so a longer ending must stand before a shorter one it contains:
    // "hero.skel.json" is a "Skeleton" only because ".skel.json" precedes ".json".
    static const std::pair<const char*, const char*> kByExtension[] = {
        {".prefab", "Template"},    {".scene", "Scene"}, {".png", "Texture"}, {".jpg", "Texture"},
        {".jpeg", "Texture"},       {".wav", "Audio"},   {".ogg", "Audio"},   {".mp3", "Audio"},
        {".skel.json", "Skeleton"}, {".json", "Text"},   {".txt", "Text"},    {".bytes", "Text"},
        {".lua", "Text"},           {".sheet", "Text"},  {".proto", "Text"},
    };
    for (const auto& [ext, type] : kByExtension)
        if (EndsWith(lower, ext)) return type;
    return "Asset";
}

// The 32 digest bytes become 64 digits. The padding to two digits matters: byte 10 has to give
// "0a", not "a".
std::string Sha256Hex(const std::vector<uint8_t>& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) hex += fmt::format("{:02x}", digest[i]);
    return hex;
}

// Checks the units first, then gathers and sorts the addresses, then reads each file whole to hash
// it. On failure out may be partly filled.
bool Build(const std::filesystem::path& root, const Config& config, Engine::CatalogData& out, std::string& error) {
    out = Engine::CatalogData{};
    std::map<std::string, const UnitConfig*> units;
    // The map holds pointers into config.units and to the local fallback, so neither may be
    // changed or moved while it is in use.
    for (const auto& u : config.units) units[u.id] = &u;
    UnitConfig fallback{config.defaultUnit, false, {}};
    // Gives files that no rule assigns a unit even when the config does not declare the default
    // one. It is inserted before the dependency check, so units may depend on it.
    if (!units.count(config.defaultUnit)) units[config.defaultUnit] = &fallback;
    for (const auto& u : config.units)
        for (const auto& d : u.dependencies)
            if (!units.count(d)) {
                error = fmt::format("unit \"{}\" depends on unknown unit \"{}\"", u.id, d);
                return false;
            }

    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) {
        error = fmt::format("{} is not a folder", root.string());
        return false;
    }
    std::vector<std::string> addresses;
    // The walk reports errors through ec instead of throwing. An error also ends the loop, which
    // is why ec is tested again afterwards to tell a full walk from a broken one.
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        std::string address = std::filesystem::relative(it->path(), root).generic_string();
        // Keeps the output of an earlier run out of the catalog, which would otherwise list and
        // hash itself. Only the names directly below root match; a file of that name in a
        // subfolder is listed.
        if (address == Engine::CatalogFile::kFileName ||
            address == std::string(Engine::CatalogFile::kFileName) + ".tmp")
            continue;
        addresses.push_back(std::move(address));
    }
    if (ec) {
        error = fmt::format("cannot walk {}: {}", root.string(), ec.message());
        return false;
    }
    // Directory order is unspecified, so sorting is what makes the same folder give the same
    // catalog.
    std::sort(addresses.begin(), addresses.end());

    std::map<std::string, int64_t> unitSizes;
    for (const auto& address : addresses) {
        std::string why;
        if (!Engine::ContentRoot::IsSafeAddress(address, &why)) {
            error = fmt::format("\"{}\": {}", address, why);
            return false;
        }
        std::ifstream in(root / address, std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration.
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A failed open sets failbit without eofbit and is caught here. An empty file passes with
        // a size of 0.
        if (!in && !in.eof()) {
            error = fmt::format("cannot read {}", address);
            return false;
        }
        Engine::CatalogEntry entry;
        entry.address = address;
        entry.type = TypeOf(address);
        entry.size = static_cast<int64_t>(bytes.size());
        entry.sha256 = Sha256Hex(bytes);
        entry.unit = config.defaultUnit;
        // Every matching rule applies, in config order: later units and types replace earlier
        // ones, while labels accumulate without repeats. If "ui/" sets unit "ui" and a later
        // "ui/login/" sets "login", then "ui/login/a.png" ends up in "login" with the labels of
        // both.
        for (const auto& rule : config.rules) {
            // Compares plain text, not path parts, so the prefix "ui" also matches "uikit/a.png".
            // An address shorter than the prefix cannot match.
            if (address.compare(0, rule.prefix.size(), rule.prefix) != 0) continue;
            if (!rule.unit.empty()) entry.unit = rule.unit;
            if (!rule.type.empty()) entry.type = rule.type;
            for (const auto& l : rule.labels)
                if (std::find(entry.labels.begin(), entry.labels.end(), l) == entry.labels.end())
                    entry.labels.push_back(l);
        }
        auto unit = units.find(entry.unit);
        if (unit == units.end()) {
            error = fmt::format("\"{}\" is put in unknown unit \"{}\"", address, entry.unit);
            return false;
        }
        entry.dependencies = unit->second->dependencies;
        unitSizes[entry.unit] += entry.size;
        out.entries.push_back(std::move(entry));
    }
    // Units come out in id order because the map is sorted. A declared unit without files is still
    // listed with size 0, whereas the made-up default unit appears only if a file landed in it.
    for (const auto& [id, unit] : units) {
        if (unit == &fallback && !unitSizes.count(id)) continue;
        out.units.push_back(Engine::CatalogUnit{id, unitSizes[id], unit->remote});
    }
    return true;
}

namespace {

bool WriteReplacing(const std::filesystem::path& target, std::string_view bytes, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    const std::filesystem::path temp = target.string() + ".tmp";
    {
        // The enclosing block closes the stream, and so flushes it, before the rename puts the
        // file in place.
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            error = fmt::format("cannot write {}", temp.string());
            return false;
        }
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        error = fmt::format("cannot write {}: {}", target.string(), ec.message());
        return false;
    }
    return true;
}

}  // namespace

// Sizes and hashes are taken from data and not computed again, so root must still hold the bytes
// that Build read.
bool WriteRemote(const std::filesystem::path& root, const Engine::CatalogData& data,
                 const std::filesystem::path& outDir, std::string& error) {
    for (const auto& entry : data.entries) {
        const auto* unit = data.FindUnit(entry.unit);
        // Files of other units are not copied, but their entries remain in the catalog text
        // written below.
        if (!unit || !unit->remote) continue;
        std::ifstream in(root / entry.address, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in && !in.eof()) {
            error = fmt::format("cannot read {}", entry.address);
            return false;
        }
        if (!WriteReplacing(outDir / entry.address, bytes, error)) return false;
    }
    // The same text is both stored and hashed, so the hash matches the catalog file byte for byte.
    // The && below skips the hash when writing the catalog fails.
    const std::string text = Engine::CatalogFile::Write(data);
    const std::vector<uint8_t> textBytes(text.begin(), text.end());
    return WriteReplacing(outDir / Engine::CatalogFile::kFileName, text, error) &&
           WriteReplacing(outDir / "catalog.hash", Sha256Hex(textBytes) + "\n", error);
}

}  // namespace CatalogBuilder
