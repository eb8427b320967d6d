/*
 * Converts between catalog JSON text and CatalogData. Parse first settles whether the text is a
 * catalog at all, then reads the units, then the entries, since each entry is checked against the
 * set of unit ids gathered before. The small readers at the top tell a missing member from a
 * malformed one, which decides whether an entry gets a default or is skipped. Write emits the same
 * members, so its output can be parsed again.
 */
#include "engine/content/CatalogFile.h"

#include "engine/content/ContentRoot.h"
#include "engine/core/Console.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <set>

namespace Engine {

namespace {

using Value = rapidjson::Value;

// obj must be a JSON object, because FindMember asserts it; callers check IsObject first. The
// pointer is valid as long as the document.
const Value* Member(const Value& obj, const char* name) {
    auto it = obj.FindMember(name);
    return it == obj.MemberEnd() ? nullptr : &it->value;
}

bool ReadString(const Value& obj, const char* name, std::string& out) {
    const Value* v = Member(obj, name);
    if (!v || !v->IsString()) return false;
    // The explicit length keeps a NUL inside the string instead of cutting the text there. On a
    // false return, out is left as it was.
    out.assign(v->GetString(), v->GetStringLength());
    return true;
}

bool ReadSize(const Value& obj, int64_t& out) {
    const Value* v = Member(obj, "size");
    if (!v) return true;  // absent: 0
    // Only whole numbers pass: 512 is accepted, while 512.0, "512" and -1 are refused.
    if (!v->IsInt64() || v->GetInt64() < 0) return false;
    out = v->GetInt64();
    return true;
}

// Upper-case digits are refused because CatalogDownload compares digests as plain text.
bool IsDigest(std::string_view s) {
    if (s.size() != 64) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Strings of an optional array member; other items are dropped with a console error.
std::vector<std::string> ReadStrings(const Value& obj, const char* name, std::string_view source,
                                     std::string_view where) {
    std::vector<std::string> out;
    const Value* v = Member(obj, name);
    if (!v) return out;
    if (!v->IsArray()) {
        Console::Error("{}: \"{}\" of {} is not an array; ignored", source, name, where);
        return out;
    }
    for (const auto& item : v->GetArray()) {
        if (item.IsString())
            out.emplace_back(item.GetString(), item.GetStringLength());
        else
            Console::Error("{}: an item of \"{}\" of {} is not a string; dropped", source, name, where);
    }
    return out;
}

}  // namespace

// Linear search. The pointer leads into units, so it is lost when that vector grows or is
// replaced.
const CatalogUnit* CatalogData::FindUnit(std::string_view id) const {
    for (const auto& u : units)
        if (u.id == id) return &u;
    return nullptr;
}

bool CatalogFile::Parse(std::string_view json, std::string_view source, CatalogData& out) {
    // Emptied before any check, so an early return leaves nothing of an earlier catalog behind.
    out = CatalogData{};
    rapidjson::Document doc;
    // The flag ends parsing after the first complete JSON value; text behind it, such as a final
    // newline, is not an error.
    doc.Parse<rapidjson::kParseStopWhenDoneFlag>(json.data(), json.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        Console::Error("{}: not a catalog file (bad JSON or not an object); the catalog is empty", source);
        return false;
    }
    const Value& top = doc;
    const Value* format = Member(top, "format");
    // IsInt comes before GetInt, which asserts the type. A format given as 1.0 or "1" is refused.
    if (!format || !format->IsInt() || format->GetInt() != CatalogData::kFormat) {
        Console::Error("{}: catalog format {} expected; the catalog is empty", source, CatalogData::kFormat);
        return false;
    }
    const Value* entries = Member(top, "entries");
    if (!entries || !entries->IsArray()) {
        Console::Error("{}: a catalog needs an \"entries\" array; the catalog is empty", source);
        return false;
    }

    // Filled before the entries are read, whichever order the two arrays have in the file.
    std::set<std::string, std::less<>> unitIds;
    if (const Value* units = Member(top, "units"); units && units->IsArray()) {
        for (const auto& u : units->GetArray()) {
            CatalogUnit unit;
            // The order of the tests matters: IsObject guards the member lookups after it.
            if (!u.IsObject() || !ReadString(u, "id", unit.id) || unit.id.empty() || !ReadSize(u, unit.size)) {
                Console::Error("{}: a unit without an id or with a bad size; skipped", source);
                continue;
            }
            // The id is claimed only after the unit passed its checks, so a unit refused for a bad
            // size does not block a later good one with the same id.
            if (!unitIds.insert(unit.id).second) {
                Console::Error("{}: unit \"{}\" is listed twice; the second is skipped", source, unit.id);
                continue;
            }
            if (const Value* r = Member(u, "remote"); r && r->IsBool()) unit.remote = r->GetBool();
            out.units.push_back(std::move(unit));
        }
    } else if (Member(top, "units")) {
        Console::Error("{}: \"units\" is not an array; no units", source);
    }

    std::set<std::string, std::less<>> addresses;
    int index = -1;
    for (const auto& e : entries->GetArray()) {
        // Counts skipped entries too, so the number in the message is the entry's position in the
        // array, starting at 0.
        ++index;
        CatalogEntry entry;
        if (!e.IsObject() || !ReadString(e, "address", entry.address)) {
            Console::Error("{}: entry {} has no address; skipped", source, index);
            continue;
        }
        // For console lines only: an address holding a NUL is shown up to it, while the checks
        // below see the full text.
        const std::string shown = entry.address.substr(0, entry.address.find('\0'));
        std::string why;
        if (!ContentRoot::IsSafeAddress(entry.address, &why)) {
            Console::Error("{}: entry \"{}\" refused: {}; skipped", source, shown, why);
            continue;
        }
        if (addresses.count(entry.address)) {
            Console::Error("{}: address \"{}\" is listed twice; the second is skipped", source, shown);
            continue;
        }
        // Optional: a missing type, or one that is not a string, leaves the field empty and the
        // entry is kept.
        ReadString(e, "type", entry.type);
        if (!ReadSize(e, entry.size)) {
            Console::Error("{}: entry \"{}\" has a bad size; skipped", source, shown);
            continue;
        }
        // A missing or empty digest is accepted and stays empty. A member of another type, such as
        // null or a number, makes ReadString fail and the entry is skipped.
        if (Member(e, "sha256") &&
            (!ReadString(e, "sha256", entry.sha256) || (!entry.sha256.empty() && !IsDigest(entry.sha256)))) {
            Console::Error("{}: entry \"{}\" has a bad sha256 (64 lower-case hex digits); skipped", source, shown);
            continue;
        }
        // When the catalog lists no units, every entry that gets this far is skipped here, yet
        // Parse still returns true with an empty list.
        if (!ReadString(e, "unit", entry.unit) || !unitIds.count(entry.unit)) {
            Console::Error("{}: entry \"{}\" names no listed unit; skipped", source, shown);
            continue;
        }
        entry.labels = ReadStrings(e, "labels", source, shown);
        // An unknown unit costs the entry only that one dependency, unlike an unknown unit of its
        // own, which costs the whole entry.
        for (auto& dep : ReadStrings(e, "dependencies", source, shown)) {
            if (unitIds.count(dep))
                entry.dependencies.push_back(std::move(dep));
            else
                Console::Error("{}: entry \"{}\" depends on unknown unit \"{}\"; dropped", source, shown,
                               dep.substr(0, dep.find('\0')));
        }
        // Recorded only once the entry is accepted: if the first "A" has a bad size, a later valid
        // "A" is still taken and not reported as a duplicate.
        addresses.insert(entry.address);
        out.entries.push_back(std::move(entry));
    }
    return true;
}

// Writes data as it stands, without the checks of Parse: a duplicate address or unlisted unit goes
// into the text and is dropped only when it is read back.
std::string CatalogFile::Write(const CatalogData& data) {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buffer);
    w.SetIndent(' ', 1);
    // Passes the length so that strings with a NUL are written whole.
    auto str = [&](const std::string& s) { w.String(s.data(), static_cast<rapidjson::SizeType>(s.size())); };
    w.StartObject();
    w.Key("format");
    w.Int(CatalogData::kFormat);
    w.Key("units");
    w.StartArray();
    for (const auto& u : data.units) {
        w.StartObject();
        w.Key("id");
        str(u.id);
        w.Key("size");
        w.Int64(u.size);
        w.Key("remote");
        w.Bool(u.remote);
        w.EndObject();
    }
    w.EndArray();
    w.Key("entries");
    w.StartArray();
    for (const auto& e : data.entries) {
        w.StartObject();
        w.Key("address");
        str(e.address);
        w.Key("type");
        str(e.type);
        w.Key("size");
        w.Int64(e.size);
        w.Key("sha256");
        // Written even when empty, which Parse accepts as no digest.
        str(e.sha256);
        w.Key("labels");
        w.StartArray();
        for (const auto& l : e.labels) str(l);
        w.EndArray();
        w.Key("unit");
        str(e.unit);
        w.Key("dependencies");
        w.StartArray();
        for (const auto& d : e.dependencies) str(d);
        w.EndArray();
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

}  // namespace Engine
