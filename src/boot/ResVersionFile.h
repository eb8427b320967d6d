#pragma once
// "ResVersion.txt": the language pack's version file, on the language-pack server and as the
// catalog text "Assets/Download/Language/ResVersion.txt":
//   {"Version": "1.0.0", "ResCount": 1, "ResList": [{"name": "Japanese-Video/TipAnim.mp4"}]}
// "Version" is compared as text (a number keeps its written form). "ResCount" is a JSON integer or
// a text of digits; anything else reads -1 (never equal to a count) with a console error. A
// "ResList" entry without a text "name" is skipped with a console error; names are checked as
// paths where they are used (LanguagePackPlan).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quarn {

struct ResVersionFile {
    std::string Version;
    int ResCount = -1;
    std::vector<std::string> ResList;

    // Empty, with a console error, when the text is not a JSON object.
    static std::optional<ResVersionFile> Parse(std::string_view json);
};

}  // namespace Quarn
