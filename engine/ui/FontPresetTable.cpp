/*
 * Turns preset text into a name-to-entry map and loads each preset's font on demand. Parse only
 * checks and stores the lines; the catalog is first asked in LoadFont, which keeps the handle in
 * the entry. The table owns those handles, so moving it passes them on, and destroying or
 * overwriting it releases them.
 */
#include "engine/ui/FontPresetTable.h"

#include "engine/content/Catalog.h"
#include "engine/content/ContentRoot.h"
#include "engine/core/Console.h"
#include "engine/text/NumberParse.h"
#include "engine/ui/FontFace.h"

#include <utility>
#include <vector>

namespace Engine::UI {
namespace {
// Runs of spaces and tabs count as one separator, so no field is empty. The views point into the
// caller's text and must not outlive it.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> out;
    size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
        size_t end = pos;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
        if (end > pos) out.push_back(line.substr(pos, end - pos));
        pos = end;
    }
    return out;
}
}  // namespace

FontPresetTable FontPresetTable::Parse(std::string_view text, std::string_view source) {
    FontPresetTable table;
    int lineNumber = 0;
    size_t pos = 0;
    // The <= lets an empty rest be visited as one more blank line; pos then becomes size + 1,
    // which ends the loop. For "a\n" the passes start at 0 and 2, and pos ends at 3.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // Without this, a file with CRLF line ends would carry the '\r' into its last field.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto f = Fields(line);
        if (f.empty() || f[0].starts_with('#')) continue;
        auto skip = [&](std::string_view why) {
            Console::Error("font presets {} line {}: {}; the line is skipped", source, lineNumber, why);
        };
        int32_t size = 0;
        std::string why;
        // The field count is tested first because the later branches read f[1] and f[2]. For a
        // repeated name the first line wins.
        if (f.size() < 2 || f.size() > 3)
            skip("expected a name, a size and an optional font address");
        else if (!Engine::Text::TryParseInt32(f[1], size) || size < 1 || size > kMaxSize)
            skip(fmt::format("the size \"{}\" is not a whole number from 1 to {}", f[1], kMaxSize));
        else if (f.size() == 3 && !ContentRoot::IsSafeAddress(f[2], &why))
            skip(fmt::format("the font address is refused ({})", why));
        else if (table.m_Presets.contains(f[0]))
            skip(fmt::format("the preset \"{}\" is given before", f[0]));
        else
            table.m_Presets.emplace(std::string(f[0]),
                                    Entry{{size, f.size() == 3 ? std::string(f[2]) : std::string()}, {}, false});
    }
    return table;
}

// The exchange leaves other with an empty map, so its destructor does not release loads that now
// belong here.
FontPresetTable::FontPresetTable(FontPresetTable&& other) noexcept : m_Presets(std::exchange(other.m_Presets, {})) {}

FontPresetTable& FontPresetTable::operator=(FontPresetTable&& other) noexcept {
    if (this != &other) {
        // The old loads have to be released before the map that holds their handles is
        // overwritten.
        ReleaseFonts();
        m_Presets = std::exchange(other.m_Presets, {});
    }
    return *this;
}

FontPresetTable::~FontPresetTable() {
    ReleaseFonts();
}

void FontPresetTable::ReleaseFonts() {
    for (auto& [name, e] : m_Presets)
        if (e.load.IsValid()) Catalog::Release(e.load);
}

// The pointer leads into the map entry, which other lookups and loads do not move.
const FontPresetTable::Preset* FontPresetTable::Find(std::string_view name) const {
    auto it = m_Presets.find(name);
    return it == m_Presets.end() ? nullptr : &it->second.preset;
}

std::shared_ptr<Engine::Font> FontPresetTable::LoadFont(std::string_view name) {
    auto it = m_Presets.find(name);
    if (it == m_Presets.end()) return nullptr;
    Entry& e = it->second;
    if (e.preset.fontAddress.empty() || e.failed) return nullptr;
    // A valid handle here means an earlier call succeeded, since a failure empties it below.
    if (!e.load.IsValid()) {
        RegisterFontLoader();
        e.load = Catalog::LoadAsset<Engine::Font>(e.preset.fontAddress);
        if (e.load.Status() != AsyncOperationStatus::Succeeded || !e.load.Result()) {
            Console::Error("font preset \"{}\": the font {} did not load ({})", it->first, e.preset.fontAddress,
                           e.load.ErrorText());
            // Later calls for this preset return null at the top, without another load or log
            // line.
            e.failed = true;
            e.load = {};
            return nullptr;
        }
    }
    return e.load.Result();
}

}  // namespace Engine::UI
