#pragma once
// Classification: one entry of the classification list "Assets/Download/AllFilesPath/AllFilesJson.txt":
// the content keys of the classification itself and the names of its child classifications.
//
//   { "Common": { "ClassificationObjects": ["a", "b"], "ClassificationKey": ["UI"] },
//     "UI":     { "ClassificationObjects": ["c"],      "ClassificationKey": [] } }
//
// Reading: members other than the two are ignored, a missing array reads as empty, an item that
// is not a string is skipped with a console warning; text that is not a JSON object is a console
// error and gives no table.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Quarn {

class Classification {
public:
    std::vector<std::string> ClassificationObjects;
    std::vector<std::string> ClassificationKey;

    using Table = std::unordered_map<std::string, Classification>;
    // The table, or null when the text is not a classification list.
    static std::shared_ptr<Table> ParseTable(std::string_view json, std::string_view source);
};

}  // namespace Quarn
