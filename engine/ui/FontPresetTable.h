#pragma once
// FontPresetTable: font presets by name, each a font size and optionally the font file it is set
// in, read from a content text file:
//
//   # name  size  [font address]
//   1       32
//   title   72    Assets/Download/Font/Title.ttf
//
// One preset a line, fields separated by spaces or tabs; blank lines and lines starting with "#"
// are skipped. A size is a decimal integer from 1 to kMaxSize. A line that does not read (too few
// or too many fields, a bad size, a font address the content root would refuse, a name given
// before) is logged with its line number and skipped; the rest of the table stands.
//
// LoadFont(name) loads the preset's font through the catalog (blocking; it registers the font
// loader) the first time it is asked for and keeps it for the table's life; a preset without a
// font, an unknown name or a font that does not load gives null, and a failed load is logged once
// per preset.

#include "engine/content/AsyncOperationHandle.h"
#include "engine/ui/Font.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::UI {

class FontPresetTable {
public:
    static constexpr int kMaxSize = 1000;
    struct Preset {
        int size = 0;
        std::string fontAddress;  // empty: the text keeps its font
    };

    // source names the file in log lines.
    static FontPresetTable Parse(std::string_view text, std::string_view source);
    FontPresetTable() = default;
    FontPresetTable(FontPresetTable&& other) noexcept;
    FontPresetTable& operator=(FontPresetTable&& other) noexcept;
    ~FontPresetTable();

    const Preset* Find(std::string_view name) const;
    size_t size() const { return m_Presets.size(); }
    std::shared_ptr<Engine::Font> LoadFont(std::string_view name);

private:
    struct Entry {
        Preset preset;
        AsyncOperationHandle<Engine::Font> load;  // the catalog's reference, released with the table
        bool failed = false;
    };
    void ReleaseFonts();
    std::map<std::string, Entry, std::less<>> m_Presets;
};

}  // namespace Engine::UI
