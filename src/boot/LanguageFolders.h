#pragma once
// The language pack's folder names (voices, images, video) for a channel's language name. A
// language outside the table keeps the names the caller holds: the language-pack panel starts
// from the Japanese folders, the catalog variant from "Audio", "Image" and "Video".

#include <string>
#include <string_view>

namespace Quarn {

struct LanguageFolders {
    std::string Audio;
    std::string Image;
    std::string Video;

    static LanguageFolders Japanese() { return {"Japanese-Audio", "Japanese-Image", "Japanese-Video"}; }
    static LanguageFolders Plain() { return {"Audio", "Image", "Video"}; }

    // The table's row for language, else current unchanged.
    static LanguageFolders ForLanguage(std::string_view language, LanguageFolders current);

    bool operator==(const LanguageFolders&) const = default;
};

}  // namespace Quarn
